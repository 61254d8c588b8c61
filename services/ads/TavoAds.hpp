#pragma once

#include "engine/net/HttpResult.hpp"
#include "framework/json/fwd.hpp"
#include "services/ads/AdShowTime.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class TavoAdInfo;

/// The house-advert manager of TV mode: fetches one advert at a time from the maker's
/// open-platform back-end and says whether the hide window allows showing one now.
class TavoAds
{
public:
    using AdCallback = std::function<void(bool ok, std::shared_ptr<TavoAdInfo> info, const std::string& error)>;
    using ApiCallback = std::function<void(bool ok, const fw::JTokenPtr& data, const std::string& error)>;
    /// The error text of an answer that is not a JSON object, or has no "data" object.
    static constexpr const char* EmptyAnswer = "返回值为空";

    /// The current advert; null before the first successful fetch.
    std::shared_ptr<TavoAdInfo> AdInfo;
    /// The hide window built at the last IsShow check.
    std::optional<AdShowTime> ShowTime;

    /// The back-end's base address: the host's "BackendURL", else the build setting; empty
    /// when neither is set or the address is neither https nor http on a loopback host.
    [[nodiscard]] static std::string BASE_URL();
    /// https with a host, or http on 127.x.x.x, [::1] or localhost; nothing after the host but a port.
    [[nodiscard]] static bool IsAllowedAddress(std::string_view url);

    void Init();
    /// Fetches one advert; success replaces AdInfo, failure keeps it. `onDone` may be null.
    void GetAd(AdCallback onDone);
    /// Whether the configuration's "AdHideTime" lets a house advert show now. Missing or
    /// empty: shown; malformed: shown, with a warning.
    [[nodiscard]] bool IsShow();

    /// POSTs `form` to BASE_URL + `path` and reads the advert envelope {"code", "msg", "data"}.
    /// Every failure (no address, transport, not JSON, "code" other than 1) reaches `onDone`
    /// with ok false and an error text; `onDone` always runs on a later frame.
    static void RequestAPI(const engine::HttpPairs& form, const std::string& path, ApiCallback onDone);
    /// The form's "app_id" and "udid".
    [[nodiscard]] static engine::HttpPairs BaseForm();
    static void SetRequestTimeout(std::chrono::milliseconds timeout);

private:
    // Answers that arrive after the manager is gone (a restart) are dropped.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace game
