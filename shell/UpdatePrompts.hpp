#pragma once

#include <functional>

namespace game {

/// The two update dialogs as the menu module opens them. The dialogs live a layer up, so they
/// register how they are shown (per runtime); until they do, a request is logged and answered
/// false so the menu can go on without asking.
class UpdatePrompts
{
public:
    /// A newer main package (its version code) was found.
    static void SetMainPackage(std::function<void(int newVersion)> show);
    /// A downloaded content patch is installed and takes effect with a restart.
    static void SetPatchReady(std::function<void()> show);

    static bool MainPackage(int newVersion);
    static bool PatchReady();
};

} // namespace game
