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
    index.DailyStartYear = (*json)["DailyStartYear"]->OptInt(index.DailyStartYear);
    index.DailyStartMonth = (*json)["DailyStartMonth"]->OptInt(index.DailyStartMonth);
    index.TotalMonth = (*json)["TotalMonth"]->OptInt(index.TotalMonth);
    index.EasyCount = (*json)["EasyCount"]->OptInt(index.EasyCount);
    index.MedCount = (*json)["MedCount"]->OptInt(index.MedCount);
    index.HardCount = (*json)["HardCount"]->OptInt(index.HardCount);
    index.ExpertCount = (*json)["ExpertCount"]->OptInt(index.ExpertCount);
    index.CountPerSet = (*json)["CountPerSet"]->OptInt(index.CountPerSet);
    return index;
}

} // namespace game
