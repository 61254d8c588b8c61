#include "engine/net/HttpClient.hpp"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Cost of one frame's Pump while a request waits for an answer that never
// comes: a listening socket that is never accepted holds the connection open.
void BM_PumpOneIdleRequest(benchmark::State& state)
{
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener, 4);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

    engine::HttpClient client;
    bool called = false;
    client.Get(url, std::chrono::minutes(10), [&](const engine::HttpResult&) { called = true; });
    for (int i = 0; i < 100; ++i) {
        client.Pump(); // connect and send the request before timing
    }
    for (auto _ : state) {
        client.Pump();
    }
    if (called || !client.HasPending()) {
        state.SkipWithError("the idle request ended");
    }
    client.CancelAll();
    close(listener);
}
BENCHMARK(BM_PumpOneIdleRequest);

void BM_PumpNothingPending(benchmark::State& state)
{
    engine::HttpClient client;
    for (auto _ : state) {
        client.Pump();
    }
}
BENCHMARK(BM_PumpNothingPending);

} // namespace
