#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fw {

/// The interface languages. Persisted by name; the numbers index the language tables.
enum class LanguageEnum
{
    unkonwn = 0,
    zh = 1000,
    zht = 1001,
    en = 2000,
    fr = 3000,
    vi = 4000,
    jp = 5000,
    kr = 6000,
    de = 7000,
    ru = 8000,
    pt = 9000,
    es = 10000,
    it = 20000,
    nl = 30000,
};

/// The value's name ("zht"); the number as text for a value outside the list.
[[nodiscard]] std::string ToString(LanguageEnum language);
/// A value from its name (case-sensitive) or its number as text; surrounding
/// white space is ignored. nullopt for anything else.
[[nodiscard]] std::optional<LanguageEnum> ParseLanguageEnum(std::string_view text);
/// Every value, in declaration order.
[[nodiscard]] std::span<const LanguageEnum> AllLanguages();

} // namespace fw
