#pragma once

#include "framework/localization/CompositeFormat.hpp"

#include <string>
#include <unordered_map>
#include <vector>

namespace fw {

/// The one map from text key to text that every loaded text table fills.
class LocalizedDict
{
public:
    /// The shared instance, made on first use.
    static LocalizedDict& Ins();

    std::unordered_map<std::string, std::string> Dict;

    /// Adds the table at `path` (a JSON object of strings) through the
    /// language-aware loader. A key seen before is replaced, with an error line.
    /// False (and an error line) when the table is missing or not such an object;
    /// members read before the fault stay.
    static bool Load(const std::string& path);
    static void UnLoad();
    /// The text of `key`, formatted with `args` when there are any, with "$$$"
    /// as line breaks; the key itself (and an error line) when there is no text.
    static std::string Localized(const std::string& key, const std::vector<FormatArg>& args = {});
};

} // namespace fw
