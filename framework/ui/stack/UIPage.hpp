#pragma once

#include "framework/ui/stack/UIGroup.hpp"

#include <memory>
#include <vector>

namespace fw {

/// One page of a stack: its groups, bottom to top.
class UIPage
{
public:
    std::vector<std::shared_ptr<UIGroup>> Groups;

    [[nodiscard]] UIGroup* LastGroup() const { return Groups.empty() ? nullptr : Groups.back().get(); }
    /// Removes `group` (by identity); false when it is not on this page.
    bool Remove(const UIGroup* group);
    /// Activates or deactivates the instance of every item of every group.
    void SetInstancesActive(bool active) const;
    void SendBeenCover() const;
    void SendDeCover() const;
};

} // namespace fw
