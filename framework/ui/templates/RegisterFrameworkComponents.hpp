#pragma once

namespace fw {

/// Registers the framework's own template components: the screen base, the button effects,
/// the scene helpers and the grid list.
void RegisterFrameworkComponents();

} // namespace fw
