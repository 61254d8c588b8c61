/*
 * Keeps one in-memory dictionary of interface texts per runtime and answers lookups from it. Load
 * merges a JSON table into whatever is already there, so tables add up until UnLoad empties the
 * map. Localized then finds a key, formats the text when arguments are given and turns line break
 * marks into real breaks last.
 */
#include "framework/localization/LocalizedDict.hpp"
#include "engine/core/Runtime.hpp"

#include "engine/core/Log.hpp"
#include "framework/json/JObject.hpp"
#include "framework/json/JsonException.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "framework/resources/LResources.hpp"

namespace fw {

LocalizedDict& LocalizedDict::Ins() { return engine::Runtime::Current().Get<LocalizedDict>(); }

bool LocalizedDict::Load(const std::string& path)
{
    auto asset = std::dynamic_pointer_cast<engine::TextAsset>(LResources::Load(path, engine::AssetType::Text));
    if (!asset) {
        engine::Log::Error("没有找到当前语言对应的资源" + path);
        return false;
    }
    auto& dict = Ins().Dict;
    try {
        JObjectPtr table = JObject::Parse(asset->text());
        if (!table) {
            // Thrown so that a null result ends in the same catch, with the same log line, as a
            // parse error.
            throw JsonException("Input doesn't evaluate to proper JSON text");
        }
        for (const auto& member : *table) {
            std::string text = member.Value->AsString();
            // try_emplace copies text, so it is still whole when the key exists and can be moved
            // over the old value below.
            auto [it, added] = dict.try_emplace(member.Name, text);
            if (!added) {
                engine::Log::Error("发现重复的key" + member.Name + ",将替换该key对应的值");
                it->second = std::move(text);
            }
        }
    } catch (const JsonException& e) {
        engine::Log::Error("LocalizedDict: text table \"" + path + "\" is not a JSON object of strings: " + e.what());
        return false;
    }
    return true;
}

void LocalizedDict::UnLoad() { Ins().Dict.clear(); }

std::string LocalizedDict::Localized(const std::string& key, const std::vector<FormatArg>& args)
{
    std::string text;
    const auto& dict = Ins().Dict;
    if (auto it = dict.find(key); it != dict.end()) {
        text = it->second;
        if (!args.empty()) {
            try {
                text = CompositeFormat::Format(text, args);
            } catch (const FormatException& e) {
                // A bad table text shows unformatted rather than ending the screen.
                engine::Log::Error("LocalizedDict: cannot format the text of " + key + ": " + e.what());
            }
        }
    }
    // A missing key, an empty table text and an empty formatted result all end here and show the
    // key.
    if (text.empty()) {
        engine::Log::Error("没有找到相应的本地化字符串:" + key);
        return key;
    }
    // Runs after formatting, so a "$$$" that arrives inside an argument becomes a line break too.
    return LocalizedUtil::RecoverNewLine(text);
}

} // namespace fw
