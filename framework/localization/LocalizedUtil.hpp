#pragma once

#include "framework/localization/CompositeFormat.hpp"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace fw {

/// Text lookup and the small text helpers around the text tables.
class LocalizedUtil
{
public:
    /// Stands for a line break in table texts.
    static constexpr const char* NEWLINE_PLACEHOLDER = "$$$";

    static std::string T(const std::string& key) { return ToLocalized(key); }
    static std::string T(const std::string& key, const std::vector<FormatArg>& args) { return ToLocalized(key, args); }
    template <typename First, typename... Rest>
        requires(!std::is_same_v<std::remove_cvref_t<First>, std::vector<FormatArg>>)
    static std::string T(const std::string& key, First&& first, Rest&&... rest)
    {
        return ToLocalized(key, std::vector<FormatArg>{FormatArg(std::forward<First>(first)),
                                                       FormatArg(std::forward<Rest>(rest))...});
    }

    static std::string ToLocalized(const std::string& key);
    static std::string ToLocalized(const std::string& key, const std::vector<FormatArg>& args);

    /// "\r\n", then lone "\r", then lone "\n" become "$$$".
    [[nodiscard]] static std::string ReplaceNewLine(std::string_view text);
    /// "$$$" becomes "\r\n".
    [[nodiscard]] static std::string RecoverNewLine(std::string_view text);

    /// Holds a character of U+4E00..U+9FA5.
    [[nodiscard]] static bool ContainChinese(std::string_view text);
    /// Holds such a character or an ASCII letter.
    [[nodiscard]] static bool ContainChineseOrEnglish(std::string_view text);
};

} // namespace fw
