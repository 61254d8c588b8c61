/*
 * Offers a device one advert, records its reward claim and serves the advert pictures. A game
 * first fetches an advert, loads the picture from the address in the answer, then claims the
 * reward with the advert's id. The handlers keep nothing between requests; claims live in the
 * shared store. Both JSON routes answer with HTTP 200 even when refusing, so a client has to look
 * at `code`, while the picture route uses the HTTP status.
 */
#include "server/AdvertApi.hpp"

#include "framework/json/Json.hpp"
#include "server/Http.hpp"
#include "server/Log.hpp"

#include <httplib.h>

namespace server {

namespace {

// Without `data` the member is still sent, as JSON null, so the envelope keeps its three members.
void Reply(httplib::Response& res, int code, const std::string& msg, fw::JTokenPtr data = nullptr)
{
    auto body = fw::JObject::New();
    body->Add("code", code);
    body->Add("msg", msg);
    body->Add("data", data ? std::move(data) : fw::JToken::Create(nullptr));
    SendJson(res, 200, body);
}

} // namespace

// The handlers capture `this`, so the module must outlive the server.
void AdvertApi::Register(httplib::Server& http)
{
    http.Post("/api/Adv/get_adv", [this](const httplib::Request& req, httplib::Response& res) {
        std::string appId = Param(req, "app_id");
        std::string udid = Param(req, "udid");
        if (appId.empty() || udid.empty()) {
            Reply(res, 0, "参数错误");
            return;
        }
        // The first advert of this app the device has not claimed yet, else the first one.
        std::optional<Advert> chosen;
        bool claimed = false;
        for (Advert& advert : backend_.store.ListAdverts(false)) {
            if (!advert.appId.empty() && advert.appId != appId) {
                continue;
            }
            bool rewarded = backend_.store.RewardClaimed(advert.id, appId, udid);
            // With advert 1 claimed and 2 and 3 unclaimed, 1 is taken first, 2 replaces it, and 3
            // is passed over because `claimed` is now false.
            if (!chosen || (claimed && !rewarded)) {
                chosen = advert;
                claimed = rewarded;
            }
        }
        if (!chosen) {
            Reply(res, 0, "暂无广告");
            return;
        }
        auto data = fw::JObject::New();
        data->Add("id", static_cast<std::int32_t>(chosen->id));
        data->Add("type", chosen->type);
        data->Add("url", chosen->url);
        // The path must match the picture route registered below.
        data->Add("img", PublicBase(publicBase_, tls_, req.get_header_value("Host")) + "/api/Adv/img/" + std::to_string(chosen->id));
        data->Add("rewarded", claimed);
        Reply(res, 1, "", data);
    });
    http.Post("/api/Adv/get_adv_reward", [this](const httplib::Request& req, httplib::Response& res) {
        std::string appId = Param(req, "app_id");
        std::string udid = Param(req, "udid");
        std::int64_t id = 0;
        try {
            id = std::stoll(Param(req, "adv_id"));
        } catch (const std::exception&) {
            id = 0;
        }
        if (appId.empty() || udid.empty() || id <= 0) {
            Reply(res, 0, "参数错误");
            return;
        }
        std::optional<Advert> advert = backend_.store.AdvertById(id);
        // An advert bound to another app is answered as if it did not exist.
        if (!advert || (!advert->appId.empty() && advert->appId != appId)) {
            Reply(res, 0, "广告不存在");
            return;
        }
        // A repeated claim is still a success with code 1; only `reward` turns false.
        bool first = backend_.store.ClaimReward(id, appId, udid);
        LogLine("info", "advert.reward", {{"advert", std::to_string(id)}, {"granted", first ? "true" : "false"}});
        auto data = fw::JObject::New();
        data->Add("reward", first);
        Reply(res, 1, "", data);
    });
    // Twelve digits at most always fit 64 bits, so stoll cannot throw here.
    http.Get(R"(/api/Adv/img/(\d{1,12}))", [this](const httplib::Request& req, httplib::Response& res) {
        std::optional<Advert> advert = backend_.store.AdvertById(std::stoll(req.matches[1].str()));
        if (!advert) {
            res.status = 404;
            return;
        }
        res.set_header("Cache-Control", "public, max-age=86400");
        res.set_content(advert->image, advert->imageType.c_str());
    });
}

} // namespace server
