/*
 * Turns the JSON form of a patch list into a PatchIndex and back, and looks entries up by name.
 * FromJson checks every entry or returns none, so code holding a parsed index can join its names
 * to a folder without testing them again. What ToJson writes from such an index reads back through
 * FromJson.
 */
#include "services/update/PatchIndex.hpp"

#include "common/patch/PatchRules.hpp"
#include "framework/json/Json.hpp"

namespace game {

bool PatchIndex::IsSafeName(std::string_view name) { return patch::IsSafeName(name); }

std::optional<PatchIndex> PatchIndex::FromJson(const fw::JObjectPtr& json, std::string& error)
{
    if (!json) {
        error = "the patch index is not an object";
        return std::nullopt;
    }
    PatchIndex index;
    const fw::JTokenPtr version = json->Item("PatchVersion");
    if (!version->IsNumber()) {
        error = "\"PatchVersion\" is not a number";
        return std::nullopt;
    }
    index.PatchVersion = version->OptInt(0);
    index.Notice = json->Item("Notice")->OptString("");
    const fw::JTokenPtr patches = json->Item("Patches");
    // A missing or null list is valid: {"PatchVersion": 3} gives version 3 with no patches. Any
    // other kind that is not a list is an error.
    if (patches->IsNone() || patches->IsNull()) {
        return index;
    }
    fw::JArrayPtr list = patches->GetArray();
    if (!list) {
        error = "\"Patches\" is not a list";
        return std::nullopt;
    }
    for (int i = 0; i < list->Count(); ++i) {
        fw::JObjectPtr item = list->Item(i)->GetObject();
        // One bad entry refuses the whole index; the position in the message counts from 0.
        if (!item) {
            error = "patch " + std::to_string(i) + " is not an object";
            return std::nullopt;
        }
        PatchEntry entry;
        entry.Name = item->Item("Name")->OptString("");
        entry.MD5 = item->Item("MD5")->OptString("");
        entry.URL = item->Item("URL")->OptString("");
        const fw::JTokenPtr size = item->Item("Size");
        // A missing size, or one given as text such as "100", becomes -1 and is refused below; 0
        // passes.
        entry.Size = size->IsNumber() ? size->OptLong(-1) : -1;
        if (!IsSafeName(entry.Name)) {
            error = "patch " + std::to_string(i) + " has a name that is not a plain file name";
            return std::nullopt;
        }
        if (!patch::IsDigest(entry.MD5)) {
            error = "patch " + entry.Name + " has no MD5 digest";
            return std::nullopt;
        }
        if (entry.Size < 0) {
            error = "patch " + entry.Name + " has no size";
            return std::nullopt;
        }
        // Searches the entries accepted so far. Two entries with one name would claim the same
        // file in the patch folder.
        if (index.Find(entry.Name)) {
            error = "patch " + entry.Name + " is listed twice";
            return std::nullopt;
        }
        index.Patches.push_back(std::move(entry));
    }
    return index;
}

fw::JObjectPtr PatchIndex::ToJson() const
{
    auto json = fw::JObject::New();
    json->Add("PatchVersion", PatchVersion);
    json->Add("Notice", Notice);
    auto list = fw::JArray::New();
    for (const PatchEntry& entry : Patches) {
        auto item = fw::JObject::New();
        item->Add("Name", entry.Name);
        item->Add("MD5", entry.MD5);
        item->Add("Size", entry.Size);
        // The address is stored too, so files can be fetched again from the installed index alone.
        item->Add("URL", entry.URL);
        list->Add(item);
    }
    json->Add("Patches", list);
    return json;
}

std::int64_t PatchIndex::TotalSize() const
{
    std::int64_t total = 0;
    for (const PatchEntry& entry : Patches) {
        total += entry.Size;
    }
    return total;
}

// The pointer refers into `Patches` and is valid only until that list changes; null when no name
// matches exactly.
const PatchEntry* PatchIndex::Find(std::string_view name) const
{
    for (const PatchEntry& entry : Patches) {
        if (entry.Name == name) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace game
