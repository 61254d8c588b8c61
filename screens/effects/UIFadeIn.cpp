/*
 * Passes each screen event to the base class first and then starts the fade; a resume that is not
 * from under a cover starts none.
 */
#include "screens/effects/UIFadeIn.hpp"

#include "screens/effects/Black.hpp"

namespace game {

void UIFadeIn::OnUIShow(const fw::UIArgs& args)
{
    UIBehaviour::OnUIShow(args);
    if (!onlyOnResume) {
        Black::FadeIn(FadeSeconds, nullptr);
    }
}

void UIFadeIn::OnUIResume(bool fromCover)
{
    UIBehaviour::OnUIResume(fromCover);
    if (fromCover) {
        Black::FadeIn(FadeSeconds, nullptr);
    }
}

} // namespace game
