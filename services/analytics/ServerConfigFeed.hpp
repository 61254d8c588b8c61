#pragma once

namespace game {

class ClientConfig;

/// Feeds a client configuration from the reporter while it lives: the configuration's server
/// layer takes every server configuration the reporter raises, and its back-end addresses are
/// the reporter's. The reporter outlives every client, so the feed unsubscribes when it goes.
class ServerConfigFeed
{
public:
    explicit ServerConfigFeed(ClientConfig& config);
    ~ServerConfigFeed();
    ServerConfigFeed(const ServerConfigFeed&) = delete;
    ServerConfigFeed& operator=(const ServerConfigFeed&) = delete;

private:
    ClientConfig& config_;
    int subscription_ = 0;
};

} // namespace game
