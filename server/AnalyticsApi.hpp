#pragma once

#include "server/Backend.hpp"

namespace server {

/// The analytics back-end: event uploads ("/api/report/upload"), heartbeats
/// ("/api/report/alive"), the feedback badge and page, and the update check. Answers use
/// the reporter's envelope: {"P": data} on success, {"E": text} on refusal.
class AnalyticsApi final : public Module
{
public:
    explicit AnalyticsApi(Backend& backend) : backend_(backend) {}
    void Register(httplib::Server& http) override;

private:
    Backend& backend_;
};

} // namespace server
