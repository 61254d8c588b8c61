/*
 * Registers by name the component types, fields and methods that templates use for the settings,
 * language and tutorial screens. Each string is paired with a member pointer, so the string is
 * what a template depends on and the pointer is what the code depends on. A C++ member can be
 * renamed freely as long as its string stays the same, which is why oddly spelled strings must be
 * kept.
 */
#include "screens/settings/RegisterSettingsComponents.hpp"

#include "framework/ui/templates/ComponentTypes.hpp"
#include "play/PlayHooks.hpp"
#include "screens/settings/LanguageItem.hpp"
#include "screens/settings/LanguageSwitchBoard.hpp"
#include "screens/settings/SettingToggle.hpp"
#include "screens/settings/SettingsBoard.hpp"
#include "screens/settings/ToggleTargetAdd.hpp"
#include "screens/tutorial/SudokuManagerForTutorial.hpp"
#include "screens/tutorial/TutorailScroller.hpp"
#include "screens/tutorial/TutorialBoard.hpp"

namespace game {

void RegisterSettingsComponents()
{
    // One registration serves both the settings page and the aids page; SettingsBoard checks for
    // null, so a page may leave out the fields it has no use for. The two audio players are not
    // listed because Awake takes them from the audio manager. The text size handler goes through
    // MethodInt because it needs to know which button was pressed, as an index into
    // Setting::TextSizes.
    fw::ComponentTypes::Register<SettingsBoard>("SettingsBoard")
        .Field("sfxToggle", &SettingsBoard::sfxToggle)
        .Field("musicToggle", &SettingsBoard::musicToggle)
        .Field("TimerToggle", &SettingsBoard::TimerToggle)
        .Field("HighlightDuplicateToggle", &SettingsBoard::HighlightDuplicateToggle)
        .Field("HighlightIdenticalNumbersToggle", &SettingsBoard::HighlightIdenticalNumbersToggle)
        .Field("HighlightDisplayArea", &SettingsBoard::HighlightDisplayArea)
        .Field("AutoRemoveNotesToggle", &SettingsBoard::AutoRemoveNotesToggle)
        .Field("ExplainHintsToggle", &SettingsBoard::ExplainHintsToggle)
        .Field("DigitFirstToggle", &SettingsBoard::DigitFirstToggle)
        .Field("MistakeLimitToggle", &SettingsBoard::MistakeLimitToggle)
        .Field("LockRightToggle", &SettingsBoard::LockRightToggle)
        .Field("themeToggles", &SettingsBoard::themeToggles)
        .Field("themeAccents", &SettingsBoard::themeAccents)
        .Field("themeCards", &SettingsBoard::themeCards)
        .Field("textSizeButtons", &SettingsBoard::textSizeButtons)
        .Field("versionNum", &SettingsBoard::versionNum)
        .Field("goFeedback", &SettingsBoard::goFeedback)
        .Method("OnTutorialBtnClick", &SettingsBoard::OnTutorialBtnClick)
        .Method("OnLanguageBtnClick", &SettingsBoard::OnLanguageBtnClick)
        .Method("OnExportBtnClick", &SettingsBoard::OnExportBtnClick)
        .MethodInt("OnTextSizeClick", &SettingsBoard::OnTextSizeClick)
        .Method("OnImportBtnClick", &SettingsBoard::OnImportBtnClick)
        .Method("OnFeedbackClick", &SettingsBoard::OnFeedbackClick)
        .Method("OnAidsBtnClick", &SettingsBoard::OnAidsBtnClick)
        .Method("OnBackBtnClick", &SettingsBoard::OnBackBtnClick);

    // The toggle itself is not a field here: Awake finds it on the same object.
    fw::ComponentTypes::Register<SettingToggle>("SettingToggle")
        .Field("onNode", &SettingToggle::onNode)
        .Field("offNode", &SettingToggle::offNode);

    // Data only: a template can set these fields but has no method to call by name.
    fw::ComponentTypes::Register<ToggleTargetAdd>("ToggleTargetAdd")
        .Field("targets", &ToggleTargetAdd::targets)
        .Field("colorON", &ToggleTargetAdd::colorON)
        .Field("colorOFF", &ToggleTargetAdd::colorOFF)
        .Field("imageTarget", &ToggleTargetAdd::imageTarget)
        .Field("imageSource", &ToggleTargetAdd::imageSource);

    // The item's name text is left out because Awake derives it from the child text. The language
    // value must be right for each item, since it decides both which item is marked and what is
    // stored on confirmation.
    fw::ComponentTypes::Register<LanguageItem>("LanguageItem")
        .Field("lang", &LanguageItem::lang)
        .Field("onImage", &LanguageItem::onImage)
        .Method("OnClick", &LanguageItem::OnClick);
    // Nothing to set from a template: Awake collects the items from the children.
    fw::ComponentTypes::Register<LanguageSwitchBoard>("LanguageSwitchBoard");

    // The type's string is spelled like the class; correcting one of them must not change the
    // string that templates use.
    fw::ComponentTypes::Register<TutorailScroller>("TutorailScroller")
        .Field("Pages", &TutorailScroller::Pages)
        .Field("AUTO_ITEM_SIZE", &TutorailScroller::AUTO_ITEM_SIZE)
        .Field("viewport", &TutorailScroller::viewport)
        .Field("content", &TutorailScroller::content);
    // The methods are the click handlers that buttons in the template can name; the rest are the
    // references and values the template supplies.
    fw::ComponentTypes::Register<TutorialBoard>("TutorialBoard")
        .Field("firstPage", &TutorialBoard::firstPage)
        .Field("secondPage", &TutorialBoard::secondPage)
        .Field("thirdPage", &TutorialBoard::thirdPage)
        .Field("pageUpBtn", &TutorialBoard::pageUpBtn)
        .Field("pageNextBtn", &TutorialBoard::pageNextBtn)
        .Field("point1", &TutorialBoard::point1)
        .Field("point2", &TutorialBoard::point2)
        .Field("point3", &TutorialBoard::point3)
        .Field("MainGreen", &TutorialBoard::MainGreen)
        .Field("MainGray", &TutorialBoard::MainGray)
        .Field("pageNext", &TutorialBoard::pageNext)
        .Method("OnNextpageBtnClick", &TutorialBoard::OnNextpageBtnClick)
        .Method("OnPageUpBtnClick", &TutorialBoard::OnPageUpBtnClick)
        .Method("OnScreenClick", &TutorialBoard::OnScreenClick)
        .Method("SkipTutorial", &TutorialBoard::SkipTutorial);

    // Fields only, as for the toggle decorations; the spelling of "boxPrents" is part of the
    // template format.
    fw::ComponentTypes::Register<SudokuManagerForTutorial>("SudokuManagerForTutorial")
        .Field("page", &SudokuManagerForTutorial::page)
        .Field("boxPrents", &SudokuManagerForTutorial::boxPrents)
        .Field("blockTemplate", &SudokuManagerForTutorial::blockTemplate)
        .Field("yellow", &SudokuManagerForTutorial::yellow)
        .Field("red", &SudokuManagerForTutorial::red)
        .Field("blue", &SudokuManagerForTutorial::blue)
        .Field("green", &SudokuManagerForTutorial::green);
}

} // namespace game
