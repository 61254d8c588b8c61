/*
 * Implements the string node around an optional text, where an absent text is a state of its own
 * and differs from an empty one. The Opt conversions parse the text on each call and fall back to
 * the caller's default.
 */
#include "framework/json/JString.hpp"

#include "framework/json/JsonWriter.hpp"
#include "framework/json/NumberText.hpp"

#include <functional>

namespace fw {

JAny JString::Value() const
{
    if (!value) {
        return std::monostate{};
    }
    return *value;
}

bool JString::Equals(const JToken& other) const
{
    const auto* o = dynamic_cast<const JString*>(&other);
    // Two absent values are equal, but an absent value does not equal "".
    return o != nullptr && o->value == value;
}

std::size_t JString::HashCode() const
{
    return value ? std::hash<std::string>{}(*value) : 0;
}

JTokenPtr JString::Copy() const
{
    return std::make_shared<JString>(value);
}

bool JString::OptBool(bool def) const
{
    // def is returned in two cases: no text at all, or text that ParseBool rejects. The numeric
    // variants below follow the same pattern.
    return value ? NumberText::ParseBool(*value).value_or(def) : def;
}

std::int32_t JString::OptInt(std::int32_t def) const
{
    // The culture is looked up at each call, so the result for one text can change with the
    // current culture.
    return value ? NumberText::ParseInt32(*value, JsonCulture::Current()).value_or(def) : def;
}

std::int64_t JString::OptLong(std::int64_t def) const
{
    return value ? NumberText::ParseInt64(*value, JsonCulture::Current()).value_or(def) : def;
}

float JString::OptFloat(float def) const
{
    return value ? NumberText::ParseFloat(*value, JsonCulture::Current()).value_or(def) : def;
}

double JString::OptDouble(double def) const
{
    return value ? NumberText::ParseDouble(*value, JsonCulture::Current()).value_or(def) : def;
}

void JString::Write(JsonWriter& writer) const
{
    // An empty string is still written as a string; null appears only for an absent value.
    if (value) {
        writer.Write(std::string_view(*value));
    } else {
        writer.WriteNull();
    }
}

} // namespace fw
