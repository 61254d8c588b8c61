#pragma once

#include "engine/host/HostProxy.hpp"

#include <string>

namespace game {

/// The listener handed to the host: "onCallback"(int id, String content) and
/// "onEvent"(String evt, String content), both forwarded to the client's native bridge.
class AndroidDelegate : public engine::HostProxy
{
public:
    explicit AndroidDelegate(std::string interfaceName);
};

} // namespace game
