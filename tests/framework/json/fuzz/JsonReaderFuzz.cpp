// libFuzzer entry: any bytes must parse or fail with JsonException, never crash or hang;
// whatever parses must print and read back to an equal printout.
#include "framework/json/Json.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    fw::JTokenPtr node;
    try {
        node = fw::JToken::Parse(text);
    } catch (const fw::JsonException&) {
        return 0;
    }
    if (!node) {
        return 0;
    }
    const std::string printed = node->ToString();
    const std::string pretty = node->ToFormatString();
    const auto again = fw::JToken::Parse(printed);
    const auto againPretty = fw::JToken::Parse(pretty);
    if (!again || again->ToString() != printed || !againPretty || againPretty->ToString() != printed) {
        std::abort();
    }
    return 0;
}
