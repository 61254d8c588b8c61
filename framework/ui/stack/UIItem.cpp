/*
 * Gathers an instance's stack listeners once, at construction, and holds them by handle so that
 * later destruction shows up as an empty handle. Components added afterwards are not picked up.
 */
#include "framework/ui/stack/UIItem.hpp"

#include "framework/ui/stack/IUIStackBehaviour.hpp"

namespace fw {

UIItem::UIItem(UITemplatePtr templ, engine::GameObject* instance, engine::Canvas* canvas)
    : Template(std::move(templ))
    , Instance(instance)
    , InstanceCanvas(canvas)
{
    if (!instance) {
        return;
    }
    for (const auto& c : instance->Components()) {
        if (dynamic_cast<IUIStackBehaviour*>(c.get()) && !c->IsDestroyPending()) {
            UiStackBehaviours.emplace_back(c.get());
        }
    }
}

// Skips emptied handles, so the result can be shorter than UiStackBehaviours.
std::vector<IUIStackBehaviour*> UIItem::Listeners() const
{
    std::vector<IUIStackBehaviour*> result;
    for (const auto& h : UiStackBehaviours) {
        if (auto* c = h.Get()) {
            result.push_back(dynamic_cast<IUIStackBehaviour*>(c));
        }
    }
    return result;
}

} // namespace fw
