#pragma once

#include <string>

namespace fw {

/// The number symbols of a culture, as far as number text needs them.
struct NumberSymbols
{
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string negativeSign = "-";
    std::string positiveSign = "+";
    std::string nanSymbol = "NaN";
    std::string positiveInfinity = "Infinity";
    std::string negativeInfinity = "-Infinity";
};

/// The current culture of scalar text (ToString/OptString of numbers, number parsing of
/// string nodes). JSON text itself never uses it: the reader and writer stay invariant.
/// Localization sets it when the interface language changes; the default is invariant.
class JsonCulture
{
public:
    [[nodiscard]] static const NumberSymbols& Current();
    static void SetCurrent(const NumberSymbols& symbols);
    /// Back to the invariant ("en-US") symbols.
    static void Reset();
    [[nodiscard]] static const NumberSymbols& Invariant();
};

} // namespace fw
