#pragma once

#include "server/Secrets.hpp"
#include "server/Store.hpp"

#include <cstddef>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace server {

/// Bounds on what one request may make the server hold.
struct Limits
{
    std::size_t bodyBytes = 256 * 1024;      // as received
    std::size_t inflatedBytes = 2 * 1024 * 1024; // after DEFLATE
    int eventsPerUpload = 200;               // the game sends at most 50
    std::size_t feedbackBytes = 4000;
    std::size_t imageBytes = 4 * 1024 * 1024; // advert pictures (admin command)
};

/// What every handler module shares: the store, the secrets and the limits.
struct Backend
{
    Store& store;
    Secrets& secrets;
    Limits limits;
};

/// One family of endpoints; each adds its routes to the HTTP server.
class Module
{
public:
    virtual ~Module() = default;
    virtual void Register(httplib::Server& http) = 0;
};

} // namespace server
