#pragma once

#include <functional>

namespace game {

/// The start-up's "show the hall" step. The hall screen registers how it is shown (per
/// runtime); until one is registered, a request is logged so a headless run shows that the
/// hall was asked for.
class HallEntry
{
public:
    static void SetShow(std::function<void()> show);
    static void Show();
    /// How many times the hall was asked for in this runtime; for tests.
    [[nodiscard]] static int Requests();
};

} // namespace game
