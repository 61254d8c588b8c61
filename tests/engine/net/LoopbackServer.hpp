/*
 * Gives HTTP client tests something local to talk to and a way to drive the client. Both servers
 * let the kernel pick a free loopback port, serve from a thread of their own and hand out
 * addresses through Url(). The cpp-httplib one takes routes through Http() and then needs Start(),
 * while the raw one is ready once constructed and serves a single connection. The pump helpers
 * stay on the calling thread and alternate Pump() with 1 ms sleeps.
 */
#pragma once

// Test servers on 127.0.0.1: a cpp-httplib server for well-formed answers and
// a raw socket server that sends whatever bytes a test wants.

#include "engine/net/HttpClient.hpp"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <httplib.h>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace nettest {

class LoopbackServer
{
public:
    LoopbackServer()
    {
        port_ = server_.bind_to_any_port("127.0.0.1");
        // Handlers that hang wait here until the test ends.
        server_.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // The predicate ignores spurious wakeups and lets the handler go on at once if Stop()
            // has already run.
            released_.wait_for(lock, std::chrono::seconds(10), [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        server_.Post("/hang", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, std::chrono::seconds(10), [this] { return release_; });
            res.set_content("late", "text/plain");
        });
    }
    ~LoopbackServer() { Stop(); }

    void Start()
    {
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // listen_after_bind() blocks in its thread, so wait here until it runs; a stop() that came
        // earlier would find nothing to stop, and join() could wait forever.
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Hanging handlers are released first, because the listening thread ends only after its
    // workers do, and join() would otherwise wait out their 10 s. A second call, such as the
    // destructor's, finds no joinable thread.
    void Stop()
    {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }

    httplib::Server& Http() { return server_; }
    [[nodiscard]] std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

/// Accepts one connection, reads the request head, writes `answer`, closes.
class RawServer
{
public:
    explicit RawServer(std::string answer) : answer_(std::move(answer))
    {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 4);
        socklen_t length = sizeof address;
        // The port was left at 0 for bind(), so the kernel chose one, which is read back here.
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~RawServer()
    {
        // On Linux this wakes a blocked accept(), so Serve() returns and join() ends even if no
        // client connected.
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }

    [[nodiscard]] std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    void Serve()
    {
        int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) {
            return;
        }
        std::string head;
        char buffer[1024];
        // The blank line may be split across two reads, so the search covers all bytes received so
        // far.
        while (head.find("\r\n\r\n") == std::string::npos) {
            ssize_t got = recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) {
                break;
            }
            head.append(buffer, static_cast<size_t>(got));
        }
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE,
        // which would kill the test.
        send(connection, answer_.data(), answer_.size(), MSG_NOSIGNAL);
        shutdown(connection, SHUT_WR);
        close(connection);
    }

    std::string answer_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

/// Pumps as a frame loop would until `done` holds or a few seconds pass.
template <typename Done>
bool PumpUntil(engine::HttpClient& client, Done done,
               std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        client.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

/// Pumps for a while regardless, to show that nothing more happens.
inline void PumpFor(engine::HttpClient& client, std::chrono::milliseconds span)
{
    auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
        client.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace nettest
