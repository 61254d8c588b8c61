/*
 * Adds the framework's own components to the same registry the engine components use. Most keys
 * are bound straight to data members with Field; Setter is used where a value has to pass through
 * a member function. The registrations don't depend on one another, so their order is free.
 */
#include "framework/ui/templates/RegisterFrameworkComponents.hpp"

#include "framework/ui/templates/ComponentTypes.hpp"
#include "framework/ui/effects/Move.hpp"
#include "framework/ui/widgets/RawImagePot.hpp"
#include "framework/ui/effects/Rotate.hpp"
#include "framework/ui/widgets/SimpleScroller.hpp"
#include "framework/ui/stack/UIBehaviour.hpp"
#include "framework/ui/effects/UIButtonActivate.hpp"
#include "framework/ui/effects/UIButtonOffset.hpp"
#include "framework/ui/effects/UIButtonRotation.hpp"
#include "framework/ui/effects/UIButtonScale.hpp"

namespace fw {

void RegisterFrameworkComponents()
{
    // Game screens may Inherit("UIBehaviour").
    ComponentTypes::Register<UIBehaviour>("UIBehaviour").Setter("enabled", &engine::Behaviour::SetEnabled);

    // Field takes a member pointer, so no setter of the component runs when the value is written.
    // The key is a separate string: renaming the member leaves templates working, while changing
    // the string breaks them.
    ComponentTypes::Register<UIButtonScale>("UIButtonScale")
        .Field("tweenTarget", &UIButtonScale::tweenTarget)
        .Field("hover", &UIButtonScale::hover)
        .Field("pressed", &UIButtonScale::pressed)
        .Field("duration", &UIButtonScale::duration);
    // Uses the same four keys as UIButtonScale, but bound to this type's own members, so a key
    // added to one effect does not reach the others.
    ComponentTypes::Register<UIButtonOffset>("UIButtonOffset")
        .Field("tweenTarget", &UIButtonOffset::tweenTarget)
        .Field("hover", &UIButtonOffset::hover)
        .Field("pressed", &UIButtonOffset::pressed)
        .Field("duration", &UIButtonOffset::duration);
    ComponentTypes::Register<UIButtonRotation>("UIButtonRotation")
        .Field("tweenTarget", &UIButtonRotation::tweenTarget)
        .Field("hover", &UIButtonRotation::hover)
        .Field("pressed", &UIButtonRotation::pressed)
        .Field("duration", &UIButtonRotation::duration);
    ComponentTypes::Register<UIButtonActivate>("UIButtonActivate")
        .Field("target", &UIButtonActivate::target)
        .Field("state", &UIButtonActivate::state);
    ComponentTypes::Register<Rotate>("Rotate").Field("eulerAngle", &Rotate::eulerAngle).Field("timeScale", &Rotate::timeScale);
    ComponentTypes::Register<Move>("Move").Field("speed", &Move::speed);
    // Lists its graphic keys by hand and offers only these two; "alpha" and "enabled" are not
    // registered for it here.
    ComponentTypes::Register<RawImagePot>("RawImagePot")
        .Setter("color", &engine::Graphic::SetColor)
        .Setter("raycastTarget", &engine::Graphic::SetRaycastTarget)
        .Field("OriginSize", &RawImagePot::OriginSize);
    ComponentTypes::Register<SimpleScroller>("SimpleScroller")
        .Field("AUTO_ITEM_SIZE", &SimpleScroller::AUTO_ITEM_SIZE)
        .Field("cellTemplate", &SimpleScroller::cellTemplate)
        .Field("viewport", &SimpleScroller::viewport)
        .Field("content", &SimpleScroller::content)
        .Field("viewCount", &SimpleScroller::viewCount);
}

} // namespace fw
