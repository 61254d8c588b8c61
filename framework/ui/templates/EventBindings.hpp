#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"

#include <string>
#include <vector>

namespace fw {

/// The event bindings of one template, kept on its root object. Widgets do not copy their
/// listeners when a tree is instantiated, so the bindings are stored here as references and
/// wired when the instance wakes: each copy calls methods of its own components.
class EventBindings : public engine::Cloneable<EventBindings, engine::Behaviour>
{
public:
    struct Binding
    {
        engine::Handle<engine::Component> source;
        std::string sourceType; // registered type name of the source
        std::string event;
        engine::Handle<engine::Component> target;
        std::string targetType;
        std::string method;
        BindValue arg; // monostate: pass the event's own value (if the method takes one)
        bool hasArg = false;
    };

    std::vector<Binding> bindings;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

    /// Checks that a binding can be wired; false with `error` set otherwise.
    static bool Check(const Binding& binding, std::string& error);

private:
    static void Wire(const Binding& binding);
};

} // namespace fw
