#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "framework/ui/stack/UIArgs.hpp"
#include "framework/ui/stack/UIItem.hpp"

#include <memory>
#include <vector>

namespace fw {

class UIStack;

/// The screens one Overlay or Cover call put up together.
class UIGroup : public std::enable_shared_from_this<UIGroup>
{
public:
    std::vector<UIItem> Items;
    /// The group's container object, or none.
    engine::Handle<engine::GameObject> GroupObject;
    UIStack* Stack = nullptr;

    /// OnUIShow(args) then the typed OnUIShowArgs, per listener of every live item. False when
    /// a listener's OnUIShowArgs did not match (logged; the rest of the group is not told).
    bool SendEnterStack(const UIArgs& args);
    void SendLeaveStack();
    void SendBeenOverlay();
    void SendDeOverlay();
    /// Page-level: every listener that still exists, live instance or not.
    void SendBeenCover();
    void SendDeCover();

private:
    template <typename Fn>
    void ForEachListener(bool skipDeadInstances, Fn fn);
};

} // namespace fw
