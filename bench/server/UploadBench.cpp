/*
 * Runs the real server on a second thread of this process and posts deflated JSON batches to it,
 * timing each full round trip. The server is bound before its port is read, and a page is polled
 * until it answers before timing starts. At the end the server is stopped, its thread joined and
 * the server destroyed before the data folder is removed.
 */
#include "engine/core/RawDeflate.hpp"
#include "server/Log.hpp"
#include "server/Server.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <httplib.h>
#include <random>
#include <thread>

namespace {

// Upload requests handled per second over one keep-alive loopback connection: inflate,
// parse, store a batch of ten events (each one new) and answer.
void BM_UploadTenEvents(benchmark::State& state)
{
    namespace fs = std::filesystem;
    std::random_device seed;
    fs::path data = fs::temp_directory_path() / ("sudoku-server-bench-" + std::to_string(seed()));
    server::SetLogQuiet(true);
    server::ServerOptions options;
    // Port 0 lets the system choose a free port; the client asks for the number after Bind.
    options.port = 0;
    options.data = data;
    options.hashCost = server::HashCost::Minimum;
    {
        server::Server backend(options);
        backend.Bind();
        std::thread thread([&] { backend.Run(); });
        httplib::Client client("127.0.0.1", backend.Port());
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        // Waits for the server to answer, at most 200 tries with 10 ms between them, about two
        // seconds of sleep.
        for (int i = 0; i < 200 && !client.Get("/ucenter/user/license.html"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Runs on across batches, so the first sends times 0 to 9 and the second 10 to 19;
        // starting again would repeat events.
        std::int64_t n = 0;
        for (auto _ : state) {
            std::string logs;
            for (int i = 0; i < 10; ++i, ++n) {
                logs += std::string(i ? "," : "") + R"({"type":"close","sid":"bench","time":)" + std::to_string(n) + "}";
            }
            auto result = client.Post("/api/report/upload", httplib::Headers{{"Content-Encoding", "deflate"}},
                engine::DeflateRaw(R"({"P":{"logs":[)" + logs + R"(],"time":1}})"), "application/json");
            if (!result || result->status != 200) {
                state.SkipWithError("upload failed");
                break;
            }
        }
        // An item is one request, not one event.
        state.SetItemsProcessed(state.iterations());
        backend.Stop();
        thread.join();
    }
    fs::remove_all(data);
}
// The work happens on the server's thread, which this thread's CPU time would miss, so wall time
// is used.
BENCHMARK(BM_UploadTenEvents)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
