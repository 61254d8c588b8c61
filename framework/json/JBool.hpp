/*
 * A JSON boolean node that answers the boolean getters straight from its field, while equality,
 * text, copying and writing live in the source file.
 */
#pragma once

#include "framework/json/JValue.hpp"

namespace fw {

/// A JSON boolean.
class JBool : public JValue
{
public:
    explicit JBool(bool value = false) : JValue(JType::Bool), value(value) {}

    // Public and mutable: changing it changes the equality and hash of the node, so leave it alone
    // while the node is a key in a hashed container.
    bool value;

    [[nodiscard]] JAny Value() const override { return value; }
    [[nodiscard]] bool Equals(const JToken& other) const override;
    [[nodiscard]] std::size_t HashCode() const override { return value ? 1 : 0; }
    /// "True" or "False".
    [[nodiscard]] std::string ToString() const override;
    [[nodiscard]] JTokenPtr Copy() const override;
    [[nodiscard]] bool AsBool() const override { return value; }
    [[nodiscard]] std::optional<bool> GetBool() const override { return value; }
    [[nodiscard]] bool OptBool(bool /*def*/) const override { return value; }
    [[nodiscard]] std::string OptString(std::string def) const override;
    using JToken::OptString;
    void Write(JsonWriter& writer) const override;
};

} // namespace fw
