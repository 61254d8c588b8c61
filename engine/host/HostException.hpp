#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// A failed host call: unknown class, unknown method or field, or arguments of the wrong types.
class HostException : public std::runtime_error
{
public:
    explicit HostException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace engine
