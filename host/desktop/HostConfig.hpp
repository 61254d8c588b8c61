#pragma once

#include "framework/json/fwd.hpp"

#include <filesystem>
#include <string>
#include <string_view>

namespace desktop {

/// The desktop host's own configuration, read from "host-config.json" in the data folder:
///   {"Config": {...}, "LoginData": {...}, "Ads": {"VideoReady": false}, "ReviewURL": "https://..."}
/// Every member is optional. A missing file gives the empty configuration; a malformed one is
/// logged and gives the empty configuration too.
struct HostConfig
{
    static constexpr std::string_view FileName = "host-config.json";

    fw::JObjectPtr Config;    // the "Config" member of the "init" answer; never null
    fw::JObjectPtr LoginData; // the "LoginData" member of the "init" answer; null when not configured
    bool VideoReady = false;  // what "isVideoAdsReady" answers
    std::string ReviewURL;    // the store page "review" opens; empty: logged only

    HostConfig();

    [[nodiscard]] static HostConfig Load(const std::filesystem::path& file);
    [[nodiscard]] static HostConfig Parse(std::string_view text, std::string_view origin);
};

} // namespace desktop
