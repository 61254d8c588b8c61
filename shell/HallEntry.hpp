#pragma once

#include <functional>

namespace game {

/// The start-up's "show the hall" step. The hall screen registers how it is shown; until one
/// is registered, a request is logged so a headless run shows that the hall was asked for.
class HallEntry
{
public:
    static void SetShow(std::function<void()> show);
    static void Show();
    /// How many times the hall was asked for since start (or the last reset); for tests.
    [[nodiscard]] static int Requests();
    static void ResetRequests();
};

} // namespace game
