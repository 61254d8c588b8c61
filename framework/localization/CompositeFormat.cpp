/*
 * Fills placeholders such as {0}, {1,8} or {0:N2} in a text with arguments, using the current
 * culture for separators. Format walks the text once, copies literal characters and parses each
 * placeholder; FormatOne then picks the formatter by the argument's type, and ParseSpecifier
 * splits the part after the colon into a letter and a digit count. Padding is applied last, to the
 * finished text. Malformed placeholders, unknown specifiers for numbers and indexes past the
 * argument list throw FormatException.
 */
#include "framework/localization/CompositeFormat.hpp"

#include "engine/core/Utf8.hpp"
#include "framework/json/NumberText.hpp"
#include "framework/localization/Culture.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace fw {
namespace {

const char* kBadFormat = "Input string was not in a correct format.";
const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";

// "N2" -> ('N', 2); "" -> (0, -1).
std::pair<char, int> ParseSpecifier(std::string_view specifier)
{
    if (specifier.empty()) {
        return {0, -1};
    }
    char kind = specifier.front();
    // -1 means that no count was given, so "N" can take its default of 2 while "N0" asks for no
    // decimals.
    int digits = -1;
    if (specifier.size() > 1) {
        auto [ptr, ec] = std::from_chars(specifier.data() + 1, specifier.data() + specifier.size(), digits);
        // The whole remainder must be a number from 0 to 99, so "N2x" and "N-1" fail.
        if (ec != std::errc() || ptr != specifier.data() + specifier.size() || digits < 0 || digits > 99) {
            throw FormatException(kBadFormat);
        }
    }
    return {kind, digits};
}

std::string WithCultureDecimal(std::string text)
{
    const auto& separator = Culture::Current().Symbols().decimalSeparator;
    if (separator != ".") {
        if (auto dot = text.find('.'); dot != std::string::npos) {
            text.replace(dot, 1, separator);
        }
    }
    return text;
}

std::string Fixed(double value, int digits)
{
    // The longest double has 309 integer digits; with a sign, a separator and at most 99 decimals
    // that is 410 characters, so 512 is enough.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, value);
    return WithCultureDecimal(buffer);
}

std::string FormatInteger(std::int64_t value, std::string_view specifier)
{
    auto [kind, digits] = ParseSpecifier(specifier);
    switch (kind) {
    case 0:
    case 'G':
    case 'g': return NumberText::FormatInt(value, Culture::Current().Symbols());
    case 'D':
    case 'd': {
        // Negating as unsigned keeps the most negative int64 defined. The count covers digits and
        // not the sign, so -5 with D3 becomes -005.
        std::string text = std::to_string(value < 0 ? -static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value));
        if (digits > 0 && static_cast<int>(text.size()) < digits) {
            text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
        }
        return value < 0 ? "-" + text : text;
    }
    case 'N':
    case 'n': return Culture::Current().FormatNumber(static_cast<double>(value), digits < 0 ? 2 : digits);
    case 'F':
    case 'f': return Fixed(static_cast<double>(value), digits < 0 ? 2 : digits);
    case 'X':
    case 'x': {
        char buffer[32];
        // The cast to unsigned prints negative values in two's complement: -1 with X gives
        // FFFFFFFFFFFFFFFF.
        std::snprintf(buffer, sizeof buffer, kind == 'X' ? "%llX" : "%llx",
                      static_cast<unsigned long long>(value));
        std::string text = buffer;
        if (digits > 0 && static_cast<int>(text.size()) < digits) {
            text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
        }
        return text;
    }
    default: throw FormatException(kBadFormat);
    }
}

std::string FormatDouble(double value, std::string_view specifier)
{
    auto [kind, digits] = ParseSpecifier(specifier);
    switch (kind) {
    case 0:
    case 'G':
    case 'g': return NumberText::FormatDouble(value, Culture::Current().Symbols());
    case 'N':
    case 'n': return Culture::Current().FormatNumber(value, digits < 0 ? 2 : digits);
    case 'F':
    case 'f': return Fixed(value, digits < 0 ? 2 : digits);
    default: throw FormatException(kBadFormat);
    }
}

std::string FormatOne(const FormatArg& arg, std::string_view specifier)
{
    return std::visit(
        [specifier](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            // Strings are returned whole and their specifier is ignored, even one that a number
            // would reject.
            if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<V, std::int64_t>) {
                return FormatInteger(v, specifier);
            } else {
                return FormatDouble(v, specifier);
            }
        },
        arg.Value());
}

} // namespace

std::string CompositeFormat::Format(std::string_view format, std::span<const FormatArg> args)
{
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t i = 0;
    const std::size_t n = format.size();
    while (i < n) {
        char c = format[i];
        // No placeholder is open at this point, so a closing brace must be doubled to print one; a
        // single one is an error.
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            throw FormatException(kBadFormat);
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // {index[,alignment][:format]}
        ++i;
        std::size_t indexStart = i;
        while (i < n && format[i] >= '0' && format[i] <= '9') {
            ++i;
        }
        // At least one digit is required, and at most six, which keeps std::stoul within range.
        if (i == indexStart || i - indexStart > 6) {
            throw FormatException(kBadFormat);
        }
        std::size_t index = std::stoul(std::string(format.substr(indexStart, i - indexStart)));
        while (i < n && format[i] == ' ') {
            ++i;
        }
        int alignment = 0;
        if (i < n && format[i] == ',') {
            ++i;
            while (i < n && format[i] == ' ') {
                ++i;
            }
            // A minus aligns left, with the spaces after the text; without it they go before.
            bool negative = i < n && format[i] == '-';
            if (negative) {
                ++i;
            }
            std::size_t start = i;
            while (i < n && format[i] >= '0' && format[i] <= '9') {
                ++i;
            }
            if (i == start || i - start > 4) {
                throw FormatException(kBadFormat);
            }
            alignment = std::stoi(std::string(format.substr(start, i - start)));
            if (negative) {
                alignment = -alignment;
            }
            while (i < n && format[i] == ' ') {
                ++i;
            }
        }
        std::string specifier;
        if (i < n && format[i] == ':') {
            ++i;
            // Runs to the first closing brace, so "{0:N2}}}" has the specifier N2 and then an
            // escaped brace.
            while (i < n && format[i] != '}') {
                if (format[i] == '{') {
                    throw FormatException(kBadFormat);
                }
                specifier += format[i++];
            }
        }
        if (i >= n || format[i] != '}') {
            throw FormatException(kBadFormat);
        }
        ++i;
        // Checked after the syntax, so a malformed placeholder is reported as a bad format even if
        // its index is also too large.
        if (index >= args.size()) {
            throw FormatException(kBadIndex);
        }
        std::string text = FormatOne(args[index], specifier);
        std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        // Counted by engine::Utf8::Count and not by text.size(), because in bytes a letter such as
        // é would take two places.
        std::size_t length = engine::Utf8::Count(text);
        // Text longer than the width is never cut. 2.5 with {0,6:F1} gives three spaces and then
        // the number; with {0,-6:F1} the spaces follow it.
        if (length < width) {
            std::string pad(width - length, ' ');
            text = alignment > 0 ? pad + text : text + pad;
        }
        out += text;
    }
    return out;
}

} // namespace fw
