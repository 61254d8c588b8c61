#pragma once

#include "framework/json/JsonCulture.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

/// Number text in the general format of the game's platform: up to 7 significant digits
/// for float, 15 for double, scientific form as 1E-05 / 1.234568E+08; parsing with
/// surrounding white space, a leading sign and (for fractions) decimal point, exponent
/// and group separators. Locale-independent: the symbols are passed in.
class NumberText
{
public:
    [[nodiscard]] static std::string FormatFloat(float value, const NumberSymbols& symbols = JsonCulture::Invariant());
    [[nodiscard]] static std::string FormatDouble(double value, const NumberSymbols& symbols = JsonCulture::Invariant());
    [[nodiscard]] static std::string FormatInt(std::int64_t value, const NumberSymbols& symbols = JsonCulture::Invariant());
    [[nodiscard]] static std::string FormatUInt(std::uint64_t value);

    /// Integer style: white space around, a leading sign, decimal digits only.
    [[nodiscard]] static std::optional<std::int32_t> ParseInt32(std::string_view text, const NumberSymbols& symbols = JsonCulture::Invariant());
    [[nodiscard]] static std::optional<std::int64_t> ParseInt64(std::string_view text, const NumberSymbols& symbols = JsonCulture::Invariant());
    [[nodiscard]] static std::optional<std::uint64_t> ParseUInt64(std::string_view text, const NumberSymbols& symbols = JsonCulture::Invariant());
    /// Float style with group separators; fails on a value beyond the type's range
    /// (a value too small becomes zero).
    [[nodiscard]] static std::optional<float> ParseFloat(std::string_view text, const NumberSymbols& symbols = JsonCulture::Invariant());
    [[nodiscard]] static std::optional<double> ParseDouble(std::string_view text, const NumberSymbols& symbols = JsonCulture::Invariant());
    /// "true"/"false" in any letter case, white space around allowed.
    [[nodiscard]] static std::optional<bool> ParseBool(std::string_view text);
};

} // namespace fw
