/*
 * Turns dates and numbers into culture-specific text with ICU and holds the process's current
 * culture. The constructor works out the date patterns and number symbols once and keeps them,
 * while the formatting methods build a fresh ICU formatter from the stored name on each call. ICU
 * reports trouble through a status code, so each step checks it and falls back to a plain pattern,
 * std::to_string or an empty text. Text coming back from ICU passes through ToUtf8, which keeps
 * the space replacement in one place.
 */
#include "framework/localization/Culture.hpp"

#include "engine/core/Log.hpp"

#include <memory>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace fw {
namespace {

std::string ToUtf8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    // U+202F NARROW NO-BREAK SPACE -> U+00A0 NO-BREAK SPACE.
    const std::string narrow = "\xE2\x80\xAF";
    const std::string wide = "\xC2\xA0";
    // The search resumes behind the inserted bytes. With U+202F in "1 234" the text has 7 bytes;
    // the match at 1 leaves 6 bytes and the search goes on from 3.
    for (auto pos = out.find(narrow); pos != std::string::npos; pos = out.find(narrow, pos + wide.size())) {
        out.replace(pos, narrow.size(), wide);
    }
    return out;
}

// Falls back to US English for a malformed tag. The formatting methods resolve the name again, so
// the warning can repeat, and Name() still returns the name that was asked for.
icu::Locale LocaleOf(const std::string& name)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(name, status);
    if (U_FAILURE(status)) {
        engine::Log::Warning("Culture: unknown culture \"" + name + "\", using en-US");
        return icu::Locale::getUS();
    }
    return locale;
}

// The skeleton only names the wanted fields; ICU chooses their order and the literals between them
// for the locale. The fallback is already a finished pattern.
std::string BestPattern(const icu::Locale& locale, const char* skeleton, const char* fallback)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status) || !generator) {
        return fallback;
    }
    icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(skeleton), status);
    if (U_FAILURE(status)) {
        return fallback;
    }
    return ToUtf8(pattern);
}

std::string Symbol(const icu::DecimalFormatSymbols& symbols, icu::DecimalFormatSymbols::ENumberFormatSymbol which)
{
    return ToUtf8(symbols.getSymbol(which));
}

} // namespace

Culture::Culture(std::string name)
    : name_(std::move(name))
{
    const icu::Locale locale = LocaleOf(name_);
    monthDay_ = BestPattern(locale, "MMMMd", "MMMM d");
    yearMonth_ = BestPattern(locale, "yMMMM", "MMMM y");
    UErrorCode status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(locale, status);
    // On failure symbols_ keeps the values NumberSymbols starts with.
    if (U_SUCCESS(status)) {
        symbols_.decimalSeparator = Symbol(symbols, icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
        symbols_.groupSeparator = Symbol(symbols, icu::DecimalFormatSymbols::kGroupingSeparatorSymbol);
        symbols_.negativeSign = Symbol(symbols, icu::DecimalFormatSymbols::kMinusSignSymbol);
        symbols_.positiveSign = Symbol(symbols, icu::DecimalFormatSymbols::kPlusSignSymbol);
    }
}

namespace {
// Built on first use, so no ICU call runs during static initialization.
std::unique_ptr<Culture>& CurrentCulture()
{
    static std::unique_ptr<Culture> current = std::make_unique<Culture>("en-US");
    return current;
}
} // namespace

const Culture& Culture::Current() { return *CurrentCulture(); }

void Culture::SetCurrent(const std::string& name)
{
    // Setting the same name keeps the object. A different name destroys the old one, so a
    // reference from Current() must not be held across this call.
    if (CurrentCulture()->Name() != name) {
        CurrentCulture() = std::make_unique<Culture>(name);
    }
}

std::string Culture::FormatDate(const std::string& pattern, int year, int month, int day) const
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = LocaleOf(name_);
    icu::SimpleDateFormat format(icu::UnicodeString::fromUTF8(pattern), locale, status);
    if (U_FAILURE(status)) {
        return {};
    }
    // A calendar date: computed and printed in GMT so no zone shift can change the day.
    const icu::TimeZone* gmt = icu::TimeZone::getGMT();
    icu::GregorianCalendar calendar(*gmt, locale, status);
    if (U_FAILURE(status)) {
        return {};
    }
    // A new calendar holds the present moment; clearing it drops leftovers such as the
    // milliseconds.
    calendar.clear();
    // ICU counts months from 0, so March (3) is passed as 2. The calendar is lenient by default:
    // April 31 becomes May 1 instead of failing.
    calendar.set(year, month - 1, day, 12, 0, 0);
    UDate date = calendar.getTime(status);
    if (U_FAILURE(status)) {
        return {};
    }
    // The formatter starts in the default time zone, where noon GMT is already the next day at
    // UTC+12 and beyond.
    format.setTimeZone(*gmt);
    icu::UnicodeString out;
    format.format(date, out);
    return ToUtf8(out);
}

std::string Culture::FormatMonthDay(int year, int month, int day) const
{
    return FormatDate(monthDay_, year, month, day);
}

std::string Culture::FormatWeekdayLetter(int year, int month, int day) const
{
    return FormatDate("ccccc", year, month, day);
}

// The pattern prints no day, so day 1 serves, as it exists in every month.
std::string Culture::FormatYearMonth(int year, int month) const { return FormatDate(yearMonth_, year, month, 1); }

std::string Culture::FormatNumber(double value, int decimals) const
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(LocaleOf(name_), status));
    if (U_FAILURE(status) || !format) {
        // This fallback ignores decimals and grouping: 1234.5 becomes "1234.500000".
        return std::to_string(value);
    }
    format->setGroupingUsed(true);
    // Equal minimum and maximum give a fixed count by padding or rounding. With 2 decimals in
    // en-US, 1234.5 gives "1,234.50" and 0.125 gives "0.13", where half-even rounding would give
    // "0.12".
    format->setMinimumFractionDigits(decimals);
    format->setMaximumFractionDigits(decimals);
    // Ties away from zero, as the interface's number texts always did.
    format->setRoundingMode(icu::NumberFormat::kRoundHalfUp);
    icu::UnicodeString out;
    format->format(value, out);
    return ToUtf8(out);
}

std::string Culture::FormatInteger(std::int64_t value) const
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(LocaleOf(name_), status));
    if (U_FAILURE(status) || !format) {
        return std::to_string(value);
    }
    format->setGroupingUsed(true);
    format->setMaximumFractionDigits(0);
    icu::UnicodeString out;
    // The 64-bit overload keeps every digit; a double would lose some above 2^53.
    format->format(static_cast<int64_t>(value), out);
    return ToUtf8(out);
}

} // namespace fw
