#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"

#include <any>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

namespace game {

/// Shows or hides objects by a condition of another component, asked once when created: an
/// operation of the target's type, found by name among those registered with RegisterFunc.
class ShowByFunc : public engine::Cloneable<ShowByFunc, engine::Behaviour>
{
public:
    /// An operation called without arguments; its result must hold a bool to be used.
    using Func = std::function<std::any(engine::Component&)>;

    engine::Handle<engine::Component> InvokeTarget;
    std::string FuncName;
    /// False shows the targets when the condition is false.
    bool Show = true;
    /// The objects to show or hide; empty: its own object.
    std::vector<engine::Handle<engine::GameObject>> Targets;

    /// Makes `method` of T callable by name. `typeName` is the name logs use for T.
    template <typename T, typename R>
    static void RegisterFunc(const std::string& typeName, const std::string& name, R (T::*method)() const)
    {
        Register(typeid(T), typeName, name, [method](engine::Component& c) -> std::any {
            return std::any((static_cast<T&>(c).*method)());
        });
    }
    template <typename T, typename R>
    static void RegisterFunc(const std::string& typeName, const std::string& name, R (T::*method)())
    {
        Register(typeid(T), typeName, name, [method](engine::Component& c) -> std::any {
            return std::any((static_cast<T&>(c).*method)());
        });
    }
    /// Names a type for the "not found" log line, for types with no registered operation.
    static void RegisterTypeName(std::type_index type, const std::string& typeName);
    /// Forgets every registered operation (tests).
    static void ClearFuncs();

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static void Register(std::type_index type, const std::string& typeName, const std::string& name, Func func);
};

} // namespace game
