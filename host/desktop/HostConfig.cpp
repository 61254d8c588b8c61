#include "host/desktop/HostConfig.hpp"

#include "engine/core/Log.hpp"
#include "framework/json/JObject.hpp"

#include <fstream>
#include <iterator>

namespace desktop {

HostConfig::HostConfig() : Config(fw::JObject::New()) {}

HostConfig HostConfig::Load(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        return HostConfig();
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Warning("desktop host: cannot read " + file.string() + "; using an empty configuration");
        return HostConfig();
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(text, file.string());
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
    if (auto object = root->Item("Config")->GetObject()) {
        config.Config = object;
    }
    config.LoginData = root->Item("LoginData")->GetObject();
    if (auto ads = root->Item("Ads")->GetObject()) {
        config.VideoReady = ads->Item("VideoReady")->OptBool(false);
    }
    config.ReviewURL = root->Item("ReviewURL")->OptString("");
    return config;
}

} // namespace desktop
