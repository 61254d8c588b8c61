/*
 * Ties a client configuration to the reporter by installing an address callback and a
 * server-configuration subscription, and undoes both on destruction.
 */
#include "services/analytics/ServerConfigFeed.hpp"

#include "services/analytics/KelGameCenter.hpp"
#include "shell/ClientConfig.hpp"

namespace game {

ServerConfigFeed::ServerConfigFeed(ClientConfig& config) : config_(config)
{
    config_.Addresses = [] {
        return ClientConfig::BackendAddresses{KelGameCenter::CheckUpdateURL(), KelGameCenter::FeedBackURL()};
    };
    subscription_ = KelGameCenter::AddConfigInited([this](const fw::JObjectPtr& server) {
        config_.UpdateServerConfig(server);
    });
}

ServerConfigFeed::~ServerConfigFeed()
{
    KelGameCenter::RemoveConfigInited(subscription_);
    // `config_` must outlive the feed, since the destructor still writes to it.
    config_.Addresses = nullptr;
}

} // namespace game
