/*
 * Converts whole buffers to and from headerless DEFLATE with zlib, unpacking chunk by chunk so
 * that the size limit can stop it early, and packing in a single call.
 */
#include "server/Deflate.hpp"

#include <zlib.h>

namespace server {

std::optional<std::string> InflateRaw(std::string_view compressed, std::size_t limit)
{
    z_stream stream{};
    // A negative window size tells zlib to expect no header or checksum; 15 stands for a 32 KB
    // window.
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
        // Checked after each chunk, so with a limit of 20000 the second full chunk (32768 bytes in
        // all) stops the loop, at most one buffer past the limit.
        if (out.size() > limit || (rc == Z_BUF_ERROR && stream.avail_in == 0)) {
            break;
        }
    }
    bool complete = rc == Z_STREAM_END && stream.avail_in == 0 && out.size() <= limit;
    inflateEnd(&stream);
    if (!complete) {
        return std::nullopt;
    }
    return out;
}

std::string DeflateRaw(std::string_view raw)
{
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    stream.avail_in = static_cast<uInt>(raw.size());
    // deflateBound gives the worst-case size, so one Z_FINISH call has room for the whole stream;
    // the unused tail is cut off below.
    std::string out(deflateBound(&stream, static_cast<uLong>(raw.size())), '\0');
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(out.size() - stream.avail_out);
    deflateEnd(&stream);
    return out;
}

} // namespace server
