#pragma once

#include "server/Backend.hpp"

#include <string>

namespace server {

/// The analytics back-end: event uploads ("/api/report/upload"), heartbeats
/// ("/api/report/alive"), the feedback badge and page, and the update check with the
/// published patch files ("/api/update/patch/<id>"). Answers use the reporter's envelope:
/// {"P": data} on success, {"E": text} on refusal.
class AnalyticsApi final : public Module
{
public:
    /// `publicBase` is where the patch files are fetched; empty means the address the check came to.
    AnalyticsApi(Backend& backend, std::string publicBase, bool tls)
        : backend_(backend), publicBase_(std::move(publicBase)), tls_(tls)
    {
    }
    void Register(httplib::Server& http) override;

private:
    void UpdateCheck(const httplib::Request& req, httplib::Response& res) const;

    Backend& backend_;
    std::string publicBase_;
    bool tls_;
};

} // namespace server
