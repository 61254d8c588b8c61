/*
 * Edits a page's group list and passes cover, uncover and visibility changes on to its groups.
 */
#include "framework/ui/stack/UIPage.hpp"

#include <algorithm>

namespace fw {

bool UIPage::Remove(const UIGroup* group)
{
    auto it = std::find_if(Groups.begin(), Groups.end(), [group](const auto& g) { return g.get() == group; });
    if (it == Groups.end()) {
        return false;
    }
    Groups.erase(it);
    return true;
}

void UIPage::SetInstancesActive(bool active) const
{
    // The loop runs over a copy of the shared pointers, so it stays valid, and the groups stay
    // alive, if a callback triggered here changes Groups.
    const auto groups = Groups;
    for (const auto& g : groups) {
        for (const auto& item : g->Items) {
            if (auto* o = item.Instance.Get()) {
                o->SetActive(active);
            }
        }
    }
}

void UIPage::SendBeenCover() const
{
    const auto groups = Groups;
    for (const auto& g : groups) {
        g->SendBeenCover();
    }
}

void UIPage::SendDeCover() const
{
    const auto groups = Groups;
    for (const auto& g : groups) {
        g->SendDeCover();
    }
}

} // namespace fw
