#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

/// The encrypted path of the preferences store. An entry sits in the platform store
/// (engine::Prefs::Current()) under the MD5 digest of its key, its value the Base64 text of
/// the AES encryption (CBC, zero padding, "AESKey" record) of the value text.
///
/// Typed values travel as text: integers as decimal digits, floats in the platform's general
/// form under the current number culture (JsonCulture::Current()), bools as "True"/"False".
/// A read returns `opt` when the entry is missing or empty, or when a typed text does not
/// parse. A stored value that cannot be decrypted (not Base64, not whole blocks, nothing but
/// zero bytes) throws SecurityException and leaves the entry as it is; so does a missing key
/// record, for reads and writes alike. Main thread only; no cache, every call asks the store.
class PlayerPrefsAES
{
public:
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetLong(std::string_view key, std::int64_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetDouble(std::string_view key, double value);
    static void SetBool(std::string_view key, bool value);

    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view opt = {});
    /// The stored text, or none when there is no usable value (`GetString(key, std::nullopt)`).
    [[nodiscard]] static std::optional<std::string> GetString(std::string_view key, std::nullopt_t opt);
    [[nodiscard]] static std::int32_t GetInt(std::string_view key, std::int32_t opt = 0);
    [[nodiscard]] static std::int64_t GetLong(std::string_view key, std::int64_t opt = 0);
    [[nodiscard]] static float GetFloat(std::string_view key, float opt = 0.0f);
    [[nodiscard]] static double GetDouble(std::string_view key, double opt = 0.0);
    [[nodiscard]] static bool GetBool(std::string_view key, bool opt = false);

    [[nodiscard]] static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);

    /// The name under which `key` is stored: its MD5 digest in lowercase hex.
    [[nodiscard]] static std::string EntryName(std::string_view key);
};

} // namespace fw
