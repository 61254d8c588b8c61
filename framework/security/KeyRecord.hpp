#pragma once

#include <string>
#include <string_view>

namespace fw {

/// Key material as shipped in the built-in resources: a JSON object with the text
/// members "key" and "iv". Read afresh on every request so a replaced record takes
/// effect without a restart; the values never reach a log line or a message.
struct KeyRecord
{
    std::string key;
    std::string iv;

    /// Loads the record named `resourceName` ("AESKey", "DESKey"). Throws
    /// SecurityException when it is missing, is not a JSON object or lacks a text member.
    [[nodiscard]] static KeyRecord Load(std::string_view resourceName);
};

} // namespace fw
