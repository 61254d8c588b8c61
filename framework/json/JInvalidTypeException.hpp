#pragma once

#include "framework/json/JType.hpp"
#include "framework/json/JsonException.hpp"

#include <string_view>

namespace fw {

/// An operation the node's kind cannot do, or a value that cannot become a node.
class JInvalidTypeException : public JsonException
{
public:
    /// "Try to do {operation}() on {type} token! (name="{name}")"
    JInvalidTypeException(std::string_view operation, JType type, std::string_view name);
    /// "Can not cast from {from} to {to}!"
    JInvalidTypeException(std::string_view from, std::string_view to);
};

} // namespace fw
