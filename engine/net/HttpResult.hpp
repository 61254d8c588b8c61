#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Ordered name/value pairs: form fields, request headers, answer headers.
using HttpPairs = std::vector<std::pair<std::string, std::string>>;

/// What a finished transfer reports to its callback.
struct HttpResult
{
    /// The transfer completed and the answer is a success (HTTP 2xx, or a
    /// file: URL that was read).
    bool ok = false;
    /// HTTP status of the last answer; 0 when no answer came (or file: URLs).
    long status = 0;
    /// libcurl's CURLcode; 0 when the transfer itself worked, even for a 500.
    int curlCode = 0;
    /// Empty when ok; else curl's message or "HTTP <status>".
    std::string error;
    /// The answer body, byte for byte (may hold NULs).
    std::string body;
    /// Answer headers of the last answer, in the order received, names as sent.
    HttpPairs headers;

    [[nodiscard]] std::span<const std::uint8_t> Bytes() const
    {
        return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
    }
    /// First header with this name, compared without case; empty when absent.
    [[nodiscard]] std::string_view Header(std::string_view name) const;
};

} // namespace engine
