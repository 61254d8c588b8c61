#pragma once

#include <memory>

namespace engine {

struct HttpTransfer;

/// A non-owning reference to a request of an HttpClient. Copies refer to the
/// same request; once the request has finished, was cancelled or its client is
/// gone, the handle reads as not pending and Cancel does nothing.
class HttpRequest
{
public:
    HttpRequest() = default;
    explicit HttpRequest(std::weak_ptr<HttpTransfer> transfer) : transfer_(std::move(transfer)) {}

    /// True until the callback has been called (or the request was cancelled).
    [[nodiscard]] bool IsPending() const;
    /// Stops the transfer; its callback will not be called.
    void Cancel();

private:
    std::weak_ptr<HttpTransfer> transfer_;
};

/// Owns a request for its own lifetime: destroying or reassigning it cancels
/// the request, so an owner that goes away never gets a late callback.
class ScopedHttpRequest
{
public:
    ScopedHttpRequest() = default;
    ScopedHttpRequest(HttpRequest request) : request_(request) {}
    ~ScopedHttpRequest() { request_.Cancel(); }
    // One owner only: a copy would cancel the request twice over.
    ScopedHttpRequest(const ScopedHttpRequest&) = delete;
    ScopedHttpRequest& operator=(const ScopedHttpRequest&) = delete;
    ScopedHttpRequest(ScopedHttpRequest&& other) noexcept : request_(other.Release()) {}
    ScopedHttpRequest& operator=(ScopedHttpRequest&& other) noexcept
    {
        if (this != &other) {
            request_.Cancel();
            request_ = other.Release();
        }
        return *this;
    }
    ScopedHttpRequest& operator=(HttpRequest request)
    {
        request_.Cancel();
        request_ = request;
        return *this;
    }

    [[nodiscard]] bool IsPending() const { return request_.IsPending(); }
    void Cancel() { request_.Cancel(); }
    /// Gives the request up without cancelling it.
    HttpRequest Release()
    {
        HttpRequest released = request_;
        request_ = HttpRequest();
        return released;
    }

private:
    HttpRequest request_;
};

} // namespace engine
