#pragma once

#include "engine/core/Behaviour.hpp"

namespace game {

/// Hands the platform back key to the host: on Android, releasing it asks the host to quit
/// ("quit"), and the host decides what happens. The game itself never quits on the back key.
class NativeBackPress : public engine::Behaviour
{
public:
    void Update() override;

    /// Whether the game runs on Android; the desktop host has its own Escape handling.
    [[nodiscard]] static bool RunsOnAndroid();
    static void SetRunsOnAndroid(bool onAndroid);
};

} // namespace game
