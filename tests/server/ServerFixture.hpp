/*
 * Runs a real back-end inside the test process and gives derived tests an HTTP client aimed at it.
 * SetUp builds the options, binds a port, then serves on a thread; TearDown stops the server,
 * joins the thread and removes the data folder. Report, Form and Body cover the two request shapes
 * and the reading of answers.
 */
#pragma once

#include "framework/json/Json.hpp"
#include "engine/core/RawDeflate.hpp"
#include "server/Log.hpp"
#include "server/Server.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <httplib.h>
#include <random>
#include <thread>

namespace server_test {

/// A back-end on a free loopback port with its own data folder, served on a thread.
class ServerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::random_device seed;
        data = std::filesystem::temp_directory_path() / ("sudoku-server-test-" + std::to_string(seed()));
        server::SetLogQuiet(true);
        server::ServerOptions options;
        // Port 0 lets the system choose a free port; the real number is read back from Port() once
        // Bind has succeeded.
        options.port = 0;
        options.data = data;
        options.hashCost = server::HashCost::Minimum;
        // Called after the defaults are set and before the server is built, so an override can
        // replace them.
        Customise(options);
        backend = std::make_unique<server::Server>(options);
        ASSERT_GT(backend->Bind(), 0);
        thread = std::thread([this] { backend->Run(); });
        client = std::make_unique<httplib::Client>("127.0.0.1", backend->Port());
        client->set_read_timeout(5);
        // Wait (bounded) until the listener answers.
        for (int i = 0; i < 200 && !client->Get("/ucenter/user/license.html"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    void TearDown() override
    {
        backend->Stop();
        // join waits for Run to return, so Stop has to come first, and the server is destroyed
        // after the thread has finished using it.
        thread.join();
        backend.reset();
        server::SetLogQuiet(false);
        // The error_code overload keeps a failed clean-up from throwing.
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }

    virtual void Customise(server::ServerOptions&) {}

    /// A reporter call as the game makes it: {"P": params}, raw DEFLATE.
    httplib::Result Report(const std::string& path, const std::string& params)
    {
        httplib::Headers headers{{"Content-Encoding", "deflate"}};
        return client->Post(path.c_str(), headers, engine::DeflateRaw("{\"P\":" + params + "}"), "application/json");
    }

    httplib::Result Form(const std::string& path, const httplib::Params& form)
    {
        return client->Post(path.c_str(), form);
    }

    // A request that got no response reads as an empty object.
    static fw::JObjectPtr Body(const httplib::Result& result)
    {
        return result ? fw::JObject::OptParse(result->body) : fw::JObject::New();
    }

    std::filesystem::path data;
    std::unique_ptr<server::Server> backend;
    std::thread thread;
    std::unique_ptr<httplib::Client> client;
};

} // namespace server_test
