/*
 * Packs and unpacks headerless DEFLATE data in memory through zlib. Unpacking goes piece by piece
 * through a fixed buffer under a size limit, while packing is one call into a string sized for the
 * worst case.
 */
#include "engine/core/RawDeflate.hpp"

#include <stdexcept>

#include <zlib.h>

namespace engine {

std::optional<std::string> InflateRaw(std::string_view compressed, std::size_t limit)
{
    z_stream stream{};
    // Negative window bits ask zlib for a raw stream, with no header and no checksum to verify.
    if (inflateInit2(&stream, -15) != Z_OK) {
        return std::nullopt;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    std::string out;
    char buffer[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        rc = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
        // Checked after each piece, so the output passes the limit by at most one buffer before
        // the loop stops.
        if (out.size() > limit || (rc == Z_BUF_ERROR && stream.avail_in == 0)) {
            break;
        }
    }
    // The stream must end exactly where the input ends: bytes left over after Z_STREAM_END also
    // fail.
    bool complete = rc == Z_STREAM_END && stream.avail_in == 0 && out.size() <= limit;
    inflateEnd(&stream);
    if (!complete) {
        return std::nullopt;
    }
    return out;
}

std::string DeflateRaw(std::string_view raw, bool best)
{
    z_stream stream{};
    if (deflateInit2(&stream, best ? Z_BEST_COMPRESSION : Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8,
            Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2 failed");
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    stream.avail_in = static_cast<uInt>(raw.size());
    // deflateBound gives the largest size the result can have, so a single Z_FINISH call can end
    // the stream.
    std::string out(deflateBound(&stream, static_cast<uLong>(raw.size())), '\0');
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (rc != Z_STREAM_END) {
        throw std::runtime_error("deflate failed");
    }
    return out;
}

} // namespace engine
