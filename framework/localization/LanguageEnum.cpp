/*
 * Converts languages to text and back through one table, kNames, which also supplies the list of
 * all values. A listed value survives the trip through ToString and ParseLanguageEnum; the number
 * text that ToString gives for an unlisted value is refused when parsed.
 */
#include "framework/localization/LanguageEnum.hpp"

#include <array>
#include <charconv>
#include <utility>

namespace fw {
namespace {

// A new enumerator needs a row here, in declaration order, and a larger array size; without a row
// its name would not parse. Localization also builds folder prefixes from these names.
constexpr std::array<std::pair<LanguageEnum, std::string_view>, 14> kNames{{
    {LanguageEnum::unkonwn, "unkonwn"},
    {LanguageEnum::zh, "zh"},
    {LanguageEnum::zht, "zht"},
    {LanguageEnum::en, "en"},
    {LanguageEnum::fr, "fr"},
    {LanguageEnum::vi, "vi"},
    {LanguageEnum::jp, "jp"},
    {LanguageEnum::kr, "kr"},
    {LanguageEnum::de, "de"},
    {LanguageEnum::ru, "ru"},
    {LanguageEnum::pt, "pt"},
    {LanguageEnum::es, "es"},
    {LanguageEnum::it, "it"},
    {LanguageEnum::nl, "nl"},
}};

constexpr std::array<LanguageEnum, 14> kValues = [] {
    std::array<LanguageEnum, 14> values{};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        values[i] = kNames[i].first;
    }
    return values;
}();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

} // namespace

std::string ToString(LanguageEnum language)
{
    for (const auto& [value, name] : kNames) {
        if (value == language) {
            return std::string(name);
        }
    }
    return std::to_string(static_cast<int>(language));
}

std::optional<LanguageEnum> ParseLanguageEnum(std::string_view text)
{
    // A UTF-8 byte order mark goes first, since it would hide any white space behind it from the
    // trimming.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    for (const auto& [value, name] : kNames) {
        if (name == text) {
            return value;
        }
    }
    int number = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // std::from_chars accepts a minus sign but no plus, so the plus is skipped: "+1001" gives zht.
    if (!text.empty() && text.front() == '+') {
        ++begin;
    }
    auto [ptr, ec] = std::from_chars(begin, end, number);
    // The whole text must be a number: "1000x" stops early and fails, and "1002" parses but
    // matches no row.
    if (begin != end && ec == std::errc() && ptr == end) {
        for (const auto& [value, name] : kNames) {
            if (static_cast<int>(value) == number) {
                return value;
            }
        }
    }
    return std::nullopt;
}

// The span stays valid because kValues has static storage.
std::span<const LanguageEnum> AllLanguages() { return kValues; }

} // namespace fw
