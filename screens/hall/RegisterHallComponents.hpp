#pragma once

namespace game {

/// Registers the hall, the difficulty picker and the statistics panel with the template
/// reader, makes the start-up show the hall, and gives the game screen the hall's group for
/// its way back. Call once at start, before a hall template loads.
void RegisterHallComponents();

} // namespace game
