/*
 * Ties the names used in screen templates to C++ classes, their members and the theme roles.
 * RegisterPlayComponents covers the game screen and finishes by calling RegisterScreenComponents,
 * which holds the theme and toast parts that other screens share. Each registration pairs a string
 * with a member pointer: the compiler checks the pointer, but nothing checks the string, so a
 * misspelt name still builds. A member that templates should fill or call needs its own entry
 * here.
 */
#include "play/RegisterPlayComponents.hpp"

#include "framework/localization/RegisterLocalizationComponents.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "framework/ui/templates/TemplateEnums.hpp"
#include "play/Block.hpp"
#include "play/GameBoard.hpp"
#include "play/GameKeyboard.hpp"
#include "play/GameLayout.hpp"
#include "play/NumberBtns.hpp"
#include "play/NumberDragHandler.hpp"
#include "play/SudokuManager.hpp"
#include "play/ThemeColor.hpp"
#include "play/ThemeManager.hpp"
#include "play/ThemePainter.hpp"
#include "play/TipSpot.hpp"

namespace game {

// Each field and method is given as a pointer to a member, not as part of an object, so this can
// run before a board, block or manager exists.
void RegisterPlayComponents()
{
    // The game screen's labels take their texts through the localization components.
    fw::RegisterLocalizationComponents();
    // The string is the template's name for the member and the pointer is the C++ side. Renaming a
    // member in C++ leaves templates alone as long as the string is kept.
    fw::ComponentTypes::Register<Block>("Block")
        .Field("bg", &Block::bg)
        .Field("upperBg", &Block::upperBg)
        .Field("lbl", &Block::lbl)
        .Field("hintParent", &Block::hintParent)
        .Field("hintLbl", &Block::hintLbl)
        .Field("btn", &Block::btn)
        .Field("wrongMark", &Block::wrongMark)
        .Field("selectRing", &Block::selectRing);

    // Texts is positional: UpdateTexts writes digit i + 1 into element i, so a template must list
    // the labels from 1 to 9. The order of Buttons does not matter to NumberBtns itself, which
    // only switches them all together.
    fw::ComponentTypes::Register<NumberBtns>("NumberBtns").Field("Texts", &NumberBtns::Texts).Field("Buttons", &NumberBtns::Buttons);

    // Filling rt is optional, because Awake falls back to the component's own rectangle.
    // currentNumber is left out since it is press state, not something to author.
    fw::ComponentTypes::Register<NumberDragHandler>("NumberDragHandler").Field("rt", &NumberDragHandler::rt);

    // SetNumber goes through MethodInt because it takes a digit, the same one NumberDragHandler
    // passes as 1 to 9; the other four are bound through Method. The strings repeat the members'
    // spelling exactly, boxPrents and PencilOnOrOFF included, so a tidied spelling on one side has
    // to be weighed against the templates using the old one.
    fw::ComponentTypes::Register<SudokuManager>("SudokuManager")
        .Field("pencilImage", &SudokuManager::pencilImage)
        .Field("PencilOnOrOFF", &SudokuManager::PencilOnOrOFF)
        .Field("pencilText", &SudokuManager::pencilText)
        .Field("hintCount", &SudokuManager::hintCount)
        .Field("pencilOnColor", &SudokuManager::pencilOnColor)
        .Field("pencilOffColor", &SudokuManager::pencilOffColor)
        .Field("primaryColor", &SudokuManager::primaryColor)
        .Field("lowerNumDisableColor", &SudokuManager::lowerNumDisableColor)
        .Field("LowerNumbers", &SudokuManager::LowerNumbers)
        .Field("_NumberBtns", &SudokuManager::_NumberBtns)
        .Field("hintCountObj", &SudokuManager::hintCountObj)
        .Field("hintAdIconObj", &SudokuManager::hintAdIconObj)
        .Field("blockTemplate", &SudokuManager::blockTemplate)
        .Field("boxPrents", &SudokuManager::boxPrents)
        .Field("themeColors", &SudokuManager::themeColors)
        .Method("PencilClick", &SudokuManager::PencilClick)
        .Method("EraserClick", &SudokuManager::EraserClick)
        .Method("OnUndoAction", &SudokuManager::OnUndoAction)
        .Method("GetHint", &SudokuManager::GetHint)
        .MethodInt("SetNumber", &SudokuManager::SetNumber);

    // The one class here that also registers a receiver for show arguments, OnUIShowArgs, which is
    // how the game screen is told what to open with. As with SudokuManager, the digit handler is
    // the only one bound with an int; the buttons on the page reach the rest through Method.
    fw::ComponentTypes::Register<GameBoard>("GameBoard")
        .Field("timeLable", &GameBoard::timeLable)
        .Field("gameMode", &GameBoard::gameMode)
        .Field("mistakeNum", &GameBoard::mistakeNum)
        .Field("board", &GameBoard::board)
        .Field("numberBtns", &GameBoard::numberBtns)
        .Field("hintPanel", &GameBoard::hintPanel)
        .Field("hintTitle", &GameBoard::hintTitle)
        .Field("hintReason", &GameBoard::hintReason)
        .Field("hintMore", &GameBoard::hintMore)
        .Field("ratingCard", &GameBoard::ratingCard)
        .Field("ratingTitle", &GameBoard::ratingTitle)
        .Field("ratingHardest", &GameBoard::ratingHardest)
        .Field("ratingCounts", &GameBoard::ratingCounts)
        .Field("pageGraphics", &GameBoard::pageGraphics)
        .Field("surfaceGraphics", &GameBoard::surfaceGraphics)
        .Field("boxLineGraphics", &GameBoard::boxLineGraphics)
        .Field("lineGraphics", &GameBoard::lineGraphics)
        .Field("darkGraphics", &GameBoard::darkGraphics)
        .Field("mutedGraphics", &GameBoard::mutedGraphics)
        .Field("accentGraphics", &GameBoard::accentGraphics)
        .Method("OnBackBtnClick", &GameBoard::OnBackBtnClick)
        .Method("OnPauseGameBtnClick", &GameBoard::OnPauseGameBtnClick)
        .Method("OnSettingBtnClick", &GameBoard::OnSettingBtnClick)
        .Method("OnUndoBtnClick", &GameBoard::OnUndoBtnClick)
        .Method("OnRedoBtnClick", &GameBoard::OnRedoBtnClick)
        .Method("OnHintPanelClick", &GameBoard::OnHintPanelClick)
        .Method("OnModeClick", &GameBoard::OnModeClick)
        .Method("OnRatingCardClick", &GameBoard::OnRatingCardClick)
        .Method("OnFillNotesBtnClick", &GameBoard::OnFillNotesBtnClick)
        .Method("OnEraserBtnClick", &GameBoard::OnEraserBtnClick)
        .Method("OnPencilBtnClick", &GameBoard::OnPencilBtnClick)
        .Method("OnHintBtnClick", &GameBoard::OnHintBtnClick)
        .MethodInt("OnNumberBtnClick", &GameBoard::OnNumberBtnClick)
        .ShowArgs(&GameBoard::OnUIShowArgs);

    // Registered by name alone: a template can place this component but has no field to fill or
    // method to bind on it.
    fw::ComponentTypes::Register<GameKeyboard>("GameKeyboard");
    fw::ComponentTypes::Register<GameLayout>("GameLayout").Field("LandscapeRatio", &GameLayout::LandscapeRatio);
    // The game screen uses the shared theme and toast parts as well, so start-up needs no separate
    // call for them.
    RegisterScreenComponents();
}

// Names no board, pad or manager class, so a dialog can call it without bringing in the game
// screen's registrations.
void RegisterScreenComponents()
{
    fw::ComponentTypes::Register<TipSpot>("TipSpot").Field("Order", &TipSpot::Order);
    fw::ComponentTypes::Register<ThemeManager>("ThemeManager")
        .Field("lightColorElements", &ThemeManager::lightColorElements)
        .Field("DarkColorElements", &ThemeManager::DarkColorElements)
        .Field("themeToggles", &ThemeManager::themeToggles);
    // Roles are paired by name, so the order of these lines carries no meaning. A role added to
    // ThemeRole also needs a line here before a template can name it.
    fw::TemplateEnums::Register<ThemeRole>({{"Page", ThemeRole::Page},
                                            {"Card", ThemeRole::Card},
                                            {"Text", ThemeRole::Text},
                                            {"SecondaryText", ThemeRole::SecondaryText},
                                            {"Accent", ThemeRole::Accent},
                                            {"AccentText", ThemeRole::AccentText},
                                            {"Button", ThemeRole::Button},
                                            {"OnAccent", ThemeRole::OnAccent},
                                            {"AccentSoft", ThemeRole::AccentSoft},
                                            {"Line", ThemeRole::Line},
                                            {"BoxLine", ThemeRole::BoxLine},
                                            {"Selected", ThemeRole::Selected},
                                            {"Highlight", ThemeRole::Highlight},
                                            {"Error", ThemeRole::Error},
                                            {"ErrorText", ThemeRole::ErrorText},
                                            {"ErrorSoft", ThemeRole::ErrorSoft},
                                            {"Backdrop", ThemeRole::Backdrop},
                                            {"Toast", ThemeRole::Toast},
                                            {"ToastText", ThemeRole::ToastText},
                                            {"CardEdge", ThemeRole::CardEdge},
                                            {"Rating", ThemeRole::Rating}});
    fw::ComponentTypes::Register<ThemeColor>("ThemeColor").Field("role", &ThemeColor::role).Field("alpha", &ThemeColor::alpha);
    fw::ComponentTypes::Register<ThemePainter>("ThemePainter").Field("exclude", &ThemePainter::exclude);
}

} // namespace game
