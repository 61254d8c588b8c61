#pragma once

#include "engine/core/Handle.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "framework/ui/stack/UIBehaviour.hpp"

#include <string>
#include <vector>

namespace game {

/// The dialog over the paused game screen: resume, restart the same puzzle, or one more hint
/// for a rewarded video.
class PauseGameDialog : public engine::Cloneable<PauseGameDialog, fw::UIBehaviour>
{
public:
    static constexpr const char* TemplateName = "UI/PauseGameDialog";
    /// The backdrop every dialog shares; it blocks touches on the board below.
    static constexpr const char* BackdropName = "UI/AlphaBGBlock";
    static constexpr const char* HintPlacement = "GetHintOnPause";
    static constexpr const char* NativePlacement = "pauseDialog_native";

    /// Where the native advert is placed.
    engine::Handle<engine::RectTransform> nativeAdRect;
    /// Whether the layout asks for the native advert one second after the dialog opens.
    bool nativeAdOnShow = false;

    PauseGameDialog() = default;
    PauseGameDialog(const PauseGameDialog&) = default;

    /// Called by the game screen right after it paused the board.
    static void Show();

    void OnContinueBtnClick();
    void OnRestartGameBtnClick();
    void OnGetOneTipBtnClick();
    /// The native advert in `nativeAdRect`, after one second of game time.
    void NativeAdShow();

    void OnUIShow(const fw::UIArgs& args) override;
    void OnUIClose() override;
    bool OnUIBack() override;
    bool OnUIMainAction() override;

private:
    bool nativeAdShown_ = false;
};

} // namespace game
