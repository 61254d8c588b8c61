/*
 * Builds the two kinds of type-error text, one for an operation refused by a node and one for a
 * failed cast, each in its constructor's initializer.
 */
#include "framework/json/JInvalidTypeException.hpp"

namespace fw {

namespace {

std::string OperationMessage(std::string_view operation, JType type, std::string_view name)
{
    std::string m = "Try to do ";
    m.append(operation).append("() on ").append(JTypeName(type)).append(" token! (name=\"");
    m.append(name).append("\")");
    return m;
}

std::string CastMessage(std::string_view from, std::string_view to)
{
    std::string m = "Can not cast from ";
    m.append(from).append(" to ").append(to).append("!");
    return m;
}

} // namespace

JInvalidTypeException::JInvalidTypeException(std::string_view operation, JType type, std::string_view name)
    : JsonException(OperationMessage(operation, type, name))
{
}

// No node exists here, so no name is reported: "UInt64" and "JLong" give "Can not cast from UInt64
// to JLong!".
JInvalidTypeException::JInvalidTypeException(std::string_view from, std::string_view to)
    : JsonException(CastMessage(from, to))
{
}

} // namespace fw
