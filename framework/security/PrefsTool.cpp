/*
 * Runs one get, set or list command over a preferences store file. The arguments are split into an
 * optional folder and plain words and checked completely before a store is opened. The opened
 * store becomes the process-wide one, which is how the calls to PlayerPrefsAES reach it without
 * being handed it. A scope object keeps it open for the one command, and errors thrown meanwhile
 * become a message and an exit code.
 */
#include "framework/security/PrefsTool.hpp"

#include "engine/core/Application.hpp"
#include "engine/prefs/Prefs.hpp"
#include "framework/security/PlayerPrefsAES.hpp"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>

namespace fw {
namespace {

constexpr const char* Usage = "usage: prefs get [--data DIR] KEY\n"
                              "       prefs set [--data DIR] KEY VALUE\n"
                              "       prefs list [--data DIR] [KEY...]\n";

// Matches the form of PlayerPrefsAES::EntryName: 16 digest bytes as two lowercase hex digits each.
// The name is what List has to go by, as the store's type says only that the value is a string.
bool LooksLikeDigest(const std::string& name)
{
    return name.size() == 32
        && std::ranges::all_of(name, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

const char* PlainKind(engine::PrefsType type)
{
    switch (type) {
    case engine::PrefsType::Int:
        return "plain int";
    case engine::PrefsType::Float:
        return "plain float";
    case engine::PrefsType::String:
        break;
    }
    return "plain string";
}

// Closes the process-wide store however the command ends, so nothing stays open behind it.
struct StoreScope
{
    StoreScope(const std::filesystem::path& file) { engine::Prefs::Open(file); }
    ~StoreScope() { engine::Prefs::Close(); }
    StoreScope(const StoreScope&) = delete; // one scope per opened store
    StoreScope& operator=(const StoreScope&) = delete;
};

int Get(const std::string& key, std::ostream& out)
{
    if (!PlayerPrefsAES::HasKey(key)) {
        return 1;
    }
    const auto value = PlayerPrefsAES::GetString(key, std::nullopt);
    if (!value) {
        return 1; // an empty value reads as missing, as it does in the game
    }
    out << *value << '\n';
    return 0;
}

int List(const std::vector<std::string>& keys, std::ostream& out)
{
    std::map<std::string, std::string> byDigest;
    for (const auto& key : keys) {
        // A digest cannot be turned back into its key, so the candidates are hashed and looked up
        // by digest. A key given twice is ignored the second time.
        byDigest.emplace(PlayerPrefsAES::EntryName(key), key);
    }
    const auto& store = engine::Prefs::Current();
    for (const auto& name : store.Keys()) {
        const auto type = store.TypeOf(name).value_or(engine::PrefsType::String);
        // Encrypted values are stored as strings, so a number is listed as plain even if its name
        // looks like a digest.
        if (type == engine::PrefsType::String && LooksLikeDigest(name)) {
            out << name << "\tencrypted";
            if (auto known = byDigest.find(name); known != byDigest.end()) {
                out << '\t' << known->second;
            }
            out << '\n';
        } else {
            out << name << '\t' << PlainKind(type) << '\n';
        }
    }
    return 0;
}

} // namespace

int PrefsTool::Run(std::span<const std::string> args, std::ostream& out, std::ostream& err,
    const std::vector<std::string>& knownKeys)
{
    std::optional<std::filesystem::path> dataDir;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data") {
            if (i + 1 >= args.size()) {
                err << "prefs: --data needs a folder\n" << Usage;
                return 2;
            }
            // Stepping i past the folder keeps it out of the words. The option may stand anywhere,
            // and the last one wins: "set --data d k v" leaves set, k and v.
            dataDir = args[++i];
        } else {
            words.push_back(args[i]);
        }
    }
    if (words.empty()) {
        err << Usage;
        return 2;
    }
    const std::string command = words.front();
    // From here on words holds only the operands, so words[0] is KEY.
    words.erase(words.begin());
    const bool valid = (command == "get" && words.size() == 1) || (command == "set" && words.size() == 2)
        || command == "list";
    if (!valid) {
        err << Usage;
        return 2;
    }

    const auto folder = dataDir ? *dataDir : engine::Application::PersistentDataPath();
    const auto file = folder / engine::Prefs::FileName;
    // With an error code, exists does not throw on a failing check, which matters as this runs
    // outside the try block. Such a failure reads as a missing store.
    std::error_code ec;
    // Reading must not leave an empty store behind in a mistyped folder.
    if (command != "set" && !std::filesystem::exists(file, ec)) {
        err << "prefs: no preferences store at " << file.string() << '\n';
        return 1;
    }
    try {
        // Declared inside the try block, so the store is already closed when a handler writes its
        // message.
        StoreScope scope(file);
        // An empty file path is taken as the sign that opening failed.
        if (engine::Prefs::Current().File().empty()) {
            err << "prefs: cannot open the preferences store at " << file.string() << '\n';
            return 1;
        }
        if (command == "get") {
            return Get(words[0], out);
        }
        if (command == "set") {
            PlayerPrefsAES::SetString(words[0], words[1]);
            return 0;
        }
        // The caller's list is const, so the keys from the command line are added to a copy.
        auto keys = knownKeys;
        keys.insert(keys.end(), words.begin(), words.end());
        return List(keys, out);
    } catch (const std::exception& error) {
        err << "prefs: " << error.what() << '\n';
        return 1;
    }
}

} // namespace fw
