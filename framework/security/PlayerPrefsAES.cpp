#include "framework/security/PlayerPrefsAES.hpp"

#include "engine/core/Log.hpp"
#include "engine/prefs/Prefs.hpp"
#include "framework/json/NumberText.hpp"
#include "framework/security/AESKey.hpp"
#include "framework/security/AESUtil.hpp"
#include "framework/security/MD5Util.hpp"
#include "framework/security/SecurityException.hpp"

namespace fw {

std::string PlayerPrefsAES::EntryName(std::string_view key) { return MD5Util::GetMD5(key); }

void PlayerPrefsAES::SetString(std::string_view key, std::string_view value)
{
    const auto record = AESKey::Load();
    engine::Prefs::Current().SetString(EntryName(key), AESUtil::Encrypt(value, record.key, record.iv));
}

void PlayerPrefsAES::SetInt(std::string_view key, std::int32_t value) { SetString(key, std::to_string(value)); }

void PlayerPrefsAES::SetLong(std::string_view key, std::int64_t value) { SetString(key, std::to_string(value)); }

void PlayerPrefsAES::SetFloat(std::string_view key, float value)
{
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
    if (raw.empty()) {
        return std::nullopt;
    }
    const auto record = AESKey::Load();
    try {
        return AESUtil::Decrypt(raw, record.key, record.iv);
    } catch (const SecurityException& error) {
        // The entry stays as it is: it may be readable with the key record it was written with.
        const std::string message = "Encrypted preferences entry " + name + " (key \"" + std::string(key)
            + "\") cannot be read: " + error.what();
        engine::Log::Error(message);
        throw SecurityException(message);
    }
}

std::string PlayerPrefsAES::GetString(std::string_view key, std::string_view opt)
{
    auto value = GetString(key, std::nullopt);
    return value ? std::move(*value) : std::string(opt);
}

std::int32_t PlayerPrefsAES::GetInt(std::string_view key, std::int32_t opt)
{
    const auto text = GetString(key, std::nullopt);
    return text ? NumberText::ParseInt32(*text, JsonCulture::Current()).value_or(opt) : opt;
}

std::int64_t PlayerPrefsAES::GetLong(std::string_view key, std::int64_t opt)
{
    const auto text = GetString(key, std::nullopt);
    return text ? NumberText::ParseInt64(*text, JsonCulture::Current()).value_or(opt) : opt;
}

float PlayerPrefsAES::GetFloat(std::string_view key, float opt)
{
    const auto text = GetString(key, std::nullopt);
    return text ? NumberText::ParseFloat(*text, JsonCulture::Current()).value_or(opt) : opt;
}

double PlayerPrefsAES::GetDouble(std::string_view key, double opt)
{
    const auto text = GetString(key, std::nullopt);
    return text ? NumberText::ParseDouble(*text, JsonCulture::Current()).value_or(opt) : opt;
}

bool PlayerPrefsAES::GetBool(std::string_view key, bool opt)
{
    const auto text = GetString(key, std::nullopt);
    return text ? NumberText::ParseBool(*text).value_or(opt) : opt;
}

bool PlayerPrefsAES::HasKey(std::string_view key) { return engine::Prefs::Current().HasKey(EntryName(key)); }

void PlayerPrefsAES::DeleteKey(std::string_view key) { engine::Prefs::Current().DeleteKey(EntryName(key)); }

} // namespace fw
