/*
 * Steps through three tutorial pages, keeping no page counter: the current page is read back from
 * which page object is active. The next button, a tap on the screen and the main action share one
 * handler, which closes the board from page 3. Going back in the UI counts as skipping, whereas
 * the page-up button only returns to the page before.
 */
#include "screens/tutorial/TutorialBoard.hpp"

#include "engine/core/Log.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "play/PlayHooks.hpp"
#include "play/ThemeManager.hpp"
#include "play/ThemePainter.hpp"
#include "screens/settings/CoverMenu.hpp"
#include "startup/ModMenu.hpp"

namespace game {

void TutorialBoard::Show()
{
    CoverMenu(TemplateName);
}

void TutorialBoard::Close()
{
    if (ModMenu* stack = ModMenu::Ins()) {
        stack->Back(true);
    }
}

void TutorialBoard::OnUIShow(const fw::UIArgs& args)
{
    fw::UIBehaviour::OnUIShow(args);
    PlayHooks::Event(EnteredEvent, nullptr);
    ShowPage(1);
    if (pageNext) {
        // Set on each showing, because an earlier one may have left the label at "Finish".
        pageNext->SetText(fw::LocalizedUtil::T("NextPage"));
    }
}

int TutorialBoard::CurrentPage() const
{
    if (firstPage && firstPage->activeSelf()) {
        return 1;
    }
    if (secondPage && secondPage->activeSelf()) {
        return 2;
    }
    if (thirdPage && thirdPage->activeSelf()) {
        return 3;
    }
    // No page is active or assigned, and both click handlers then do nothing.
    return 0;
}

void TutorialBoard::ShowPage(int page)
{
    const engine::Handle<engine::GameObject>* pages[] = {&firstPage, &secondPage, &thirdPage};
    const engine::Handle<engine::Graphic>* dots[] = {&point1, &point2, &point3};
    const Theme& theme = ThemeManager::Current();
    // Pages count from 1 and the arrays from 0: page 2 activates index 1 and turns the other two
    // off.
    for (int i = 0; i < 3; ++i) {
        if (*pages[i]) {
            (*pages[i])->SetActive(i + 1 == page);
        }
        if (*dots[i]) {
            (*dots[i])->SetColor(ThemePainter::Translate(i + 1 == page ? MainGreen : MainGray, false, theme));
        }
    }
    if (pageUpBtn) {
        pageUpBtn->SetActive(page > 1);
    }
}

void TutorialBoard::OnNextpageBtnClick()
{
    switch (CurrentPage()) {
    case 1:
        ShowPage(2);
        break;
    case 2:
        ShowPage(3);
        if (pageNext) {
            pageNext->SetText(fw::LocalizedUtil::T("Finish"));
        }
        PlayHooks::Event(PassedEvent, nullptr);
        break;
    case 3:
        Close();
        break;
    default:
        break;
    }
}

void TutorialBoard::OnPageUpBtnClick()
{
    switch (CurrentPage()) {
    case 2:
        ShowPage(1);
        break;
    case 3:
        ShowPage(2);
        // Only page 3 shows "Finish", so the label needs restoring here and not on the way from
        // page 2 to 1.
        if (pageNext) {
            pageNext->SetText(fw::LocalizedUtil::T("NextPage"));
        }
        break;
    default:
        break;
    }
}

void TutorialBoard::OnScreenClick() { OnNextpageBtnClick(); }

void TutorialBoard::SkipTutorial()
{
    PlayHooks::Event(SkippedEvent, nullptr);
    Close();
}

bool TutorialBoard::OnUIBack()
{
    SkipTutorial();
    // True is returned here and from the main action whatever the page, even when the click
    // handler found nothing to do.
    return true;
}

bool TutorialBoard::OnUIMainAction()
{
    OnNextpageBtnClick();
    return true;
}

} // namespace game
