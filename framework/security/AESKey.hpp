#pragma once

#include "framework/security/KeyRecord.hpp"

#include <string_view>

namespace fw {

/// The key material of the encrypted preferences store.
struct AESKey
{
    static constexpr std::string_view DEFAULT_NAME = "AESKey";

    [[nodiscard]] static KeyRecord Load() { return KeyRecord::Load(DEFAULT_NAME); }
};

} // namespace fw
