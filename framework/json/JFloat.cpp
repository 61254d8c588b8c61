/*
 * Value semantics and conversions for a 32-bit float node. Integer reads truncate through the
 * shared helper, and text follows the current culture, while Write passes the float itself so that
 * the writer gets it unwidened.
 */
#include "framework/json/JFloat.hpp"

#include "framework/json/JsonWriter.hpp"
#include "framework/json/NumberText.hpp"

#include <bit>
#include <cmath>

namespace fw {

// Matches only another JFloat; a node of another number type is unequal even when its value is the
// same.
bool JFloat::Equals(const JToken& other) const
{
    const auto* o = dynamic_cast<const JFloat*>(&other);
    // Value equality as the platform's Equals: NaN equals NaN.
    return o != nullptr && (o->value == value || (std::isnan(o->value) && std::isnan(value)));
}

std::size_t JFloat::HashCode() const
{
    const float v = value == 0.0f ? 0.0f : value; // 0 and -0 are equal, so they hash alike
    return static_cast<std::size_t>(std::bit_cast<std::uint32_t>(v));
}

std::string JFloat::ToString() const
{
    return NumberText::FormatFloat(value, JsonCulture::Current());
}

JTokenPtr JFloat::Copy() const
{
    return std::make_shared<JFloat>(value);
}

std::int32_t JFloat::AsInt() const { return detail::TruncateTo<std::int32_t>(value); }
std::int64_t JFloat::AsLong() const { return detail::TruncateTo<std::int64_t>(value); }
float JFloat::AsFloat() const { return value; }
// Widening is exact and keeps the float's rounding: 0.1f reads back as about 0.100000001490116,
// not 0.1.
double JFloat::AsDouble() const { return static_cast<double>(value); }

void JFloat::Write(JsonWriter& writer) const
{
    writer.Write(value);
}

} // namespace fw
