/*
 * Converts numbers to and from text using the symbols passed in, so neither direction depends on
 * the process locale. Formatting a float or double goes through FormatGeneral, which takes rounded
 * decimal digits and an exponent from std::to_chars and lays them out itself. Integer parsing
 * reads a sign and a 64-bit magnitude first and leaves the range check to each public method.
 * Fraction parsing rewrites the text into C form and hands that to the C library. Parse failures
 * come back as an empty optional, not as an exception.
 */
#include "framework/json/NumberText.hpp"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace fw {

namespace {

bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Removes prefix from the front of text if it is there. An empty prefix counts as no match:
// otherwise an empty group separator would succeed without consuming anything and the digit loop
// in NormaliseFloatText would never end.
bool EatPrefix(std::string_view& text, std::string_view prefix)
{
    if (prefix.empty() || text.substr(0, prefix.size()) != prefix) {
        return false;
    }
    text.remove_prefix(prefix.size());
    return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<char>(x - 'A' + 'a');
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<char>(y - 'A' + 'a');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

struct Magnitude
{
    bool negative = false;
    std::uint64_t value = 0;
};

// Integer style: white space, a sign, digits. Fails beyond 64 unsigned bits.
std::optional<Magnitude> ParseIntegerMagnitude(std::string_view text, const NumberSymbols& symbols)
{
    text = Trim(text);
    Magnitude m;
    if (EatPrefix(text, symbols.negativeSign)) {
        m.negative = true;
    } else {
        EatPrefix(text, symbols.positiveSign);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    for (char c : text) {
        if (!IsDigit(c)) {
            return std::nullopt;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, so the product cannot wrap. With 1844674407370955161 read so
        // far, a 5 gives the largest 64-bit value and passes; for a 6 the limit drops to
        // 1844674407370955160 and the parse fails.
        if (m.value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
            return std::nullopt;
        }
        m.value = m.value * 10 + digit;
    }
    return m;
}

// Rewrites culture float text into the C form "-123.45e-6"; none when it is not a number.
// Specials (NaN, infinities) come back as "nan", "inf", "-inf".
std::optional<std::string> NormaliseFloatText(std::string_view text, const NumberSymbols& symbols)
{
    text = Trim(text);
    // The symbols are matched whole and before any sign is taken off, since negativeInfinity may
    // itself begin with the negative sign.
    if (EqualsNoCase(text, symbols.nanSymbol)) {
        return std::string("nan");
    }
    if (EqualsNoCase(text, symbols.positiveInfinity)) {
        return std::string("inf");
    }
    if (EqualsNoCase(text, symbols.negativeInfinity)) {
        return std::string("-inf");
    }
    std::string out;
    out.reserve(text.size() + 4);
    if (EatPrefix(text, symbols.negativeSign)) {
        out.push_back('-');
    } else {
        EatPrefix(text, symbols.positiveSign);
    }
    // Counts integer and fraction digits together, so with "." as decimal separator "5." and ".5"
    // pass while a lone "." does not.
    int digits = 0;
    bool lastWasDigit = false;
    while (!text.empty()) {
        if (IsDigit(text.front())) {
            out.push_back(text.front());
            text.remove_prefix(1);
            ++digits;
            // A separator before the first digit ends the scan. With "," as group and "." as
            // decimal separator, "1,234.5" becomes "1234.5".
            lastWasDigit = true;
        } else if (lastWasDigit && EatPrefix(text, symbols.groupSeparator)) {
            // Group separators only between integer digits; they carry no value.
        } else {
            break;
        }
    }
    if (EatPrefix(text, symbols.decimalSeparator)) {
        out.push_back('.');
        while (!text.empty() && IsDigit(text.front())) {
            out.push_back(text.front());
            text.remove_prefix(1);
            ++digits;
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }
    if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        text.remove_prefix(1);
        out.push_back('e');
        // The exponent sign may be the culture's or plain ASCII, and the C form gets '-' either
        // way; a plus is dropped.
        if (EatPrefix(text, symbols.negativeSign) || EatPrefix(text, "-")) {
            out.push_back('-');
        } else if (!EatPrefix(text, symbols.positiveSign)) {
            EatPrefix(text, "+");
        }
        int expDigits = 0;
        while (!text.empty() && IsDigit(text.front())) {
            out.push_back(text.front());
            text.remove_prefix(1);
            ++expDigits;
        }
        if (expDigits == 0) {
            return std::nullopt;
        }
    }
    // Leftover characters reject the whole text, so "12px" is not read as 12.
    if (!text.empty()) {
        return std::nullopt;
    }
    return out;
}

locale_t CLocale()
{
    // Created once on first use and kept for the life of the process. strtof_l and strtod_l need
    // it to read '.' as the decimal point whatever setlocale has chosen.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// General format ("G") with the given significant digits, as the platform prints numbers.
template <typename T>
std::string FormatGeneral(T value, int precision, const NumberSymbols& symbols)
{
    if (std::isnan(value)) {
        return symbols.nanSymbol;
    }
    if (std::isinf(value)) {
        return value > 0 ? symbols.positiveInfinity : symbols.negativeInfinity;
    }
    if (value == 0) {
        return "0"; // negative zero prints as 0 too
    }
    char buf[64];
    // Scientific form gives one digit before the point and precision - 1 after it, so the value is
    // already rounded to the wanted digits. The exponent is read after that rounding: the double
    // 9999999.96 at 7 digits yields 1.000000e+07.
    const auto res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::scientific, precision - 1);
    std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    const bool negative = sci.front() == '-';
    if (negative) {
        sci.remove_prefix(1);
    }
    const auto ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos)) {
        if (c != '.') {
            digits.push_back(c);
        }
    }
    int exponent = 0;
    {
        std::string_view e = sci.substr(ePos + 1);
        const bool expNegative = e.front() == '-';
        // The sign is removed by hand because std::from_chars does not accept a leading plus.
        e.remove_prefix(1);
        std::from_chars(e.data(), e.data() + e.size(), exponent);
        if (expNegative) {
            exponent = -exponent;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    std::string out;
    if (negative) {
        out = symbols.negativeSign;
    }
    // Scientific layout is used from 10^precision up and below 0.0001. At 7 digits, 123456789 has
    // digits 1234568 and exponent 8, giving 1.234568E+08; 0.00001 gives 1E-05, with the exponent
    // padded to two digits.
    if (exponent >= precision || exponent < -4) {
        out.push_back(digits[0]);
        if (digits.size() > 1) {
            out.append(symbols.decimalSeparator);
            out.append(digits, 1);
        }
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        const int absExp = exponent < 0 ? -exponent : exponent;
        if (absExp < 10) {
            out.push_back('0');
        }
        out.append(std::to_string(absExp));
    } else if (exponent >= 0) {
        const auto intDigits = static_cast<std::size_t>(exponent) + 1;
        // 1500 has digits 15 and exponent 3, so two zeros fill the four integer places; 12.5 has
        // digits 125 and exponent 1, so the separator goes after the second digit.
        if (digits.size() <= intDigits) {
            out.append(digits);
            out.append(intDigits - digits.size(), '0');
        } else {
            out.append(digits, 0, intDigits);
            out.append(symbols.decimalSeparator);
            out.append(digits, intDigits);
        }
    } else {
        out.push_back('0');
        out.append(symbols.decimalSeparator);
        // For 0.05 the exponent is -2, which puts one zero between the separator and the 5.
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(digits);
    }
    return out;
}

} // namespace

// Seven digits hide the binary error of a float: 0.1f prints as 0.1, not 0.100000001.
std::string NumberText::FormatFloat(float value, const NumberSymbols& symbols)
{
    return FormatGeneral(value, 7, symbols);
}

std::string NumberText::FormatDouble(double value, const NumberSymbols& symbols)
{
    return FormatGeneral(value, 15, symbols);
}

std::string NumberText::FormatInt(std::int64_t value, const NumberSymbols& symbols)
{
    if (value >= 0) {
        return std::to_string(value);
    }
    // Magnitude through unsigned arithmetic so the most negative value stays defined.
    const std::uint64_t magnitude = 0 - static_cast<std::uint64_t>(value);
    return symbols.negativeSign + std::to_string(magnitude);
}

std::string NumberText::FormatUInt(std::uint64_t value)
{
    return std::to_string(value);
}

std::optional<std::int32_t> NumberText::ParseInt32(std::string_view text, const NumberSymbols& symbols)
{
    const auto m = ParseIntegerMagnitude(text, symbols);
    if (!m) {
        return std::nullopt;
    }
    if (m->negative) {
        // The negative side reaches one further: -2147483648 is valid, 2147483648 is not. The
        // negation runs in 64 bits because that magnitude does not fit in int32.
        if (m->value > 2147483648ULL) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(0 - static_cast<std::int64_t>(m->value));
    }
    if (m->value > 2147483647ULL) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(m->value);
}

std::optional<std::int64_t> NumberText::ParseInt64(std::string_view text, const NumberSymbols& symbols)
{
    const auto m = ParseIntegerMagnitude(text, symbols);
    if (!m) {
        return std::nullopt;
    }
    constexpr std::uint64_t maxPositive = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (m->negative) {
        if (m->value > maxPositive + 1) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(0 - m->value); // two's complement wrap is defined in C++20
    }
    if (m->value > maxPositive) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(m->value);
}

std::optional<std::uint64_t> NumberText::ParseUInt64(std::string_view text, const NumberSymbols& symbols)
{
    const auto m = ParseIntegerMagnitude(text, symbols);
    // "-0" is accepted as 0; a minus before any other value fails.
    if (!m || (m->negative && m->value != 0)) {
        return std::nullopt;
    }
    return m->value;
}

std::optional<float> NumberText::ParseFloat(std::string_view text, const NumberSymbols& symbols)
{
    const auto c = NormaliseFloatText(text, symbols);
    if (!c) {
        return std::nullopt;
    }
    if (*c == "nan") {
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (*c == "inf" || *c == "-inf") {
        return *c == "inf" ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    errno = 0;
    const float v = strtof_l(c->c_str(), nullptr, CLocale());
    // Named infinities have returned above, so an infinite result here means overflow: "1e39"
    // fails as a float but parses as a double.
    if (std::isinf(v)) {
        return std::nullopt; // beyond the float range
    }
    return v;
}

std::optional<double> NumberText::ParseDouble(std::string_view text, const NumberSymbols& symbols)
{
    const auto c = NormaliseFloatText(text, symbols);
    if (!c) {
        return std::nullopt;
    }
    if (*c == "nan") {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (*c == "inf" || *c == "-inf") {
        return *c == "inf" ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    }
    errno = 0;
    const double v = strtod_l(c->c_str(), nullptr, CLocale());
    // The same overflow test as in ParseFloat; "1e309" ends here.
    if (std::isinf(v)) {
        return std::nullopt;
    }
    return v;
}

std::optional<bool> NumberText::ParseBool(std::string_view text)
{
    text = Trim(text);
    if (EqualsNoCase(text, "true")) {
        return true;
    }
    if (EqualsNoCase(text, "false")) {
        return false;
    }
    return std::nullopt;
}

} // namespace fw
