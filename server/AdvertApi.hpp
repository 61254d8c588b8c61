#pragma once

#include "server/Backend.hpp"

#include <string>

namespace server {

/// The open-platform back-end of house adverts: one advert per fetch, the reward claim
/// (once per device and advert), and the advert pictures. Answers use the advert envelope
/// {"code": 1 on success, "msg": text, "data": ...}.
class AdvertApi final : public Module
{
public:
    /// `publicBase` ("https://ads.example.org") is where the pictures are fetched; empty
    /// means the address the request came to.
    AdvertApi(Backend& backend, std::string publicBase, bool tls)
        : backend_(backend), publicBase_(std::move(publicBase)), tls_(tls)
    {
    }
    void Register(httplib::Server& http) override;

private:
    Backend& backend_;
    std::string publicBase_;
    bool tls_;
};

} // namespace server
