/*
 * Gives the 64-bit integer node its comparison, hash, text, copy, conversions and output, all
 * derived from the one field value.
 */
#include "framework/json/JLong.hpp"

#include "framework/json/JsonWriter.hpp"
#include "framework/json/NumberText.hpp"

namespace fw {

bool JLong::Equals(const JToken& other) const
{
    const auto* o = dynamic_cast<const JLong*>(&other);
    return o != nullptr && o->value == value;
}

std::size_t JLong::HashCode() const
{
    const auto bits = static_cast<std::uint64_t>(value);
    // Folds the upper half into the lower, so 4294967296 hashes to 1, and -1 to 0 because both
    // halves are equal.
    return static_cast<std::size_t>(static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32));
}

std::string JLong::ToString() const
{
    return NumberText::FormatInt(value, JsonCulture::Current());
}

JTokenPtr JLong::Copy() const
{
    return std::make_shared<JLong>(value);
}

// Long to int keeps the low 32 bits.
std::int32_t JLong::AsInt() const { return static_cast<std::int32_t>(value); }
std::int64_t JLong::AsLong() const { return value; }
float JLong::AsFloat() const { return static_cast<float>(value); }
// Exact up to 2^53; beyond that it rounds, as 9007199254740993 becomes 9007199254740992.
double JLong::AsDouble() const { return static_cast<double>(value); }

void JLong::Write(JsonWriter& writer) const
{
    writer.Write(value);
}

} // namespace fw
