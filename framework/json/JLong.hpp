#pragma once

#include "framework/json/JValue.hpp"

namespace fw {

/// A JSON number held as a signed 64-bit integer.
class JLong : public JValue
{
public:
    explicit JLong(std::int64_t value = 0) : JValue(JType::Number), value(value) {}

    std::int64_t value;

    [[nodiscard]] JAny Value() const override { return value; }
    [[nodiscard]] bool Equals(const JToken& other) const override;
    [[nodiscard]] std::size_t HashCode() const override;
    /// The value's text under the current culture.
    [[nodiscard]] std::string ToString() const override;
    [[nodiscard]] JTokenPtr Copy() const override;

    [[nodiscard]] std::int32_t AsInt() const override;
    [[nodiscard]] std::int64_t AsLong() const override;
    [[nodiscard]] float AsFloat() const override;
    [[nodiscard]] double AsDouble() const override;
    [[nodiscard]] std::optional<std::int32_t> GetInt() const override { return AsInt(); }
    [[nodiscard]] std::optional<std::int64_t> GetLong() const override { return AsLong(); }
    [[nodiscard]] std::optional<float> GetFloat() const override { return AsFloat(); }
    [[nodiscard]] std::optional<double> GetDouble() const override { return AsDouble(); }
    // Numbers ignore the default: they always have a value.
    [[nodiscard]] std::int32_t OptInt(std::int32_t /*def*/) const override { return AsInt(); }
    [[nodiscard]] std::int64_t OptLong(std::int64_t /*def*/) const override { return AsLong(); }
    [[nodiscard]] float OptFloat(float /*def*/) const override { return AsFloat(); }
    [[nodiscard]] double OptDouble(double /*def*/) const override { return AsDouble(); }
    [[nodiscard]] std::string OptString(std::string /*def*/) const override { return ToString(); }
    using JToken::OptString;
    void Write(JsonWriter& writer) const override;
};

} // namespace fw
