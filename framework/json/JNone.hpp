#pragma once

#include "framework/json/JToken.hpp"

namespace fw {

/// A placeholder for something that is not there (a missing member reads as one, named by the member).
class JNone : public JToken
{
public:
    JNone() : JToken(JType::None) {}
    explicit JNone(std::string name) : JToken(JType::None) { SetName(std::move(name)); }

    /// Every JNone equals every other.
    [[nodiscard]] bool Equals(const JToken& other) const override { return other.Type() == JType::None; }
    [[nodiscard]] std::size_t HashCode() const override { return 0; }
    /// "null".
    [[nodiscard]] std::string ToString() const override { return "null"; }
    [[nodiscard]] JTokenPtr Copy() const override { return std::make_shared<JNone>(); }
    void Write(JsonWriter& writer) const override;
};

} // namespace fw
