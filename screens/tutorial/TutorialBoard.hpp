#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Color.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Text.hpp"
#include "framework/ui/stack/UIBehaviour.hpp"

namespace game {

/// The tutorial ("UI/TutorialBoard"): three illustrated pages with page dots, back, next and
/// finish, a tap anywhere to go on, and skip.
class TutorialBoard : public engine::Cloneable<TutorialBoard, fw::UIBehaviour>
{
public:
    static constexpr const char* TemplateName = "UI/TutorialBoard";
    // Analytics events: entered, passed (page 3 reached), skipped.
    static constexpr const char* EnteredEvent = "进入新手引导";
    static constexpr const char* PassedEvent = "通过新手引导";
    static constexpr const char* SkippedEvent = "跳过新手引导";

    engine::Handle<engine::GameObject> firstPage;
    engine::Handle<engine::GameObject> secondPage;
    engine::Handle<engine::GameObject> thirdPage;
    engine::Handle<engine::GameObject> pageUpBtn;
    engine::Handle<engine::GameObject> pageNextBtn;
    engine::Handle<engine::Graphic> point1;
    engine::Handle<engine::Graphic> point2;
    engine::Handle<engine::Graphic> point3;
    /// Current and other page dots, in the light palette (drawn in the theme's shades).
    engine::Color MainGreen = engine::Color::FromHex("#2F6FDE");
    engine::Color MainGray = engine::Color::FromHex("#C9D1DE");
    engine::Handle<engine::Text> pageNext;

    TutorialBoard() = default;
    TutorialBoard(const TutorialBoard&) = default;

    static void Show();

    void OnNextpageBtnClick();
    void OnPageUpBtnClick();
    void OnScreenClick();
    void SkipTutorial();
    bool OnUIBack() override;
    bool OnUIMainAction() override;

    void OnUIShow(const fw::UIArgs& args) override;

private:
    /// Shows page `page` (1 to 3) alone with its dot lit.
    void ShowPage(int page);
    [[nodiscard]] int CurrentPage() const;
    static void Close();
};

} // namespace game
