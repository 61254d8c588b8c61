/*
 * Runs HTTP requests without blocking, over one libcurl multi handle that moves only when Pump is
 * called. The request methods fill in a transfer record and hand it to Start, which sets up a curl
 * handle for it. Pump lets curl work, has Finish turn completed transfers into results, then runs
 * the callbacks. A record becomes Finished when its result is known and Done once it is delivered
 * or cancelled. The transfer list keeps records alive while curl holds raw pointers to them, so a
 * handle must leave the multi handle before its record is released.
 */
#include "engine/net/HttpClient.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/net/HttpTransfer.hpp"

#include <algorithm>
#include <cctype>
#include <mutex>

namespace engine {

namespace {

void InitCurlOnce()
{
    static std::once_flag once;
    // Both the constructor and EncodeForm come through here; after the first call this does
    // nothing.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            Log::Error("HttpClient: curl_global_init failed");
        }
    });
}

CURLM* Multi(void* multi)
{
    return static_cast<CURLM*>(multi);
}

std::string_view Trim(std::string_view text)
{
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<HttpTransfer*>(user);
    // The body arrives in pieces, hence the append. Returning anything but the full byte count
    // would make curl abort the transfer.
    transfer->result.body.append(data, size * count);
    return size * count;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<HttpTransfer*>(user);
    std::string_view line(data, size * count);
    // A status line starts a new answer (after a redirect or "100 Continue"):
    // only the headers of the last answer are kept.
    if (line.starts_with("HTTP/")) {
        transfer->result.headers.clear();
        return size * count;
    }
    auto colon = line.find(':');
    // Lines without a colon, such as the blank one that ends the headers, are dropped.
    // "Content-Type: text/html" is stored as "Content-Type" and "text/html", and a repeated header
    // gets an entry each time.
    if (colon != std::string_view::npos && colon > 0) {
        transfer->result.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                              std::string(Trim(line.substr(colon + 1))));
    }
    return size * count;
}

bool IsFileScheme(CURL* easy)
{
    char* scheme = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_SCHEME, &scheme) != CURLE_OK || scheme == nullptr) {
        return false;
    }
    std::string_view name(scheme);
    // The length is tested first because std::equal reads as many characters of "file" as the name
    // has.
    return name.size() == 4 && std::equal(name.begin(), name.end(), "file", [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

// HTTP header names ignore case, so a caller's "expect" counts as "Expect".
bool HasHeader(const HttpPairs& headers, std::string_view name)
{
    return std::ranges::any_of(headers, [name](const auto& pair) {
        return std::ranges::equal(pair.first, name, [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    });
}

} // namespace

HttpClient::HttpClient()
{
    InitCurlOnce();
    multi_ = curl_multi_init();
    // The client stays usable without a multi handle: Start sees the null and gives each request a
    // failed result.
    if (multi_ == nullptr) {
        Log::Error("HttpClient: curl_multi_init failed; every request will fail");
    }
}

HttpClient::~HttpClient()
{
    // Callbacks are dropped here, not called. Each easy handle leaves the multi handle before its
    // record is released, and the multi handle is cleaned up last, the order libcurl asks for.
    // Records still held elsewhere are left as Done.
    for (auto& transfer : transfers_) {
        if (transfer->state == HttpTransfer::State::Running && transfer->easy != nullptr) {
            curl_multi_remove_handle(Multi(multi_), transfer->easy);
        }
        transfer->Release();
        transfer->state = HttpTransfer::State::Done;
        transfer->onDone = nullptr;
    }
    transfers_.clear();
    if (multi_ != nullptr) {
        curl_multi_cleanup(Multi(multi_));
    }
}

std::string HttpClient::EncodeForm(const HttpPairs& fields)
{
    InitCurlOnce();
    std::string body;
    auto append = [&body](const std::string& text) {
        if (text.empty()) {
            return;
        }
        // The handle argument is ignored by this libcurl; the length makes NULs safe.
        char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
        if (escaped != nullptr) {
            body += escaped;
            curl_free(escaped);
        }
    };
    for (const auto& [key, value] : fields) {
        // Even an empty pair writes "=", so a non-empty body means a pair came before. The pairs
        // a="1 2" and b="x&y" give "a=1%202&b=x%26y"; a space becomes %20, not a plus sign.
        if (!body.empty()) {
            body += '&';
        }
        append(key);
        body += '=';
        append(value);
    }
    return body;
}

HttpRequest HttpClient::PostForm(std::string_view url, const HttpPairs& fields, Timeout timeout,
                                 Callback onDone)
{
    auto transfer = std::make_shared<HttpTransfer>();
    transfer->url = url;
    transfer->postBody = EncodeForm(fields);
    transfer->isPost = true;
    // A name with nothing after the colon removes curl's own header, so the body is sent without
    // waiting for "100 Continue". No Content-Type is needed: curl's default for a POST is the form
    // type.
    transfer->headerList = curl_slist_append(nullptr, "Expect:");
    transfer->onDone = std::move(onDone);
    return Start(std::move(transfer), timeout);
}

HttpRequest HttpClient::PostRaw(std::string_view url, const HttpPairs& headers, std::string body,
                                Timeout timeout, Callback onDone)
{
    auto transfer = std::make_shared<HttpTransfer>();
    transfer->url = url;
    transfer->postBody = std::move(body);
    transfer->isPost = true;
    transfer->onDone = std::move(onDone);
    for (const auto& [name, value] : headers) {
        // "Name;" is curl's way to send a header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        // curl copies the line, so the temporary string may go. The list head has to be stored
        // again after each append.
        transfer->headerList = curl_slist_append(transfer->headerList, line.c_str());
    }
    // Without this curl waits for "100 Continue" on larger bodies, which some
    // servers never send.
    if (!HasHeader(headers, "Expect")) {
        transfer->headerList = curl_slist_append(transfer->headerList, "Expect:");
    }
    return Start(std::move(transfer), timeout);
}

HttpRequest HttpClient::Get(std::string_view url, Timeout timeout, Callback onDone)
{
    auto transfer = std::make_shared<HttpTransfer>();
    transfer->url = url;
    transfer->onDone = std::move(onDone);
    return Start(std::move(transfer), timeout);
}

HttpRequest HttpClient::Start(std::shared_ptr<HttpTransfer> transfer, Timeout timeout)
{
    transfer->owner = this;
    HttpRequest request(transfer);
    // Listed before anything can fail, so that Pump also finds and reports a transfer that never
    // started.
    transfers_.push_back(transfer);

    CURL* easy = multi_ != nullptr ? curl_easy_init() : nullptr;
    if (easy == nullptr) {
        // Reported from the next Pump like every other result.
        transfer->state = HttpTransfer::State::Finished;
        transfer->result.curlCode = CURLE_FAILED_INIT;
        transfer->result.error = curl_easy_strerror(CURLE_FAILED_INIT);
        Log::Error("HttpClient: could not start a transfer to " + transfer->url);
        return request;
    }
    transfer->easy = easy;
    // curl keeps this raw pointer, and Pump reads it back to find the record that belongs to a
    // completed handle.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
    // Keeps curl from using signals for its timeouts, which do not mix well with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer.data());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    // The two checks differ: the first verifies the certificate's chain of trust, the second that
    // the certificate was issued for the host in the URL.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // A redirect must never turn a remote address into a local file read.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // The limit covers the whole transfer, connecting included. Zero or a negative value leaves
    // curl's default, which is no overall limit.
    if (timeout.count() > 0) {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    }
    if (transfer->isPost) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets the body contain NUL bytes. curl does not copy the data, so
        // postBody must stay unchanged until the transfer ends.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(transfer->postBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postBody.data());
    }
    if (transfer->headerList != nullptr) {
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);
    }
    // A refused handle never joined the multi handle, so it is released without being removed. The
    // callback still waits for the next Pump.
    if (CURLMcode code = curl_multi_add_handle(Multi(multi_), easy); code != CURLM_OK) {
        transfer->Release();
        transfer->state = HttpTransfer::State::Finished;
        transfer->result.curlCode = CURLE_FAILED_INIT;
        transfer->result.error = curl_multi_strerror(code);
        Log::Error("HttpClient: could not queue a transfer to " + transfer->url);
    }
    return request;
}

void HttpClient::Finish(HttpTransfer& transfer, int curlCode)
{
    HttpResult& result = transfer.result;
    result.curlCode = curlCode;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &result.status);
    // A transport failure outweighs any status already received. The error buffer has the more
    // specific text, but curl may leave it empty.
    if (curlCode != CURLE_OK) {
        result.ok = false;
        result.error = transfer.errorBuffer[0] != '\0'
                           ? std::string(transfer.errorBuffer.data())
                           : std::string(curl_easy_strerror(static_cast<CURLcode>(curlCode)));
    } else if (result.status >= 200 && result.status < 300) {
        result.ok = true;
    } else if (result.status == 0 && IsFileScheme(transfer.easy)) {
        // Local files have no status code, so 0 counts as success for that scheme alone.
        result.ok = true;
    } else {
        result.ok = false;
        // A 404 gives "HTTP 404"; the body and headers received remain in the result.
        result.error = "HTTP " + std::to_string(result.status);
    }
    // Comes after the queries above, which need the handle. Removal also invalidates curl's
    // completion message, from which Pump has already taken the code.
    curl_multi_remove_handle(Multi(multi_), transfer.easy);
    transfer.Release();
    transfer.state = HttpTransfer::State::Finished;
}

void HttpClient::Pump()
{
    if (transfers_.empty()) {
        return;
    }
    if (Runtime::Exists()) {
        Runtime::Current().KeepAwake(); // answers are read here, so the loop must not sleep on them
    }
    int running = 0;
    // Does whatever work is ready and returns without waiting, so transfers advance only as often
    // as Pump runs.
    curl_multi_perform(Multi(multi_), &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        HttpTransfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (transfer != nullptr) {
            Finish(*transfer, message->data.result);
        }
    }

    // Callbacks may start, cancel or destroy anything, so work from a copy and
    // re-check each entry before calling it.
    std::vector<std::shared_ptr<HttpTransfer>> finished;
    for (const auto& transfer : transfers_) {
        if (transfer->state == HttpTransfer::State::Finished) {
            finished.push_back(transfer);
        }
    }
    // Expires when a callback destroys this client; after that no member may be touched, so the
    // loop returns at once.
    std::weak_ptr<char> alive = alive_;
    for (auto& transfer : finished) {
        if (alive.expired()) {
            return;
        }
        if (transfer->state != HttpTransfer::State::Finished) {
            continue; // cancelled by an earlier callback
        }
        // Done and off the list before the callback runs, so a Cancel from inside it does nothing
        // and the result cannot be delivered twice. The local vector keeps the record alive
        // meanwhile.
        transfer->state = HttpTransfer::State::Done;
        std::erase(transfers_, transfer);
        // Moved out so that whatever the callback captured is freed after this call, even if a
        // request handle keeps the record.
        Callback onDone = std::move(transfer->onDone);
        transfer->onDone = nullptr;
        if (onDone) {
            onDone(transfer->result);
        }
    }
}

bool HttpClient::HasPending() const
{
    // Finished transfers whose callback has not run yet count as pending too.
    return !transfers_.empty();
}

std::size_t HttpClient::PendingCount() const
{
    return transfers_.size();
}

void HttpClient::Cancel(HttpTransfer& transfer)
{
    if (transfer.state == HttpTransfer::State::Done) {
        return;
    }
    // A Finished transfer has already left the multi handle, or never joined it, and only needs
    // its callback dropped.
    if (transfer.state == HttpTransfer::State::Running && transfer.easy != nullptr) {
        curl_multi_remove_handle(Multi(multi_), transfer.easy);
    }
    transfer.Release();
    transfer.state = HttpTransfer::State::Done;
    transfer.onDone = nullptr;
    // Last: this may free the transfer when no handle holds it.
    std::erase_if(transfers_, [&transfer](const auto& held) { return held.get() == &transfer; });
}

void HttpClient::CancelAll()
{
    // Cancel erases from the list, so the loop walks a copy, which also keeps each record alive
    // during its call.
    auto all = transfers_;
    for (auto& transfer : all) {
        Cancel(*transfer);
    }
}

} // namespace engine
