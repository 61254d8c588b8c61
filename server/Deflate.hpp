#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace server {

/// Raw DEFLATE (RFC 1951) without header, as the game's reporter sends it. None when the
/// stream is damaged, incomplete, followed by junk, or would grow beyond `limit` bytes.
std::optional<std::string> InflateRaw(std::string_view compressed, std::size_t limit);
std::string DeflateRaw(std::string_view raw);

} // namespace server
