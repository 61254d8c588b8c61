/*
 * Defines the node for an explicit null, which carries no data beyond its name.
 */
#pragma once

#include "framework/json/JToken.hpp"

namespace fw {

/// The JSON null.
class JNull : public JToken
{
public:
    JNull() : JToken(JType::Null) {}
    explicit JNull(std::string name) : JToken(JType::Null) { SetName(std::move(name)); }

    /// Every JNull equals every other.
    [[nodiscard]] bool Equals(const JToken& other) const override { return other.Type() == JType::Null; }
    // Equal nodes must hash alike, and all JNull nodes are equal, hence a constant.
    [[nodiscard]] std::size_t HashCode() const override { return 0; }
    /// "null".
    [[nodiscard]] std::string ToString() const override { return "null"; }
    // The name is not carried over.
    [[nodiscard]] JTokenPtr Copy() const override { return std::make_shared<JNull>(); }
    void Write(JsonWriter& writer) const override;
};

} // namespace fw
