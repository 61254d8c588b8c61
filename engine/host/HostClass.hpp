#pragma once

#include "engine/host/HostObject.hpp"

#include <functional>
#include <map>
#include <string>

namespace engine {

/// A host class by name: static methods, static fields and a constructor. The in-process host
/// (desktop and tests) fills one in with functions; the game only calls it.
class HostClass
{
public:
    using StaticMethod = std::function<HostValue(const HostArgs&)>;
    using Constructor = std::function<HostObjectPtr(const HostArgs&)>;

    explicit HostClass(std::string name) : name_(std::move(name)) {}
    HostClass(const HostClass&) = delete; // the registry hands out references to the one instance
    HostClass& operator=(const HostClass&) = delete;

    [[nodiscard]] const std::string& Name() const { return name_; }

    // [SECTION] Filled in by the host
    HostClass& AddStatic(std::string method, StaticMethod body);
    HostClass& SetStaticField(std::string field, HostValue value);
    HostClass& SetConstructor(Constructor body);

    // [SECTION] Used by the game
    /// Throws `HostException` for an unknown method; exceptions of the body pass through.
    HostValue CallStatic(std::string_view method, const HostArgs& args = {}) const;
    [[nodiscard]] HostValue GetStatic(std::string_view field) const;
    [[nodiscard]] bool HasStatic(std::string_view method) const;
    /// A new instance; throws `HostException` when the class has no constructor or it made none.
    [[nodiscard]] HostObjectPtr New(const HostArgs& args = {}) const;

private:
    std::string name_;
    std::map<std::string, StaticMethod, std::less<>> statics_;
    std::map<std::string, HostValue, std::less<>> fields_;
    Constructor constructor_;
};

} // namespace engine
