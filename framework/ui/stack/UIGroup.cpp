/*
 * Passes stack notifications on to the listeners of a group's items, in item order and then
 * component order. All senders go through ForEachListener, which tolerates listeners that vanish
 * or change the stack during the walk. Only SendEnterStack can stop early.
 */
#include "framework/ui/stack/UIGroup.hpp"

#include "engine/core/Log.hpp"
#include "framework/ui/stack/IUIStackBehaviour.hpp"
#include "framework/ui/stack/ShowArgs.hpp"

namespace fw {

// Stops the whole walk, not just the current item, when fn returns false. The group must be owned
// by a shared_ptr, or shared_from_this throws. Items added meanwhile are not told.
template <typename Fn>
void UIGroup::ForEachListener(bool skipDeadInstances, Fn fn)
{
    // Listeners may change the stack (a dialog closing itself): keep this group and a copy of
    // its items while telling them.
    auto self = shared_from_this();
    const std::vector<UIItem> items = Items;
    for (const UIItem& item : items) {
        if (skipDeadInstances && (!item.Instance || item.Instance->IsDestroyPending())) {
            continue;
        }
        for (const auto& h : item.UiStackBehaviours) {
            if (auto* c = h.Get()) {
                if (!fn(item, *dynamic_cast<IUIStackBehaviour*>(c))) {
                    return;
                }
            }
        }
    }
}

bool UIGroup::SendEnterStack(const UIArgs& args)
{
    bool ok = true;
    ForEachListener(true, [&](const UIItem& item, IUIStackBehaviour& listener) {
        // OnUIShow may destroy its own component, so a handle is taken first; if it is empty
        // afterwards, the typed call is skipped and the walk goes on.
        engine::Handle<engine::Component> alive(dynamic_cast<engine::Component*>(&listener));
        listener.OnUIShow(args);
        if (!alive) {
            return true;
        }
        std::string error;
        if (!ShowArgs::Dispatch(listener, args, error)) {
            engine::Log::Error((item.Template ? item.Template->Path() : std::string("?")) + ": " + error);
            ok = false;
            // Listeners already told stay shown; nothing is undone here.
            return false;
        }
        return true;
    });
    return ok;
}

void UIGroup::SendLeaveStack()
{
    ForEachListener(true, [](const UIItem&, IUIStackBehaviour& l) {
        l.OnUIClose();
        return true;
    });
}

void UIGroup::SendBeenOverlay()
{
    ForEachListener(true, [](const UIItem&, IUIStackBehaviour& l) {
        l.OnUIPause(false);
        return true;
    });
}

void UIGroup::SendDeOverlay()
{
    ForEachListener(true, [](const UIItem&, IUIStackBehaviour& l) {
        l.OnUIResume(false);
        return true;
    });
}

void UIGroup::SendBeenCover()
{
    // False also reaches components whose instance is waiting to be destroyed.
    ForEachListener(false, [](const UIItem&, IUIStackBehaviour& l) {
        l.OnUIPause(true);
        return true;
    });
}

void UIGroup::SendDeCover()
{
    ForEachListener(false, [](const UIItem&, IUIStackBehaviour& l) {
        l.OnUIResume(true);
        return true;
    });
}

} // namespace fw
