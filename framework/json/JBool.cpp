/*
 * Compares, copies and prints a boolean node; it equals only another JBool with the same value,
 * never a number or string.
 */
#include "framework/json/JBool.hpp"

#include "framework/json/JsonWriter.hpp"

namespace fw {

bool JBool::Equals(const JToken& other) const
{
    const auto* o = dynamic_cast<const JBool*>(&other);
    return o != nullptr && o->value == value;
}

std::string JBool::ToString() const
{
    return value ? "True" : "False";
}

JTokenPtr JBool::Copy() const
{
    return std::make_shared<JBool>(value);
}

// A boolean always has a text form, so the default is ignored.
std::string JBool::OptString(std::string /*def*/) const
{
    return ToString();
}

void JBool::Write(JsonWriter& writer) const
{
    writer.Write(value);
}

} // namespace fw
