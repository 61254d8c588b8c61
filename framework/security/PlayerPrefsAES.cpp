/*
 * Keeps typed values as encrypted text under hashed names and reads them back. The typed setters
 * turn their value into text and go through SetString; the typed getters fetch the decrypted text
 * through the nullopt overload of GetString and then parse it. Unusable values are remembered in
 * one static map, so the same damage is logged once, and a write or delete clears that memory. The
 * map has no lock, which is one reason to stay on a single thread.
 */
#include "framework/security/PlayerPrefsAES.hpp"

#include "engine/core/Log.hpp"
#include "engine/prefs/Prefs.hpp"
#include "framework/json/NumberText.hpp"
#include "framework/security/AESKey.hpp"
#include "framework/security/AESUtil.hpp"
#include "framework/security/MD5Util.hpp"
#include "framework/security/SecurityException.hpp"

#include <map>

namespace fw {
namespace {

// What was last said about each entry's unusable value: readers such as the board's aids ask on
// every redraw, and the same damage is told once, until the entry holds something else.
std::map<std::string, std::string, std::less<>>& Reported()
{
    static std::map<std::string, std::string, std::less<>> reported;
    return reported;
}

// Returns true when this value has not been the last one reported under `what`, and records it.
// Reading "x", "x" and then "y" under one name gives true, false, true.
bool FirstReport(const std::string& what, const std::string& value)
{
    // try_emplace leaves an existing element alone, so at->second still holds the earlier value
    // for the comparison.
    auto [at, added] = Reported().try_emplace(what, value);
    if (!added && at->second == value) {
        return false;
    }
    at->second = value;
    return true;
}

// An entry can have two reports: one under its bare name for failed decryption and one under the
// "text of " prefix for failed parsing. A hex name cannot start with that prefix, so the two never
// collide.
void Forget(const std::string& name)
{
    Reported().erase(name);
    Reported().erase("text of " + name);
}

// A typed read of text that does not parse: the default, and a warning once per stored text.
template <typename T>
T OrDefault(std::string_view key, const std::optional<T>& parsed, const std::string& text, T opt, const char* kind)
{
    if (parsed) {
        return *parsed;
    }
    const auto name = PlayerPrefsAES::EntryName(key);
    // The expected kind is not part of the memory: the same bad text read first as a number and
    // then as a bool warns only the first time.
    if (FirstReport("text of " + name, text)) {
        engine::Log::Warning("Encrypted preferences entry " + name + " (key \"" + std::string(key) + "\") holds no " +
                             kind + ", reading its default");
    }
    return opt;
}

} // namespace

std::string PlayerPrefsAES::EntryName(std::string_view key) { return MD5Util::GetMD5(key); }

void PlayerPrefsAES::SetString(std::string_view key, std::string_view value)
{
    // Loading the key record and encrypting both come before the store is changed, so if either
    // throws, the old value stays.
    const auto record = AESKey::Load();
    const auto name = EntryName(key);
    engine::Prefs::Current().SetString(name, AESUtil::Encrypt(value, record.key, record.iv));
    Forget(name);
}

void PlayerPrefsAES::SetInt(std::string_view key, std::int32_t value) { SetString(key, std::to_string(value)); }

void PlayerPrefsAES::SetLong(std::string_view key, std::int64_t value) { SetString(key, std::to_string(value)); }

void PlayerPrefsAES::SetFloat(std::string_view key, float value)
{
    // The text follows the number culture current at writing, while GetFloat parses with the one
    // current at reading.
    SetString(key, NumberText::FormatFloat(value, JsonCulture::Current()));
}

void PlayerPrefsAES::SetDouble(std::string_view key, double value)
{
    SetString(key, NumberText::FormatDouble(value, JsonCulture::Current()));
}

void PlayerPrefsAES::SetBool(std::string_view key, bool value) { SetString(key, value ? "True" : "False"); }

std::optional<std::string> PlayerPrefsAES::GetString(std::string_view key, std::nullopt_t)
{
    const auto name = EntryName(key);
    const auto raw = engine::Prefs::Current().GetString(name);
    // Returning before the key record is loaded lets a read without a stored value succeed even
    // when there is no record.
    if (raw.empty()) {
        return std::nullopt;
    }
    // Loaded outside the try block, so a missing record throws its own message and is not reported
    // as damage to this entry.
    const auto record = AESKey::Load();
    try {
        return AESUtil::Decrypt(raw, record.key, record.iv);
    } catch (const SecurityException& error) {
        // The entry stays as it is: it may be readable with the key record it was written with.
        const std::string message = "Encrypted preferences entry " + name + " (key \"" + std::string(key)
            + "\") cannot be read: " + error.what();
        // Only the log line is limited to once per stored value; the exception is thrown on each
        // failed read.
        if (FirstReport(name, raw)) {
            engine::Log::Error(message);
        }
        throw SecurityException(message);
    }
}

std::string PlayerPrefsAES::GetString(std::string_view key, std::string_view opt)
{
    auto value = GetString(key, std::nullopt);
    return value ? std::move(*value) : std::string(opt);
}

// A missing entry gives `opt` silently; text that does not parse also gives `opt`, but with a
// warning. The other typed getters work the same way.
std::int32_t PlayerPrefsAES::GetInt(std::string_view key, std::int32_t opt)
{
    const auto text = GetString(key, std::nullopt);
    return text ? OrDefault<std::int32_t>(key, NumberText::ParseInt32(*text, JsonCulture::Current()), *text, opt, "whole number") : opt;
}

std::int64_t PlayerPrefsAES::GetLong(std::string_view key, std::int64_t opt)
{
    const auto text = GetString(key, std::nullopt);
    return text ? OrDefault<std::int64_t>(key, NumberText::ParseInt64(*text, JsonCulture::Current()), *text, opt, "whole number") : opt;
}

float PlayerPrefsAES::GetFloat(std::string_view key, float opt)
{
    const auto text = GetString(key, std::nullopt);
    return text ? OrDefault<float>(key, NumberText::ParseFloat(*text, JsonCulture::Current()), *text, opt, "number") : opt;
}

double PlayerPrefsAES::GetDouble(std::string_view key, double opt)
{
    const auto text = GetString(key, std::nullopt);
    return text ? OrDefault<double>(key, NumberText::ParseDouble(*text, JsonCulture::Current()), *text, opt, "number") : opt;
}

bool PlayerPrefsAES::GetBool(std::string_view key, bool opt)
{
    const auto text = GetString(key, std::nullopt);
    return text ? OrDefault<bool>(key, NumberText::ParseBool(*text), *text, opt, "True or False") : opt;
}

bool PlayerPrefsAES::HasKey(std::string_view key) { return engine::Prefs::Current().HasKey(EntryName(key)); }

void PlayerPrefsAES::DeleteKey(std::string_view key)
{
    const auto name = EntryName(key);
    engine::Prefs::Current().DeleteKey(name);
    // If the same damaged value is stored here again later, it will be reported anew.
    Forget(name);
}

} // namespace fw
