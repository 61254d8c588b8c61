#pragma once

#include "framework/json/fwd.hpp"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace desktop {

/// The desktop host's own configuration, read from "host-config.json" in the data folder:
///   {"Config": {...}, "LoginData": {...}, "ReviewURL": "https://...",
///    "Ads": {"VideoReady": true, "RewardedSeconds": 5, "Interstitial": false, "InterstitialSeconds": 3,
///            "Banner": false}}
/// Every member is optional. A missing file gives the empty configuration; a malformed one, or
/// anything that is not a regular file of at most `MaxFileBytes`, is logged and gives the empty
/// configuration too; a bad advert value is logged and keeps its default.
struct HostConfig
{
    static constexpr std::string_view FileName = "host-config.json";
    /// A hand-written configuration is a few hundred bytes; more is not one.
    static constexpr std::size_t MaxFileBytes = 1 << 20;

    fw::JObjectPtr Config;    // the "Config" member of the "init" answer; never null
    fw::JObjectPtr LoginData; // the "LoginData" member of the "init" answer; null when not configured
    static constexpr float DefaultRewardedSeconds = 5;
    static constexpr float DefaultInterstitialSeconds = 3;
    static constexpr float MaxAdSeconds = 600; // longer is a typo, not a test setting

    bool VideoReady = true;   // what "isVideoAdsReady" answers: rewarded breaks are always there
    float RewardedSeconds = DefaultRewardedSeconds;         // length of a rewarded break
    bool Interstitial = false;                              // show interstitials (testing only)
    float InterstitialSeconds = DefaultInterstitialSeconds; // until a shown interstitial closes
    bool Banner = false;                                    // show banners (testing only)
    std::string ReviewURL;    // the store page "review" opens; empty: logged only
    std::string BackendURL;   // the back-end's base address handed to the game; empty: none
    bool TVMode = false;      // run as on a television: house adverts, keyboard focus

    HostConfig();

    [[nodiscard]] static HostConfig Load(const std::filesystem::path& file);
    [[nodiscard]] static HostConfig Parse(std::string_view text, std::string_view origin);
};

} // namespace desktop
