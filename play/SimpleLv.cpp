/*
 * Turns JSON into puzzle sets and catalogue counts; a null set object throws, while a missing
 * count record is logged and leaves the defaults.
 */
#include "play/SimpleLv.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "framework/json/Json.hpp"

namespace game {

LvSet LvSet::FromJson(const fw::JObjectPtr& json)
{
    if (!json) {
        throw fw::JsonException("Input doesn't evaluate to proper JSON text");
    }
    LvSet out;
    for (const auto& entry : *(*json)["set"]->AsArray()) {
        out.set.push_back({(*entry)["ques"]->AsString(), (*entry)["answer"]->AsString()});
    }
    return out;
}

LvIndex LvIndex::Load()
{
    LvIndex index;
    auto asset = std::dynamic_pointer_cast<engine::TextAsset>(engine::Resources::Load("LvIndex", engine::AssetType::Text));
    if (!asset) {
        engine::Log::Error("LvIndex: the catalogue record is missing");
        return index;
    }
    auto json = fw::JObject::OptParse(asset->text());
    for (const auto& field : LvIndex::kFields) {
        // The member's present value is passed in as the fallback, so a field absent from the
        // record writes back the default it already had.
        index.*field.member = (*json)[field.name]->OptInt(index.*field.member);
    }
    return index;
}

} // namespace game
