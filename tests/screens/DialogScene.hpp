#pragma once

// Shared set-up of the dialog and effect tests: the program's start-up in the menu scene (its
// screen stack and tip stack, the screen fit, the curtain, the waiting indicator, the client
// over a scripted host), with the repo's templates and text tables. The hall is not shown.

#include "app/Driver.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "framework/localization/Localization.hpp"
#include "framework/localization/LocalizedDict.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "framework/ui/stack/UIGroup.hpp"
#include "framework/ui/templates/TemplateReader.hpp"
#include "framework/ui/templates/UITemplate.hpp"
#include "play/PlayHooks.hpp"
#include "play/ThemePainter.hpp"
#include "screens/dialogs/RegisterDialogComponents.hpp"
#include "screens/endgame/EndGameUtil.hpp"
#include "shell/Client.hpp"
#include "shell/MenuScene.hpp"
#include "shell/ModTip.hpp"
#include "startup/MenuStart.hpp"
#include "startup/ModMenu.hpp"
#include "tests/screens/MenuSceneFixture.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace dialogs_test {

class DialogScene : public screens_test::MenuSceneFixture
{
protected:
    game::ModMenu* menu = nullptr;

    void SetUp() override
    {
        MenuSceneFixture::SetUp();
        game::RegisterMenuScene();
        game::RegisterDialogComponents();
        game::InstallDialogsInMenuScene();
        game::HallEntry::SetShow([] {});
        BeforeMenuLoads();
        runtime->Scenes().LoadSceneNow("Menu");
        Frames(5);
        EXPECT_TRUE(game::Client::IsInited());
        menu = game::ModMenu::Ins();
        EXPECT_NE(menu, nullptr);
        driver.emplace(*runtime);
    }

    /// Runs after the fixture's set-up and before the menu scene starts (the host's answers).
    virtual void BeforeMenuLoads() {}

    engine::GameObject* Find(const std::string& path) { return driver->Find(path); }

    bool Visible(const std::string& path)
    {
        engine::GameObject* object = Find(path);
        return object && object->activeInHierarchy();
    }

    /// Presses and releases the pointer at a screen point (top-left origin).
    void ClickAt(float x, float y)
    {
        auto& input = runtime->InputState();
        input.Push({.type = engine::InputEvent::Type::PointerMove, .x = x, .y = y});
        input.Push({.type = engine::InputEvent::Type::PointerDown, .x = x, .y = y});
        Frames(1);
        input.Push({.type = engine::InputEvent::Type::PointerUp, .x = x, .y = y});
        Frames(2);
    }

    std::string TextOf(const std::string& path) { return driver->TextOf(path).value_or("<none>"); }

    /// A stand-in page with a title under the dialogs, in the theme's page colour, so a
    /// backdrop has something to dim.
    void CoverWithPage()
    {
        auto& root = engine::GameObject::Create("Page");
        engine::RectTransform::Of(root).StretchToParent();
        root.AddComponent<engine::Image>().SetColor(engine::Color::FromHex("#F4F6FA"));
        root.AddComponent<game::ThemePainter>();
        auto& title = engine::GameObject::Create("Title", &root);
        auto& rt = engine::RectTransform::Of(title);
        rt.SetAnchors({0, 1}, {1, 1});
        rt.SetPivot({0.5f, 1});
        rt.SetSizeDelta({-96, 120});
        rt.SetAnchoredPosition({0, -120});
        auto& text = title.AddComponent<engine::Text>();
        text.SetText("Sudoku");
        text.SetFontSize(72);
        text.SetFontStyle(engine::Text::FontStyle::Bold);
        text.SetColor(engine::Color::FromHex("#1B2232"));
        text.SetAlignment(engine::TextAnchor::MiddleCenter);
        menu->Cover(std::vector<fw::UITemplatePtr>{fw::UITemplate::FromObject("UI/ShotPage", root)});
    }
};

} // namespace dialogs_test
