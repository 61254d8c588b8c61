/*
 * Keeps the interface language of the current runtime and passes it on to the culture, the JSON
 * number symbols and the resource folder. SetLanguage stores the value, applies it through
 * ApplyCulture and then calls the subscribers, so they already find everything switched. The state
 * belongs to the runtime while the settings it drives belong to the process, which is why its
 * destructor has to undo them. SystemLang only suggests a language; it takes effect once passed to
 * SetLanguage.
 */
#include "framework/localization/Localization.hpp"
#include "engine/core/Runtime.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "framework/json/JsonCulture.hpp"
#include "framework/localization/Culture.hpp"
#include "framework/resources/LResources.hpp"
#include "framework/resources/UResources.hpp"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace fw {
namespace {

void ApplyCulture(LanguageEnum value);

// Per runtime. The language also sets the process's culture, number symbols and resource
// folder; the runtime's end puts them back, so the next runtime starts with none.
struct State
{
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State()
    {
        // Calls ApplyCulture directly because it does not touch S(), whose state is being
        // destroyed here, and because no subscriber should run at this point.
        if (language != LanguageEnum::unkonwn) {
            ApplyCulture(LanguageEnum::unkonwn);
        }
    }

    LanguageEnum language = LanguageEnum::unkonwn;
    std::vector<std::pair<int, Localization::LanguageChange>> handlers;
    // Ids are not reused, even after Reset, so an old id cannot remove a newer subscription.
    int nextId = 1;
};

// Looked up on each call instead of cached, as the current runtime can change.
State& S() { return engine::Runtime::Current().Get<State>(); }

void ApplyCulture(LanguageEnum value)
{
    // unkonwn has no culture of its own and formats as en-US.
    const std::string culture = Localization::CultureInfos(value).value_or("en-US");
    Culture::SetCurrent(culture);
    // The culture must already be switched here, because the symbols are read from
    // Culture::Current().
    if (culture == "en-US") {
        JsonCulture::Reset();
    } else {
        JsonCulture::SetCurrent(Culture::Current().Symbols());
    }
    LResources::SetCurrentPath(Localization::LanguagePath(value));
}

std::string Lower(std::string text)
{
    // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes; hence the unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

LanguageEnum Localization::Language() { return S().language; }

void Localization::SetLanguage(LanguageEnum value)
{
    engine::Log::Info("设置语言:" + ToString(value));
    const LanguageEnum old = S().language;
    // Stored before the handlers run, so Language() gives them the new value; the old one was
    // saved above for the notification.
    S().language = value;
    ApplyCulture(value);
    // Copy: a handler may subscribe or unsubscribe.
    auto handlers = S().handlers;
    // The loop walks a snapshot: a handler added meanwhile waits for the next change, and one
    // removed meanwhile is still called this time.
    for (auto& [id, handler] : handlers) {
        // Calling an empty std::function would throw.
        if (handler) {
            handler(old, value);
        }
    }
}

std::string Localization::LanguagePath(LanguageEnum language)
{
    if (language == LanguageEnum::unkonwn) {
        return {};
    }
    return ToString(language) + "/";
}

std::optional<std::string> Localization::CultureInfos(LanguageEnum language)
{
    switch (language) {
    case LanguageEnum::zh: return "zh-CN";
    case LanguageEnum::zht: return "zh-TW";
    case LanguageEnum::en: return "en-US";
    case LanguageEnum::fr: return "fr-FR";
    case LanguageEnum::vi: return "vi-VN";
    case LanguageEnum::jp: return "ja-JP";
    case LanguageEnum::kr: return "ko-KR";
    case LanguageEnum::de: return "de-DE";
    case LanguageEnum::ru: return "ru-RU";
    case LanguageEnum::pt: return "pt-PT";
    case LanguageEnum::es: return "es-ES";
    case LanguageEnum::it: return "it-IT";
    case LanguageEnum::nl: return "nl-NL";
    // There is no default label, so compilers that check switches can point out a missing
    // enumerator. Values outside the enum also end at nullopt.
    case LanguageEnum::unkonwn: break;
    }
    return std::nullopt;
}

std::string Localization::CurrentPath() { return LanguagePath(S().language); }

std::string Localization::ConvertAssetPath(const std::string& path) { return CurrentPath() + path; }

LanguageEnum Localization::FromSystemLanguage(const std::string& tag)
{
    // "zh-Hant-HK" becomes "zh-hant-hk": primary is "zh", the rest "-hant-hk" contains "hant", and
    // the result is zht. "zh-CN" leaves "-cn", matches no mark and gives zh. A tag without a
    // separator is its own primary part.
    const std::string lower = Lower(tag);
    const std::string primary = lower.substr(0, lower.find_first_of("-_"));
    if (primary == "zh") {
        // Traditional script, or a region that writes it.
        const std::string rest = lower.substr(primary.size());
        for (const char* mark : {"hant", "-tw", "_tw", "-hk", "_hk", "-mo", "_mo"}) {
            if (rest.find(mark) != std::string::npos) {
                return LanguageEnum::zht;
            }
        }
        return LanguageEnum::zh;
    }
    // Tags use "ja" and "ko" where the enum says jp and kr, so ParseLanguageEnum cannot do this
    // mapping.
    static const std::pair<const char*, LanguageEnum> kMap[] = {
        {"en", LanguageEnum::en}, {"fr", LanguageEnum::fr}, {"vi", LanguageEnum::vi}, {"ja", LanguageEnum::jp},
        {"ko", LanguageEnum::kr}, {"de", LanguageEnum::de}, {"ru", LanguageEnum::ru}, {"pt", LanguageEnum::pt},
        {"es", LanguageEnum::es}, {"it", LanguageEnum::it}, {"nl", LanguageEnum::nl},
    };
    for (const auto& [code, language] : kMap) {
        if (primary == code) {
            return language;
        }
    }
    return LanguageEnum::unkonwn;
}

LanguageEnum Localization::SystemLang()
{
    auto fetch = UResources::LoadStreamingAsset("language.txt");
    // A load error counts as having no override and leads on to the device language.
    if (fetch->error().empty()) {
        const std::string text = fetch->text();
        // The parser drops a byte order mark and surrounding white space, so a trailing newline in
        // the file does no harm. A listed number such as "2000" works as well.
        if (auto language = ParseLanguageEnum(text)) {
            engine::Log::Info("使用StreamingAsset中的语言:" + text + " => " + ToString(*language));
            return *language;
        }
        // A broken override must not stop the start-up: say so and use the device.
        engine::Log::Error("language.txt does not hold a language name: \"" + text + "\"");
    }
    const std::string& device = engine::Application::SystemLanguage();
    const LanguageEnum result = FromSystemLanguage(device);
    engine::Log::Info("没有找到StreamingAsset中的语言,使用系统语言:" + device + " => " + ToString(result));
    return result;
}

int Localization::AddLanguageChanged(LanguageChange handler)
{
    int id = S().nextId++;
    S().handlers.emplace_back(id, std::move(handler));
    return id;
}

void Localization::RemoveLanguageChanged(int id)
{
    // An unknown or already removed id matches nothing and is ignored.
    std::erase_if(S().handlers, [id](const auto& entry) { return entry.first == id; });
}

void Localization::Reset()
{
    // Going through ApplyCulture instead of SetLanguage avoids the log line. Unlike the
    // destructor, this applies the defaults even if the language is already unkonwn.
    S().language = LanguageEnum::unkonwn;
    S().handlers.clear();
    ApplyCulture(LanguageEnum::unkonwn);
}

} // namespace fw
