/*
 * Decides visibility from a function looked up by a component's runtime type and a name.
 * Registration fills one table shared by the whole program, and Awake reads it a single time, so a
 * function must be registered before the component wakes. The result travels as std::any, and
 * objects are switched only after it proves to hold a bool.
 */
#include "screens/effects/ShowByFunc.hpp"

#include "engine/core/Log.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"

#include <map>

namespace game {
namespace {

struct Registry
{
    // Keyed by type and name together, so two types can each register a function of the same name.
    std::map<std::pair<std::type_index, std::string>, ShowByFunc::Func> funcs;
    std::map<std::type_index, std::string> typeNames;
};

Registry& Funcs()
{
    // Created on first use, so registering during the static initialisation of another source file
    // works too.
    static Registry registry;
    return registry;
}

std::string TypeName(const engine::Component& component)
{
    const auto& names = Funcs().typeNames;
    if (auto it = names.find(typeid(component)); it != names.end()) {
        return it->second;
    }
    return typeid(component).name();
}

} // namespace

void ShowByFunc::Register(std::type_index type, const std::string& typeName, const std::string& name, Func func)
{
    // Registering the same type and name again replaces the earlier function.
    Funcs().funcs[{type, name}] = std::move(func);
    Funcs().typeNames.insert_or_assign(type, typeName);
}

void ShowByFunc::RegisterTypeName(std::type_index type, const std::string& typeName)
{
    Funcs().typeNames.insert_or_assign(type, typeName);
}

void ShowByFunc::ClearFuncs()
{
    Funcs().funcs.clear();
    Funcs().typeNames.clear();
}

void ShowByFunc::Awake()
{
    engine::Component* target = InvokeTarget.Get();
    if (!target || FuncName.empty()) {
        return;
    }
    const auto& funcs = Funcs().funcs;
    // The key is the exact dynamic type: a function registered for a base class is not found for a
    // component of a derived one.
    auto it = funcs.find({std::type_index(typeid(*target)), FuncName});
    if (it == funcs.end()) {
        engine::Log::Error("ShowByFunc: " + TypeName(*target) + "." + FuncName + " not found!");
        return;
    }
    const std::any result = it->second(*target);
    // The pointer form of any_cast gives null instead of throwing, and it does not convert: a
    // function returning the int 1 ends in the error below.
    const bool* value = std::any_cast<bool>(&result);
    if (!value) {
        engine::Log::Error("ShowByFunc: " + TypeName(*target) + "." + FuncName + " should return bool!");
        return;
    }
    const bool visible = Show ? *value : !*value;
    if (Targets.empty()) {
        gameObject().SetActive(visible);
        return;
    }
    for (const auto& t : Targets) {
        if (t) {
            t->SetActive(visible);
        }
    }
}

void ShowByFunc::RemapReferences(const engine::CloneMap& map)
{
    fw::ComponentTypes::RemapFields(*this, map);
    // The target is read by a custom reader, which has no remapper of its own.
    InvokeTarget = map.Map(InvokeTarget);
}

} // namespace game
