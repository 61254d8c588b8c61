/*
 * Connects UI events to component methods as a template's bindings describe. RemapReferences must
 * run on a copied tree before Awake, because Wire subscribes to whatever objects the handles point
 * at then. Awake passes the bindings one by one to Wire, which uses Check to match names and value
 * kinds, then subscribes a callback.
 */
#include "framework/ui/templates/EventBindings.hpp"

#include "engine/core/Log.hpp"

namespace fw {

bool EventBindings::Check(const Binding& b, std::string& error)
{
    const ComponentType* sourceType = ComponentTypes::Find(b.sourceType);
    const ComponentType::Event* event = sourceType ? sourceType->FindEvent(b.event) : nullptr;
    if (!event) {
        error = "unknown event '" + b.event + "' on " + b.sourceType;
        return false;
    }
    const ComponentType* targetType = ComponentTypes::Find(b.targetType);
    const ComponentType::Method* method = targetType ? targetType->FindMethod(b.method) : nullptr;
    if (!method) {
        error = "unknown method '" + b.method + "' on " + b.targetType;
        return false;
    }
    // A fixed argument must match the method's kind exactly. Without one the event's kind must
    // match, except that a method of kind None fits any event and the value is dropped.
    if (b.hasArg) {
        // The cast relies on BindKind listing its values in the same order as the alternatives of
        // BindValue.
        const auto argKind = static_cast<BindKind>(b.arg.index());
        if (method->kind != argKind) {
            error = b.targetType + "." + b.method + " takes " + BindKindName(method->kind) + ", the binding gives " +
                    BindKindName(argKind);
            return false;
        }
    } else if (method->kind != BindKind::None && method->kind != event->kind) {
        error = b.targetType + "." + b.method + " takes " + BindKindName(method->kind) + " but " + b.event +
                " gives " + BindKindName(event->kind) + " (add \"arg\")";
        return false;
    }
    return true;
}

void EventBindings::Wire(const Binding& b)
{
    engine::Component* source = b.source.Get();
    engine::Component* target = b.target.Get();
    if (!source || !target) {
        return;
    }
    std::string error;
    if (!Check(b, error)) {
        engine::Log::Error("EventBindings: " + error);
        return;
    }
    // Neither lookup needs a null test here, since Check has just found the same names.
    const ComponentType::Event* event = ComponentTypes::Find(b.sourceType)->FindEvent(b.event);
    const ComponentType::Method* method = ComponentTypes::Find(b.targetType)->FindMethod(b.method);
    // The callback holds a handle, not the raw pointer, and looks the target up again on every
    // event.
    engine::Handle<engine::Component> targetHandle(target);
    auto invoke = method->invoke;
    const bool passValue = !b.hasArg && method->kind != BindKind::None;
    BindValue fixed = b.arg;
    event->subscribe(*source, *target, [targetHandle, invoke, passValue, fixed](const BindValue& value) {
        if (engine::Component* t = targetHandle.Get()) {
            invoke(*t, passValue ? value : fixed);
        }
    });
}

void EventBindings::Awake()
{
    for (const Binding& b : bindings) {
        Wire(b);
    }
}

void EventBindings::RemapReferences(const engine::CloneMap& map)
{
    for (Binding& b : bindings) {
        b.source = map.Map(b.source);
        b.target = map.Map(b.target);
    }
}

} // namespace fw
