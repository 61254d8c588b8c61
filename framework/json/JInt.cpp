/*
 * Gives the 32-bit integer node its comparison, hash, text, copy, conversions and output, all
 * derived from the one field value.
 */
#include "framework/json/JInt.hpp"

#include "framework/json/JsonWriter.hpp"
#include "framework/json/NumberText.hpp"

namespace fw {

bool JInt::Equals(const JToken& other) const
{
    const auto* o = dynamic_cast<const JInt*>(&other);
    return o != nullptr && o->value == value;
}

std::size_t JInt::HashCode() const
{
    // Going through uint32_t avoids sign extension: -1 hashes as 4294967295 even where size_t has
    // 64 bits.
    return static_cast<std::size_t>(static_cast<std::uint32_t>(value));
}

std::string JInt::ToString() const
{
    return NumberText::FormatInt(value, JsonCulture::Current());
}

JTokenPtr JInt::Copy() const
{
    return std::make_shared<JInt>(value);
}

std::int32_t JInt::AsInt() const { return value; }
std::int64_t JInt::AsLong() const { return value; }
// Above 16777216 a float cannot hold every integer: 16777217 becomes 16777216.
float JInt::AsFloat() const { return static_cast<float>(value); }
double JInt::AsDouble() const { return static_cast<double>(value); }

void JInt::Write(JsonWriter& writer) const
{
    writer.Write(value);
}

} // namespace fw
