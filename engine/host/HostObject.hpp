#pragma once

#include "engine/host/HostValue.hpp"

#include <string>
#include <string_view>

namespace engine {

/// An object living on the host side (or a game object the host may call, see `HostProxy`).
/// Instances are shared: the game and the host may both hold one.
class HostObject
{
public:
    virtual ~HostObject() = default;

    /// Fully qualified class (or interface) name, such as "com.calmgrid.sudoku.AppActivity".
    [[nodiscard]] virtual std::string ClassName() const = 0;
    /// Calls an instance method; throws `HostException` for an unknown method or wrong arguments.
    virtual HostValue Call(std::string_view method, const HostArgs& args = {}) = 0;
    /// Reads an instance field; throws `HostException` for an unknown field.
    [[nodiscard]] virtual HostValue Get(std::string_view field) const = 0;
};

} // namespace engine
