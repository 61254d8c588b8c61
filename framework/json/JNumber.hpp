#pragma once

#include "framework/json/JValue.hpp"
#include "framework/json/JsonCulture.hpp"
#include "framework/json/JsonWriter.hpp"
#include "framework/json/NumberText.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>

namespace fw {

/// What the number nodes JInt, JLong, JFloat and JDouble share; T is the held type. Each
/// stays a class of its own: equality needs the same class (a JInt 1 is no JLong 1).
template <typename T, typename Derived>
class JNumber : public JValue
{
    static_assert(std::is_arithmetic_v<T>);

public:
    T value;

    [[nodiscard]] JAny Value() const override { return value; }

    [[nodiscard]] bool Equals(const JToken& other) const override
    {
        const auto* o = dynamic_cast<const Derived*>(&other);
        if (o == nullptr) {
            return false;
        }
        if constexpr (std::is_floating_point_v<T>) {
            // Value equality as the platform's Equals: NaN equals NaN.
            return o->value == value || (std::isnan(o->value) && std::isnan(value));
        } else {
            return o->value == value;
        }
    }

    [[nodiscard]] std::size_t HashCode() const override
    {
        using Bits = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
        Bits bits = 0;
        if constexpr (std::is_floating_point_v<T>) {
            const T v = value == T{0} ? T{0} : value; // 0 and -0 are equal, so they hash alike
            bits = std::bit_cast<Bits>(v);
        } else {
            bits = static_cast<Bits>(value);
        }
        if constexpr (sizeof(Bits) == 8) {
            return static_cast<std::size_t>(static_cast<std::uint32_t>(bits) ^
                                            static_cast<std::uint32_t>(bits >> 32));
        } else {
            return static_cast<std::size_t>(bits);
        }
    }

    /// The value's text under the current culture.
    [[nodiscard]] std::string ToString() const override
    {
        if constexpr (std::is_same_v<T, float>) {
            return NumberText::FormatFloat(value, JsonCulture::Current());
        } else if constexpr (std::is_same_v<T, double>) {
            return NumberText::FormatDouble(value, JsonCulture::Current());
        } else {
            return NumberText::FormatInt(value, JsonCulture::Current());
        }
    }

    [[nodiscard]] JTokenPtr Copy() const override { return std::make_shared<Derived>(value); }

    [[nodiscard]] std::int32_t AsInt() const override { return Convert<std::int32_t>(); }
    [[nodiscard]] std::int64_t AsLong() const override { return Convert<std::int64_t>(); }
    [[nodiscard]] float AsFloat() const override { return Convert<float>(); }
    [[nodiscard]] double AsDouble() const override { return Convert<double>(); }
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

    void Write(JsonWriter& writer) const override { writer.Write(value); }

protected:
    explicit JNumber(T v) : JValue(JType::Number), value(v) {}

private:
    template <typename R>
    [[nodiscard]] R Convert() const
    {
        if constexpr (std::is_integral_v<T> || std::is_same_v<T, R>) {
            // Long to int keeps the low 32 bits.
            return static_cast<R>(value);
        } else if constexpr (std::is_integral_v<R>) {
            return detail::TruncateTo<R>(value);
        } else if constexpr (sizeof(R) < sizeof(T)) {
            // Double to float rounds to the nearest float (beyond the range: infinity).
            if (std::isfinite(value) && std::fabs(value) > static_cast<T>(std::numeric_limits<R>::max())) {
                return value > 0 ? std::numeric_limits<R>::infinity() : -std::numeric_limits<R>::infinity();
            }
            return static_cast<R>(value);
        } else {
            return static_cast<R>(value);
        }
    }
};

} // namespace fw
