/*
 * Keeps a host class as maps of functions and values that the host fills in and the game looks up
 * by name. The setters return the object so calls can be chained, and setting a name again
 * replaces its earlier entry.
 */
#include "engine/host/HostClass.hpp"

#include "engine/host/HostException.hpp"

namespace engine {

HostClass& HostClass::AddStatic(std::string method, StaticMethod body)
{
    statics_[std::move(method)] = std::move(body);
    return *this;
}

HostClass& HostClass::SetStaticField(std::string field, HostValue value)
{
    fields_[std::move(field)] = std::move(value);
    return *this;
}

HostClass& HostClass::SetConstructor(Constructor body)
{
    constructor_ = std::move(body);
    return *this;
}

HostValue HostClass::CallStatic(std::string_view method, const HostArgs& args) const
{
    auto found = statics_.find(method);
    // An empty function stored under the name counts as missing, so the caller gets a
    // HostException rather than std::bad_function_call; HasStatic applies the same test.
    if (found == statics_.end() || !found->second) {
        throw HostException("host class " + name_ + " has no static method " + std::string(method));
    }
    return found->second(args);
}

HostValue HostClass::GetStatic(std::string_view field) const
{
    auto found = fields_.find(field);
    if (found == fields_.end()) {
        throw HostException("host class " + name_ + " has no static field " + std::string(field));
    }
    return found->second;
}

bool HostClass::HasStatic(std::string_view method) const
{
    auto found = statics_.find(method);
    return found != statics_.end() && found->second;
}

HostObjectPtr HostClass::New(const HostArgs& args) const
{
    if (!constructor_) {
        throw HostException("host class " + name_ + " has no constructor");
    }
    HostObjectPtr object = constructor_(args);
    // Callers of New may therefore use the result without a null check.
    if (!object) {
        throw HostException("host class " + name_ + " constructor made no object");
    }
    return object;
}

} // namespace engine
