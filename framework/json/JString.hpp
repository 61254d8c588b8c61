#pragma once

#include "framework/json/JValue.hpp"

namespace fw {

/// A JSON string (UTF-8); the value may be absent, which prints as null.
class JString : public JValue
{
public:
    /// No value: prints as null.
    JString() : JValue(JType::String) {}
    explicit JString(std::string value) : JValue(JType::String), value(std::move(value)) {}
    explicit JString(std::optional<std::string> value) : JValue(JType::String), value(std::move(value)) {}
    explicit JString(std::string_view value) : JValue(JType::String), value(std::string(value)) {}
    explicit JString(const char* value) : JValue(JType::String), value(std::string(value)) {}

    std::optional<std::string> value;

    [[nodiscard]] JAny Value() const override;
    [[nodiscard]] bool Equals(const JToken& other) const override;
    [[nodiscard]] std::size_t HashCode() const override;
    /// The bare text, without quotes (empty when absent).
    [[nodiscard]] std::string ToString() const override { return value.value_or(std::string()); }
    [[nodiscard]] JTokenPtr Copy() const override;

    [[nodiscard]] std::string AsString() const override { return value.value_or(std::string()); }
    [[nodiscard]] std::optional<std::string> GetString() const override { return value; }
    [[nodiscard]] std::string OptString(std::string def) const override { return value ? *value : def; }
    using JToken::OptString;
    // The text parsed under the current culture; def when it does not parse or is absent.
    [[nodiscard]] bool OptBool(bool def) const override;
    [[nodiscard]] std::int32_t OptInt(std::int32_t def) const override;
    [[nodiscard]] std::int64_t OptLong(std::int64_t def) const override;
    [[nodiscard]] float OptFloat(float def) const override;
    [[nodiscard]] double OptDouble(double def) const override;
    void Write(JsonWriter& writer) const override;
};

} // namespace fw
