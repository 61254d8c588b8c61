/*
 * Converts colours between float channels and hex text, two digits per channel, with FromHex built
 * on TryParse and replacing its failure by a visible colour.
 */
#include "engine/ui/Color.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace engine {
namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::optional<Color> Color::TryParse(std::string_view hex)
{
    if (!hex.empty() && hex.front() == '#') {
        hex.remove_prefix(1);
    }
    // Both lengths are even, so reading hex[i + 1] below stays in range.
    if (hex.size() != 6 && hex.size() != 8) {
        return std::nullopt;
    }
    // Six digits fill only the first three, which leaves alpha at 1.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexDigit(hex[i]);
        int lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        // "80" gives 8 * 16 + 0 = 128, so about 0.502; ToHex rounds it back to 128.
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color Color::FromHex(std::string_view hex)
{
    if (auto parsed = TryParse(hex)) {
        return *parsed;
    }
    Log::Warning("Color: \"" + std::string(hex) + "\" is not #RRGGBB or #RRGGBBAA");
    return {1, 0, 1, 1};
}

std::string Color::ToHex() const
{
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    // Holds '#', eight digits and the terminator; the clamp keeps each value to two digits.
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return buffer;
}

} // namespace engine
