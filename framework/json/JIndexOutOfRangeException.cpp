/*
 * Formats the message for an out-of-range array index; Message runs in the constructor's
 * initializer because the base class is handed the finished text.
 */
#include "framework/json/JIndexOutOfRangeException.hpp"

#include <string>

namespace fw {

namespace {

std::string Message(long long index, int count, std::string_view name)
{
    std::string m = "Index " + std::to_string(index) + " out of array range! (count=" + std::to_string(count) + ",name=\"";
    m.append(name).append("\")");
    return m;
}

} // namespace

JIndexOutOfRangeException::JIndexOutOfRangeException(long long index, int count, std::string_view name)
    : JsonException(Message(index, count, name))
{
}

} // namespace fw
