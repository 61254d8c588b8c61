/*
 * Keeps the registry through which templates find component types by name or by C++ type, and the
 * lookups for their fields, methods and events. Registration adds an entry first and fills it
 * through the builder afterwards; both maps share that entry, so either lookup sees the additions.
 * Lookups that find nothing return null.
 */
#include "framework/ui/templates/ComponentTypes.hpp"

#include <unordered_map>

namespace fw {

namespace {

struct Registry
{
    std::map<std::string, std::shared_ptr<ComponentType>> byName;
    std::unordered_map<std::type_index, std::shared_ptr<ComponentType>> byType;
};

Registry& TheRegistry()
{
    // Built on first use, so registrations made during static initialization work in whatever
    // order they run.
    static Registry registry;
    return registry;
}

} // namespace

const char* BindKindName(BindKind kind)
{
    switch (kind) {
    case BindKind::None:
        return "nothing";
    case BindKind::Bool:
        return "bool";
    case BindKind::Int:
        return "int";
    case BindKind::Float:
        return "float";
    case BindKind::String:
        return "string";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

std::string ComponentTypeName(const std::type_info& type)
{
    if (const ComponentType* t = ComponentTypes::Find(type)) {
        return t->Name();
    }
    std::string name = TypeDisplayName(type);
    if (name.rfind("engine::", 0) == 0) {
        // Drops the eight characters of the prefix: "engine::Canvas" becomes "Canvas".
        name = name.substr(8);
    }
    return name;
}

engine::Component* ComponentType::FindOn(const engine::GameObject& object) const
{
    for (const auto& c : object.Components()) {
        // The test is a dynamic_cast, so a component derived from this type matches too; the first
        // live match in component order wins.
        if (!c->IsDestroyPending() && isInstance_ && isInstance_(*c)) {
            return c.get();
        }
    }
    return nullptr;
}

const ComponentType::Field* ComponentType::FindField(const std::string& name) const
{
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &it->second;
}

const ComponentType::Method* ComponentType::FindMethod(const std::string& name) const
{
    auto it = methods_.find(name);
    return it == methods_.end() ? nullptr : &it->second;
}

const ComponentType::Event* ComponentType::FindEvent(const std::string& name) const
{
    auto it = events_.find(name);
    return it == events_.end() ? nullptr : &it->second;
}

void ComponentType::RemapFields(engine::Component& component, const engine::CloneMap& map) const
{
    for (const auto& [name, field] : fields_) {
        // Plain values have no remapper, and calling an empty std::function would throw.
        if (field.remap) {
            field.remap(component, map);
        }
    }
}

void ComponentTypes::Add(std::shared_ptr<ComponentType> type)
{
    auto& r = TheRegistry();
    r.byType[type->Type()] = type;
    // std::move is only a cast here; the pointer is emptied inside the assignment, after the key
    // has been read from it.
    r.byName[type->Name()] = std::move(type);
}

const ComponentType* ComponentTypes::Find(const std::string& name)
{
    return FindMutable(name);
}

ComponentType* ComponentTypes::FindMutable(const std::string& name)
{
    auto& r = TheRegistry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentTypes::Find(const std::type_info& type)
{
    auto& r = TheRegistry();
    auto it = r.byType.find(std::type_index(type));
    return it == r.byType.end() ? nullptr : it->second.get();
}

void ComponentTypes::RemapFields(engine::Component& component, const engine::CloneMap& map)
{
    // typeid gives the component's dynamic type, so a derived class that isn't registered itself
    // is left untouched even if its base is.
    if (const ComponentType* type = Find(typeid(component))) {
        type->RemapFields(component, map);
    }
}

} // namespace fw
