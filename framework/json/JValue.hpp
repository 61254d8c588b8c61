#pragma once

#include "framework/json/JToken.hpp"

#include <cmath>
#include <limits>

namespace fw {

namespace detail {
// Float to integer truncates toward zero; NaN and values beyond the range give the
// type's minimum, as the platform's conversion does.
template <typename I, typename F>
[[nodiscard]] I TruncateTo(F value)
{
    if (std::isnan(value) || value >= static_cast<F>(std::numeric_limits<I>::max()) + static_cast<F>(1) ||
        value < static_cast<F>(std::numeric_limits<I>::min())) {
        return std::numeric_limits<I>::min();
    }
    return static_cast<I>(value);
}
} // namespace detail

/// Base of the scalar nodes; Value is the scalar boxed loosely.
class JValue : public JToken
{
public:
    [[nodiscard]] virtual JAny Value() const = 0;

    [[nodiscard]] JAny AsValue() const override { return Value(); }
    [[nodiscard]] std::optional<JAny> GetValue() const override { return Value(); }
    [[nodiscard]] JAny OptValue(JAny /*def*/) const override { return Value(); }

protected:
    explicit JValue(JType type) : JToken(type) {}
};

} // namespace fw
