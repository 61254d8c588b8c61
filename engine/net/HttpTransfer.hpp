#pragma once

// Internal to engine_net: the state of one request, shared between the client
// (which owns it) and the request handles (which only watch it).

#include "engine/net/HttpClient.hpp"

#include <array>
#include <curl/curl.h>
#include <string>

namespace engine {

struct HttpTransfer
{
    enum class State
    {
        Running,  // in the multi handle
        Finished, // result ready, callback not yet called
        Done,     // callback called or cancelled
    };

    HttpClient* owner = nullptr;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string url;
    std::string postBody;
    bool isPost = false;
    HttpClient::Callback onDone;
    HttpResult result;
    State state = State::Running;
    std::array<char, CURL_ERROR_SIZE> errorBuffer{};

    HttpTransfer() = default;
    ~HttpTransfer() { Release(); }
    // Owned by one shared_ptr; the easy handle cannot be shared.
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    void Release()
    {
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
            easy = nullptr;
        }
        if (headerList != nullptr) {
            curl_slist_free_all(headerList);
            headerList = nullptr;
        }
    }
};

} // namespace engine
