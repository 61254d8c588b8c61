#pragma once

#include "framework/localization/LanguageEnum.hpp"

#include <functional>
#include <optional>
#include <string>

namespace fw {

/// The process-wide interface language: it picks the resource folder tried
/// first, the culture numbers and dates are formatted with, and the texts.
class Localization
{
public:
    using LanguageChange = std::function<void(LanguageEnum old, LanguageEnum newer)>;

    [[nodiscard]] static LanguageEnum Language();
    /// Logs, stores, sets the culture (and the resource folder prefix), then
    /// raises OnLanguageChanged, also when the value did not change.
    static void SetLanguage(LanguageEnum value);
    static void Init(LanguageEnum lang) { SetLanguage(lang); }

    /// The language the device suggests: "language.txt" among the packaged raw
    /// files when it holds a language name, else the system language.
    [[nodiscard]] static LanguageEnum SystemLang();
    /// The mapping of a system language tag ("zh-CN", "zh-Hant", "en-GB", "fr").
    [[nodiscard]] static LanguageEnum FromSystemLanguage(const std::string& tag);

    /// The folder prefix of a language ("fr/"); empty for unkonwn.
    [[nodiscard]] static std::string LanguagePath(LanguageEnum language);
    /// The culture of a language ("fr-FR"); none for unkonwn.
    [[nodiscard]] static std::optional<std::string> CultureInfos(LanguageEnum language);

    [[nodiscard]] static std::string CurrentPath();
    [[nodiscard]] static std::string ConvertAssetPath(const std::string& path);

    /// OnLanguageChanged: subscribe with a function; the id unsubscribes.
    static int AddLanguageChanged(LanguageChange handler);
    static void RemoveLanguageChanged(int id);

    /// Back to unkonwn, en-US and no subscribers, without logging (tests).
    static void Reset();
};

} // namespace fw
