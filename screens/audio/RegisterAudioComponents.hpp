#pragma once

namespace game {

/// Registers the sound components and the statistics timer with the template reader.
/// Call once at start, before a template that uses them loads.
void RegisterAudioComponents();

} // namespace game
