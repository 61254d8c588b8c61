/*
 * Value semantics and conversions for a 64-bit float node. Equality, hashing and copying work on
 * the stored double; text goes through NumberText with the current culture, while Write hands the
 * raw value to the writer.
 */
#include "framework/json/JDouble.hpp"

#include "framework/json/JsonWriter.hpp"
#include "framework/json/NumberText.hpp"

#include <bit>
#include <cmath>
#include <limits>

namespace fw {

bool JDouble::Equals(const JToken& other) const
{
    const auto* o = dynamic_cast<const JDouble*>(&other);
    return o != nullptr && (o->value == value || (std::isnan(o->value) && std::isnan(value)));
}

std::size_t JDouble::HashCode() const
{
    // 0.0 and -0.0 compare equal but differ in the sign bit, so both are hashed as 0.0.
    const double v = value == 0.0 ? 0.0 : value;
    const auto bits = std::bit_cast<std::uint64_t>(v);
    // Folds the high half into the low one; 1.0 has a zero low half and hashes to 0x3FF00000.
    return static_cast<std::size_t>(static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32));
}

std::string JDouble::ToString() const
{
    return NumberText::FormatDouble(value, JsonCulture::Current());
}

JTokenPtr JDouble::Copy() const
{
    return std::make_shared<JDouble>(value);
}

std::int32_t JDouble::AsInt() const { return detail::TruncateTo<std::int32_t>(value); }
std::int64_t JDouble::AsLong() const { return detail::TruncateTo<std::int64_t>(value); }
// Double to float rounds to the nearest float (beyond the range: infinity).
float JDouble::AsFloat() const
{
    // Casting a finite double beyond the float range is undefined in C++, so 1e39 is turned into
    // infinity by hand. NaN and infinities fail isfinite and take the plain cast.
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}
double JDouble::AsDouble() const { return value; }

void JDouble::Write(JsonWriter& writer) const
{
    writer.Write(value);
}

} // namespace fw
