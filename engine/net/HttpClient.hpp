#pragma once

#include "engine/net/HttpRequest.hpp"
#include "engine/net/HttpResult.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// HTTP client on libcurl's multi interface. No threads: the main loop calls
/// Pump once a frame, which moves every transfer on without blocking and calls
/// the callbacks of those that finished. Every result, failures included, is
/// delivered from Pump, never from inside the call that started the request.
class HttpClient
{
public:
    using Callback = std::function<void(const HttpResult&)>;
    /// Zero means no time-out.
    using Timeout = std::chrono::milliseconds;
    static constexpr Timeout kDefaultTimeout{60000};

    HttpClient();
    /// Cancels whatever is still pending; no callback is called.
    ~HttpClient();
    // Transfers point back at their client.
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// POST of an application/x-www-form-urlencoded body built from the fields
    /// in the given order.
    HttpRequest PostForm(std::string_view url, const HttpPairs& fields, Timeout timeout, Callback onDone);
    /// POST of a body as given, with the given request headers. Sent with a
    /// Content-Length and without "Expect: 100-continue".
    HttpRequest PostRaw(std::string_view url, const HttpPairs& headers, std::string body, Timeout timeout,
                        Callback onDone);
    /// GET of the bytes at an http:, https: or file: URL.
    HttpRequest Get(std::string_view url, Timeout timeout, Callback onDone);

    /// Moves transfers on and calls the callbacks of the finished ones. A
    /// callback may start or cancel requests, and may even destroy the client.
    void Pump();
    /// True while a request has not yet had its callback (or been cancelled).
    [[nodiscard]] bool HasPending() const;
    [[nodiscard]] std::size_t PendingCount() const;
    void CancelAll();

    /// "k1=v1&k2=v2" with keys and values percent-encoded by libcurl.
    [[nodiscard]] static std::string EncodeForm(const HttpPairs& fields);

    /// For HttpRequest::Cancel.
    void Cancel(HttpTransfer& transfer);

private:
    HttpRequest Start(std::shared_ptr<HttpTransfer> transfer, Timeout timeout);
    void Finish(HttpTransfer& transfer, int curlCode);

    void* multi_ = nullptr; // CURLM*, kept out of this header
    std::vector<std::shared_ptr<HttpTransfer>> transfers_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

} // namespace engine
