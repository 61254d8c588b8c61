/*
 * Moves the entries of a preferences store into a JSON document and back. Read turns stored values
 * into text and decrypts the encrypted ones, ToText wraps the entries with a checksum, FromText
 * checks such a document and rebuilds the entries, and Write puts them into a store, encrypting
 * again where needed. Between Read and Write, the value of an encrypted entry is therefore plain
 * text. Both directions must agree on kind names, number format and the text the checksum is taken
 * over.
 */
#include "framework/security/StoreArchive.hpp"

#include "engine/prefs/Prefs.hpp"
#include "framework/json/Json.hpp"
#include "framework/json/NumberText.hpp"
#include "framework/security/AESUtil.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "framework/security/SecurityException.hpp"

#include <algorithm>
#include <array>
#include <exception>
#include <map>
#include <memory>
#include <openssl/evp.h>
#include <set>

namespace fw {
namespace {

// Used for both writing and reading, so the names cannot drift apart. A new kind needs a row here,
// or it would be written as "string" and come back as the wrong kind.
constexpr std::pair<StoreEntry::Kind, std::string_view> kKindNames[] = {
    {StoreEntry::Kind::Int, "int"},
    {StoreEntry::Kind::Float, "float"},
    {StoreEntry::Kind::String, "string"},
    {StoreEntry::Kind::Encrypted, "encrypted"},
};

std::string_view KindName(StoreEntry::Kind kind)
{
    for (const auto& [k, name] : kKindNames) {
        if (k == kind) {
            return name;
        }
    }
    return "string";
}

std::optional<StoreEntry::Kind> KindOf(std::string_view name)
{
    for (const auto& [k, n] : kKindNames) {
        if (n == name) {
            return k;
        }
    }
    return std::nullopt;
}

// Read uses this form to choose which strings to decrypt, and FromText uses it to keep encrypted
// and plain names apart.
bool LooksLikeDigest(std::string_view name)
{
    return name.size() == 32
        && std::ranges::all_of(name, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Values are written as JSON text even for numbers, so the JSON number format plays no part in
// them. The "key" member is left out when the key is unknown.
JArrayPtr EntriesJson(const std::vector<StoreEntry>& entries)
{
    auto list = JArray::New();
    for (const StoreEntry& e : entries) {
        auto o = JObject::New();
        o->Set("name", e.name);
        if (e.key) {
            o->Set("key", *e.key);
        }
        o->Set("kind", std::string(KindName(e.kind)));
        o->Set("value", e.value);
        list->Add(o);
    }
    return list;
}

// The index counts from 0 but the message from 1, so index 0 is reported as entry 1.
std::string RequireString(const JObjectPtr& o, const char* member, int index)
{
    auto item = o->Item(member);
    if (!item || !item->IsString()) {
        throw ArchiveError("entry " + std::to_string(index + 1) + " has no " + member);
    }
    return item->AsString();
}

} // namespace

std::string StoreArchive::Sha256(std::string_view text)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
        throw SecurityException("SHA-256 is not available from OpenSSL");
    }
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(Digits[digest[i] >> 4]);
        hex.push_back(Digits[digest[i] & 0x0F]);
    }
    return hex;
}

// Excluded entries are dropped without a trace, while those that fail to decrypt are listed by
// name in `unreadable`, so the caller can tell the two apart.
StoreArchive::Snapshot StoreArchive::Read(const engine::Prefs& store, const std::vector<std::string>& knownKeys,
                                          const std::vector<std::string>& excludedKeys)
{
    std::map<std::string, std::string> keyOf;
    for (const auto& key : knownKeys) {
        keyOf.emplace(PlayerPrefsAES::EntryName(key), key);
    }
    std::set<std::string> excluded;
    for (const auto& key : excludedKeys) {
        excluded.insert(key);
        // Both forms are excluded, so the key is skipped whether it is stored under its own name
        // or under its digest.
        excluded.insert(PlayerPrefsAES::EntryName(key));
    }
    Snapshot snapshot;
    for (const std::string& name : store.Keys()) {
        if (excluded.contains(name)) {
            continue;
        }
        StoreEntry entry;
        entry.name = name;
        switch (store.TypeOf(name).value_or(engine::PrefsType::String)) {
        case engine::PrefsType::Int:
            entry.kind = StoreEntry::Kind::Int;
            entry.value = NumberText::FormatInt(store.GetInt(name));
            break;
        case engine::PrefsType::Float:
            entry.kind = StoreEntry::Kind::Float;
            // Formatted without the current number culture, unlike the floats of PlayerPrefsAES.
            // FromText and Write parse without it too, so a document does not depend on the
            // culture set when it was made.
            entry.value = NumberText::FormatFloat(store.GetFloat(name));
            break;
        case engine::PrefsType::String:
            entry.value = store.GetString(name);
            if (LooksLikeDigest(name)) {
                entry.kind = StoreEntry::Kind::Encrypted;
                if (auto known = keyOf.find(name); known != keyOf.end()) {
                    entry.key = known->second;
                }
                try {
                    // An empty value skips decryption, and Write skips encryption for it in turn,
                    // so it survives the round trip as empty.
                    entry.value = entry.value.empty() ? std::string() : AESUtil::DefaultDecrypt(entry.value);
                } catch (const SecurityException&) {
                    snapshot.unreadable.push_back(name);
                    // Inside the switch, continue still applies to the loop, so the half-filled
                    // entry is not added below.
                    continue;
                }
            } else {
                entry.kind = StoreEntry::Kind::String;
            }
            break;
        }
        snapshot.entries.push_back(std::move(entry));
    }
    return snapshot;
}

std::string StoreArchive::ToText(const std::vector<StoreEntry>& entries, std::int64_t exported)
{
    auto list = EntriesJson(entries);
    auto doc = JObject::New();
    doc->Set("format", std::string(Format));
    doc->Set("version", Version);
    doc->Set("exported", exported);
    doc->Set("entries", list);
    // Covers the entries list only, not format, version or exported. The sum is taken over
    // ToString, although the document is written with ToFormatString; FromText parses the list and
    // writes it with ToString again before comparing, so the layout of the document is not part of
    // the sum.
    doc->Set("checksum", Sha256(list->ToString()));
    return doc->ToFormatString();
}

// Returns the whole list or throws; a single bad entry refuses the document. Nothing is written to
// a store here, so a refused text cannot leave a half-done import.
std::vector<StoreEntry> StoreArchive::FromText(std::string_view text, std::int64_t* exported)
{
    // Text of nothing but white space counts as empty and gets its own message instead of the one
    // for damaged JSON.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        throw ArchiveError("the file is empty");
    }
    JObjectPtr doc;
    try {
        doc = JObject::Parse(text);
    } catch (const std::exception&) {
        throw ArchiveError("the file is not JSON (damaged or cut short)");
    }
    // Checked first, so that unrelated JSON is named as such and not reported as lacking a version
    // or checksum.
    if (!doc || !doc->Item("format")->IsString() || doc->Item("format")->AsString() != Format) {
        throw ArchiveError("the file is not a Calm Grid Sudoku export");
    }
    auto version = doc->Item("version");
    if (!version->IsNumber() || version->OptInt(0) < 1) {
        throw ArchiveError("the file has no format version");
    }
    // Comes before the entries and checksum are looked at: a newer format may differ there, and
    // the user should be told to update, not that the file is damaged.
    if (version->OptInt(0) > Version) {
        throw ArchiveError("the file comes from a newer version of the game (format " +
                           std::to_string(version->OptInt(0)) + "); update the game first");
    }
    auto list = doc->Item("entries")->OptArray(nullptr);
    auto checksum = doc->Item("checksum");
    if (!list || !checksum->IsString()) {
        throw ArchiveError("the file is incomplete (no entries or no checksum)");
    }
    if (Sha256(list->ToString()) != checksum->AsString()) {
        throw ArchiveError("the file is damaged or was changed after export (its checksum does not match)");
    }
    std::vector<StoreEntry> entries;
    std::set<std::string> names;
    for (int i = 0; i < list->Count(); ++i) {
        auto o = list->Item(i)->OptObject(nullptr);
        if (!o) {
            throw ArchiveError("entry " + std::to_string(i + 1) + " is not an object");
        }
        StoreEntry e;
        e.name = RequireString(o, "name", i);
        auto kind = KindOf(RequireString(o, "kind", i));
        if (!kind) {
            throw ArchiveError("entry " + std::to_string(i + 1) + " has an unknown kind");
        }
        e.kind = *kind;
        e.value = RequireString(o, "value", i);
        // The key may be absent, but if the member is there it must be text.
        if (auto key = o->Item("key"); key->IsValid()) {
            e.key = RequireString(o, "key", i);
        }
        // The number is parsed only to test it; the entry keeps the text, and Write parses it
        // again.
        const bool numberOk = e.kind == StoreEntry::Kind::Int ? NumberText::ParseInt32(e.value).has_value()
                            : e.kind == StoreEntry::Kind::Float ? NumberText::ParseFloat(e.value).has_value()
                                                                 : true;
        // An encrypted entry must be named by a digest, and a key given with it must hash to that
        // name. The other kinds need a name that is not empty and not of digest form, because Read
        // would take a string under such a name for encrypted.
        const bool nameOk = e.kind == StoreEntry::Kind::Encrypted
                                ? LooksLikeDigest(e.name) && (!e.key || PlayerPrefsAES::EntryName(*e.key) == e.name)
                                : !e.name.empty() && !LooksLikeDigest(e.name);
        // The insert runs only when the other checks pass, and its false result catches a name
        // that occurred in an earlier entry.
        if (!numberOk || !nameOk || !names.insert(e.name).second) {
            throw ArchiveError("entry " + std::to_string(i + 1) + " (" + e.name + ") is not a valid store entry");
        }
        entries.push_back(std::move(e));
    }
    // May be null when the caller does not want the value. It is set after the last check, so a
    // refused text leaves it unchanged.
    if (exported) {
        *exported = doc->Item("exported")->OptLong(0);
    }
    return entries;
}

// Adds or overwrites the given names and leaves other entries of the store as they are. An
// exception on the way leaves the entries before it written.
void StoreArchive::Write(engine::Prefs& store, const std::vector<StoreEntry>& entries)
{
    for (const StoreEntry& e : entries) {
        switch (e.kind) {
        case StoreEntry::Kind::Int:
            // The fallback to 0 is not reached for entries from FromText, which refuses numbers
            // that do not parse.
            store.SetInt(e.name, NumberText::ParseInt32(e.value).value_or(0));
            break;
        case StoreEntry::Kind::Float:
            store.SetFloat(e.name, NumberText::ParseFloat(e.value).value_or(0.0f));
            break;
        case StoreEntry::Kind::String:
            store.SetString(e.name, e.value);
            break;
        case StoreEntry::Kind::Encrypted:
            // The stored text is produced afresh from the plain value, not carried over from the
            // store that was read.
            store.SetString(e.name, e.value.empty() ? std::string() : AESUtil::DefaultEncrypt(e.value));
            break;
        }
    }
}

} // namespace fw
