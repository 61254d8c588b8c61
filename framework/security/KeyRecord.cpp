/*
 * Turns a named text resource into a key and an iv. The text is looked up, parsed as JSON, and its
 * two members are taken out; a step that finds nothing usable throws a SecurityException that
 * names the record but quotes none of its text. Nothing is kept between calls.
 */
#include "framework/security/KeyRecord.hpp"

#include "engine/core/Resources.hpp"
#include "framework/json/JObject.hpp"
#include "framework/security/SecurityException.hpp"

#include <memory>
#include <optional>

namespace fw {
namespace {

// The record's text from the built-in resources, or nothing when there is none.
std::optional<std::string> ReadRecordText(std::string_view resourceName)
{
    // The cast gives null for an asset of another type as well, so that counts as missing too.
    const auto asset = std::dynamic_pointer_cast<engine::TextAsset>(
        engine::Resources::Load(resourceName, engine::AssetType::Text));
    if (!asset) {
        return std::nullopt;
    }
    return asset->text();
}

std::string TextMember(const JObject& record, std::string_view resourceName, std::string_view member)
{
    auto value = record.Item(member);
    // An empty string passes; only an absent or non-text member is refused.
    if (!value || !value->IsString()) {
        throw SecurityException(
            "key record \"" + std::string(resourceName) + "\" has no text member \"" + std::string(member) + "\"");
    }
    return value->AsString();
}

} // namespace

KeyRecord KeyRecord::Load(std::string_view resourceName)
{
    const auto text = ReadRecordText(resourceName);
    if (!text) {
        throw SecurityException("key record \"" + std::string(resourceName) + "\" is missing");
    }
    JObjectPtr record;
    try {
        record = JObject::Parse(*text);
    } catch (const std::exception&) {
        // The parser's message may quote the text, which holds the key: keep it out.
        record = nullptr;
    }
    // A parse error caught above and a null result from the parser meet here and give the same
    // message.
    if (!record) {
        throw SecurityException("key record \"" + std::string(resourceName) + "\" is not a JSON object");
    }
    // Braces evaluate from left to right, so a record lacking both members is reported for "key".
    return {TextMember(*record, resourceName, "key"), TextMember(*record, resourceName, "iv")};
}

} // namespace fw
