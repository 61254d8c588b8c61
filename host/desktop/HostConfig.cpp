/*
 * Turns JSON text into typed host settings, keeping a default wherever a value is missing or
 * unusable instead of failing the caller. Load fetches the file's bytes and passes them to Parse,
 * which starts from a default configuration and overwrites it one member at a time. The reading
 * helpers take the member's current value as their fallback, so the defaults declared in the
 * struct decide what a bad entry yields.
 */
#include "host/desktop/HostConfig.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SmallFile.hpp"
#include "framework/json/JObject.hpp"

#include <cmath>

namespace desktop {
namespace {

// A missing member falls back silently, while one of another type is logged first, so a mistyped
// setting can be told from one left out.
bool ReadBool(const fw::JObjectPtr& ads, const char* name, bool fallback, std::string_view origin,
              std::string_view section = "Ads.")
{
    auto member = ads->Item(name);
    if (!member->IsValid()) {
        return fallback;
    }
    if (!member->IsBool()) {
        engine::Log::Warning("desktop host: \"" + std::string(section) + name + "\" in " + std::string(origin) +
                             " is not true or false; ignored");
        return fallback;
    }
    return member->OptBool(fallback);
}

float ReadSeconds(const fw::JObjectPtr& ads, const char* name, float fallback, std::string_view origin)
{
    auto member = ads->Item(name);
    if (!member->IsValid()) {
        return fallback;
    }
    // Anything that is not a number becomes NaN, and every comparison with NaN is false, so the
    // negated test below rejects it together with values out of range. The lower bound is
    // exclusive and the upper inclusive: 0 is refused, 0.5 and 600 pass.
    const float seconds = member->IsNumber() ? member->OptFloat(fallback) : NAN;
    if (!(seconds > 0 && seconds <= HostConfig::MaxAdSeconds)) {
        engine::Log::Warning("desktop host: \"Ads." + std::string(name) + "\" in " + std::string(origin) +
                             " is not a number of seconds between 0 and 600; ignored");
        return fallback;
    }
    return seconds;
}

} // namespace

HostConfig::HostConfig() : Config(fw::JObject::New()) {}

HostConfig HostConfig::Load(const std::filesystem::path& file)
{
    auto read = engine::ReadSmallFile(file, MaxFileBytes);
    if (read.missing) {
        return HostConfig();
    }
    if (!read.bytes) {
        engine::Log::Warning("desktop host: cannot use " + file.string() + " (" + read.error +
                             "); using an empty configuration");
        return HostConfig();
    }
    return Parse(*read.bytes, file.string());
}

HostConfig HostConfig::Parse(std::string_view text, std::string_view origin)
{
    HostConfig config;
    fw::JObjectPtr root;
    try {
        root = fw::JObject::Parse(text);
    } catch (const std::exception& error) {
        engine::Log::Warning("desktop host: " + std::string(origin) + " is not valid JSON (" + error.what() +
                             "); using an empty configuration");
        return config;
    }
    if (!root) {
        engine::Log::Warning("desktop host: " + std::string(origin) +
                             " does not hold a JSON object; using an empty configuration");
        return config;
    }
    if (auto member = root->Item("Config"); member->IsValid() && !member->IsObject()) {
        engine::Log::Warning("desktop host: \"Config\" in " + std::string(origin) + " is not an object; ignored");
    }
    // Replaced only when there is an object to take, so the empty one made by the constructor
    // stays otherwise and Config is never null. LoginData has no such substitute and may be null.
    if (auto object = root->Item("Config")->GetObject()) {
        config.Config = object;
    }
    config.LoginData = root->Item("LoginData")->GetObject();
    if (auto ads = root->Item("Ads")->GetObject()) {
        config.VideoReady = ReadBool(ads, "VideoReady", config.VideoReady, origin);
        config.RewardedSeconds = ReadSeconds(ads, "RewardedSeconds", config.RewardedSeconds, origin);
        config.Interstitial = ReadBool(ads, "Interstitial", config.Interstitial, origin);
        config.InterstitialSeconds = ReadSeconds(ads, "InterstitialSeconds", config.InterstitialSeconds, origin);
        config.Banner = ReadBool(ads, "Banner", config.Banner, origin);
    }
    config.ReviewURL = root->Item("ReviewURL")->OptString("");
    config.BackendURL = root->Item("BackendURL")->OptString("");
    config.TVMode = ReadBool(root, "TVMode", config.TVMode, origin, "");
    return config;
}

} // namespace desktop
