#pragma once

#include "engine/net/HttpClient.hpp"

namespace engine {

class Runtime;

/// An HTTP client kept in a runtime's service slot and pumped with the frame's other
/// transfers: `Runtime::Current().Get<RuntimeHttp>().client`. It dies with the runtime, and
/// its callbacks with it.
class RuntimeHttp
{
public:
    explicit RuntimeHttp(Runtime& runtime);
    ~RuntimeHttp();
    RuntimeHttp(const RuntimeHttp&) = delete; // the frame hook points at this object
    RuntimeHttp& operator=(const RuntimeHttp&) = delete;

    HttpClient client;

private:
    Runtime& runtime_;
    int pump_ = 0;
};

} // namespace engine
