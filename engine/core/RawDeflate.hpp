#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Raw DEFLATE (RFC 1951, no zlib header): the analytics bodies and the patch archives.
/// InflateRaw answers None when the
/// stream is damaged, incomplete, followed by junk, or would grow beyond `limit` bytes.
std::optional<std::string> InflateRaw(std::string_view compressed, std::size_t limit);
/// The best compression zlib offers, or its default level.
std::string DeflateRaw(std::string_view raw, bool best = false);

} // namespace engine
