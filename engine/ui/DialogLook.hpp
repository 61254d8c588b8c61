#pragma once

#include "engine/ui/Color.hpp"

namespace engine {

/// How dialogs look in the running game, one per runtime (`Runtime::Current().Get<DialogLook>()`):
/// the game writes its theme's colours here, and an overlay a host draws above the game's
/// screens (a reward break) reads them, so every dialog dims with the same backdrop and sits
/// on the same card.
struct DialogLook
{
    Color backdrop = Color::FromHex("#0E13207A");
    Color card = Color::FromHex("#FFFFFF");
    Color text = Color::FromHex("#1B2232");
    Color accent = Color::FromHex("#2F6FDE");
    Color accentText = Color::FromHex("#1E58BE");
    /// The card's outline; clear where the card alone stands off the dimmed page.
    Color cardEdge = Color::FromHex("#00000000");
    /// The game's dialog backdrops on screen now. An overlay above one keeps its own backdrop
    /// clear (it still takes the touches), so the page is never dimmed twice.
    int backdropsShown = 0;
};

} // namespace engine
