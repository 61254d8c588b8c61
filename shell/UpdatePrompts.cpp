/*
 * Holds one callback per update dialog and lets the menu open it without knowing the screen behind
 * it. The result says only whether a callback ran, not what the player chose.
 */
#include "shell/UpdatePrompts.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace game {
namespace {

struct State
{
    std::function<void(int)> mainPackage;
    std::function<void()> patchReady;
};

State& S() { return engine::Runtime::Current().Get<State>(); }

} // namespace

void UpdatePrompts::SetMainPackage(std::function<void(int newVersion)> show) { S().mainPackage = std::move(show); }

void UpdatePrompts::SetPatchReady(std::function<void()> show) { S().patchReady = std::move(show); }

bool UpdatePrompts::MainPackage(int newVersion)
{
    auto show = S().mainPackage; // a copy: showing may register another
    if (!show) {
        engine::Log::Info("ModMenu: a new main package was found, but no update dialog is registered");
        return false;
    }
    show(newVersion);
    return true;
}

bool UpdatePrompts::PatchReady()
{
    auto show = S().patchReady;
    if (!show) {
        engine::Log::Info("ModMenu: a patch is installed, but no patch dialog is registered");
        // ModMenu relies on this false: with no dialog to offer the restart, it restarts the game
        // itself.
        return false;
    }
    show();
    return true;
}

} // namespace game
