#pragma once

#include "server/Backend.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace httplib {
class Server;
}

namespace server {

struct ServerOptions
{
    std::string host = "127.0.0.1";
    int port = 8080; // 0 picks a free port
    std::filesystem::path data;
    std::filesystem::path cert; // both set: HTTPS
    std::filesystem::path key;
    std::string publicBase; // where clients fetch advert pictures; empty: as requested
    HashCost hashCost = HashCost::Interactive;
    Limits limits;
};

/// True for 127.0.0.0/8, ::1 and "localhost".
bool IsLoopback(const std::string& host);

/// The reference back-end: the store in the data folder ("backend.db"), the three
/// endpoint families, and an HTTP(S) listener. Construct, Bind, then Run on a thread of
/// its own (or the main one) until Stop.
class Server
{
public:
    /// Throws std::runtime_error with a message for the operator: a non-loopback address
    /// without TLS, a certificate that does not load, a data folder that cannot be made.
    explicit Server(ServerOptions options);
    ~Server();
    Server(const Server&) = delete; // owns the listener and its threads
    Server& operator=(const Server&) = delete;

    /// Binds the address; the port actually bound (useful with port 0), or -1.
    int Bind();
    /// Serves until Stop; false when the listener failed.
    bool Run();
    void Stop();
    [[nodiscard]] int Port() const { return port_; }
    [[nodiscard]] Store& Data() { return *store_; }

private:
    ServerOptions options_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Secrets> secrets_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<httplib::Server> http_;
    std::vector<std::unique_ptr<Module>> modules_;
    int port_ = -1;
};

} // namespace server
