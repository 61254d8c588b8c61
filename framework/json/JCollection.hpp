#pragma once

#include "framework/json/JToken.hpp"

namespace fw {

/// Base of the containers (objects and arrays).
class JCollection : public JToken
{
public:
    /// The children in order (object members in insertion order).
    [[nodiscard]] virtual std::vector<JTokenPtr> Children() const = 0;

    [[nodiscard]] JTokenPtr Get(std::string_view path) const override;
    [[nodiscard]] JCollectionPtr AsCollection() const override { return Self<JCollection>(); }
    [[nodiscard]] JCollectionPtr GetCollection() const override { return Self<JCollection>(); }
    [[nodiscard]] JCollectionPtr OptCollection(JCollectionPtr /*def*/) const override { return Self<JCollection>(); }
    using JToken::OptCollection;
    /// Compact JSON.
    [[nodiscard]] std::string ToString() const override;

protected:
    explicit JCollection(JType type) : JToken(type) {}
};

} // namespace fw
