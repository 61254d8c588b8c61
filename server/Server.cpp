/*
 * Assembles the back-end and runs its HTTP or HTTPS listener. The constructor checks the address,
 * prepares the data folder, opens the store and the secrets, then lets each module register its
 * routes, so later steps can use what earlier ones made. A request first passes TakeOverEncoding,
 * then goes to a route; an exception there ends in the handler that logs it and answers 500. Call
 * Bind before Run, since Run serves on the socket that Bind opened; Stop makes Run return.
 */
#include "server/Server.hpp"

#include "framework/json/Json.hpp"
#include "server/AccountApi.hpp"
#include "server/AdvertApi.hpp"
#include "server/AnalyticsApi.hpp"
#include "server/Http.hpp"
#include "server/Log.hpp"

#include <arpa/inet.h>
#include <chrono>
#include <httplib.h>
#include <stdexcept>
#include <sys/stat.h>

namespace server {

namespace {

std::unique_ptr<httplib::Server> MakeListener(const ServerOptions& options)
{
    if (options.cert.empty() != options.key.empty()) {
        throw std::runtime_error("--cert and --key go together");
    }
    if (options.cert.empty()) {
        return std::make_unique<httplib::Server>();
    }
    auto tls = std::make_unique<httplib::SSLServer>(options.cert.c_str(), options.key.c_str());
    if (!tls->is_valid()) {
        throw std::runtime_error("the certificate or key does not load: " + options.cert.string() + ", " +
            options.key.string());
    }
    return tls;
}

// The reporter sends raw DEFLATE under "Content-Encoding: deflate", which the HTTP
// library would try to read as zlib and refuse; the handlers inflate it themselves.
httplib::Server::HandlerResponse TakeOverEncoding(const httplib::Request& constReq, httplib::Response& res)
{
    auto& req = const_cast<httplib::Request&>(constReq); // the library hands us its own, mutable request
    auto encoding = req.headers.find("Content-Encoding");
    if (encoding == req.headers.end()) {
        return httplib::Server::HandlerResponse::Unhandled;
    }
    // Copied first, because erasing the header destroys the string the iterator points to.
    std::string value = encoding->second;
    req.headers.erase(encoding);
    if (value == "deflate") {
        req.headers.emplace(RawDeflateHeader, "1");
        return httplib::Server::HandlerResponse::Unhandled;
    }
    if (value == "identity") {
        return httplib::Server::HandlerResponse::Unhandled;
    }
    // Any other value, such as gzip, is answered here with 415, and Handled keeps the request from
    // reaching a route.
    res.status = 415;
    res.set_content("Unsupported content encoding", "text/plain");
    return httplib::Server::HandlerResponse::Handled;
}

} // namespace

bool IsLoopback(const std::string& host)
{
    if (host == "localhost" || host == "::1" || host == "[::1]") {
        return true;
    }
    in_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

Server::Server(ServerOptions options) : options_(std::move(options))
{
    bool tls = !options_.cert.empty();
    // Comes first, so that a refused address leaves no folder or database behind.
    if (!tls && !IsLoopback(options_.host)) {
        throw std::runtime_error("refusing to listen on " + options_.host +
            " without TLS: give --cert and --key, or listen on a loopback address");
    }
    std::error_code error;
    std::filesystem::create_directories(options_.data, error);
    if (error) {
        throw std::runtime_error("cannot make the data folder " + options_.data.string() + ": " + error.message());
    }
    ::chmod(options_.data.c_str(), 0700);
    store_ = OpenSqliteStore((options_.data / "backend.db").string());
    ::chmod((options_.data / "backend.db").c_str(), 0600);
    secrets_ = std::make_unique<Secrets>(options_.data, options_.hashCost);
    // Dereferences the store and the secrets, so both must be built by now. The members'
    // declaration order also destroys modules_ and backend_ before them.
    backend_ = std::make_unique<Backend>(Backend{*store_, *secrets_, options_.limits});
    http_ = MakeListener(options_);

    http_->set_payload_max_length(options_.limits.bodyBytes);
    http_->set_read_timeout(10);
    http_->set_write_timeout(10);
    http_->set_keep_alive_timeout(5);
    http_->set_tcp_nodelay(true); // small answers must not wait for the delayed acknowledgement
    http_->set_pre_routing_handler(TakeOverEncoding);
    // The exception is rethrown to get at its message. That text goes to the log, while the client
    // sees a fixed answer.
    http_->set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
        std::string what = "unknown";
        try {
            std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        LogLine("error", "request.failed", {{"path", req.path}, {"error", what}});
        res.status = 500;
        res.set_content("Internal error", "text/plain");
    });
    http_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
        // The path only: query strings may carry what the log must not hold.
        LogLine("info", "request", {{"method", req.method}, {"path", req.path}, {"status", std::to_string(res.status)},
                                       {"bytes", std::to_string(req.body.size())}});
    });
    modules_.push_back(std::make_unique<AnalyticsApi>(*backend_, options_.publicBase, tls));
    modules_.push_back(std::make_unique<AccountApi>(*backend_));
    modules_.push_back(std::make_unique<AdvertApi>(*backend_, options_.publicBase, tls));
    for (auto& module : modules_) {
        module->Register(*http_);
    }
}

Server::~Server() { Stop(); }

int Server::Bind()
{
    // The socket functions want the bare IPv6 address, while IsLoopback also accepts the bracketed
    // form.
    std::string host = options_.host == "[::1]" ? "::1" : options_.host;
    if (options_.port == 0) {
        port_ = http_->bind_to_any_port(host);
    } else {
        // A fixed port that is already taken gives -1, while port 0 above yields the number the
        // system chose.
        port_ = http_->bind_to_port(host, options_.port) ? options_.port : -1;
    }
    return port_;
}

bool Server::Run()
{
    LogLine("info", "listening", {{"host", options_.host}, {"port", std::to_string(port_)},
                                     {"tls", options_.cert.empty() ? "false" : "true"}});
    return http_->listen_after_bind();
}

// Run returns on its own thread after this; join that thread before destroying the server, whose
// members it still uses.
void Server::Stop()
{
    if (http_) {
        http_->stop();
    }
}

} // namespace server
