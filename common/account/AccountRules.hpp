#pragma once

#include <string>
#include <string_view>

namespace account {

/// 6 to 16 letters, digits or underscores.
[[nodiscard]] bool IsValidUsername(std::string_view name);
/// Letters, digits and + = - _ . , < > ?, 6 to 16 of them.
[[nodiscard]] bool IsValidPassword(std::string_view password);
/// 2 to 20 CJK ideographs or middle dots (names of several parts are written with "·").
[[nodiscard]] bool IsValidCardName(std::string_view name);
/// An 18-digit (the last may be X or x) or 15-digit resident identity number with a plausible date.
[[nodiscard]] bool IsValidCardId(std::string_view id);
/// The check letter in one case, so that equal numbers compare (and hash) equal.
[[nodiscard]] std::string NormalisedCardId(std::string id);

} // namespace account
