#pragma once

#include "framework/security/KeyRecord.hpp"

#include <string_view>

namespace fw {

/// The key material of the client configuration file.
struct DESKey
{
    static constexpr std::string_view DEFAULT_NAME = "DESKey";

    [[nodiscard]] static KeyRecord Load() { return KeyRecord::Load(DEFAULT_NAME); }
};

} // namespace fw
