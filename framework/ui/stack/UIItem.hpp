#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Canvas.hpp"
#include "framework/ui/templates/UITemplate.hpp"

#include <vector>

namespace fw {

class IUIStackBehaviour;

/// One screen instance on a stack.
class UIItem
{
public:
    UIItem() = default;
    /// Collects the IUIStackBehaviour listeners on the instance's root object, in component order.
    UIItem(UITemplatePtr templ, engine::GameObject* instance, engine::Canvas* canvas);

    UITemplatePtr Template;
    engine::Handle<engine::GameObject> Instance;
    engine::Handle<engine::Canvas> InstanceCanvas;
    /// Components that implement IUIStackBehaviour.
    std::vector<engine::Handle<engine::Component>> UiStackBehaviours;

    /// The listeners that still exist.
    [[nodiscard]] std::vector<IUIStackBehaviour*> Listeners() const;
};

} // namespace fw
