#pragma once

#include "engine/core/Handle.hpp"
#include "engine/ui/Text.hpp"
#include "framework/ui/stack/UIBehaviour.hpp"

#include <string>

namespace fw {
class UIGroup;
}

namespace game {

/// Offers a newer version of the game, at most once a day: Update opens its download page.
class MainPackageUpdateDialog : public engine::Cloneable<MainPackageUpdateDialog, fw::UIBehaviour>
{
public:
    static constexpr const char* TemplateName = "UI/MainPackageUpdateDialog";
    static constexpr const char* BackdropName = "UI/AlphaBGBlock";

    engine::Handle<engine::Text> versionText;

    MainPackageUpdateDialog() = default;
    MainPackageUpdateDialog(const MainPackageUpdateDialog&) = default;

    /// " v1.2.3" for 10203: major, minor and patch are two decimal digits each.
    [[nodiscard]] static std::string VersionLabel(int newVersion);
    /// When the configuration's `is_open_main_package_age` is on and no prompt was shown
    /// today, records today under "LastMainUpdateTime" and opens the dialog; null otherwise.
    static fw::UIGroup* Show(int newVersion);

    void OnUIShowArgs(int newVersion);
    void OnUpdateClicked();
    void OnCloseClcked();

    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace game
