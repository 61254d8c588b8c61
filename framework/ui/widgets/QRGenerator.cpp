/*
 * Turns a text into a square picture of its QR code. The shorter overloads fill in default colours
 * and level L and pass on to the last one, which does the work: libqrencode lays out the modules,
 * the picture is filled with the light colour, and each dark module is painted over it as a block
 * of pixels. The light border comes from that first fill, since the painting loop starts inside
 * it.
 */
#include "framework/ui/widgets/QRGenerator.hpp"

#include "engine/core/Log.hpp"

#include <qrencode.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace fw {

namespace {

std::uint8_t Channel(float v)
{
    // Clamping comes before the scaling, so a component outside 0..1 cannot wrap around in the
    // 8-bit cast. 0.5 gives 127.5, which rounds to 128; 1.7 gives 255.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

QRecLevel LevelOf(QRGenerator::ErrorCorrectionLevel level)
{
    switch (level) {
    case QRGenerator::ErrorCorrectionLevel::L:
        return QR_ECLEVEL_L;
    case QRGenerator::ErrorCorrectionLevel::M:
        return QR_ECLEVEL_M;
    case QRGenerator::ErrorCorrectionLevel::Q:
        return QR_ECLEVEL_Q;
    case QRGenerator::ErrorCorrectionLevel::H:
        return QR_ECLEVEL_H;
    }
    // Reached only by a value cast into the enum from outside its four names; it falls back to
    // level L.
    return QR_ECLEVEL_L;
}

} // namespace

std::shared_ptr<engine::render::Picture> QRGenerator::EncodeString(const std::string& text)
{
    return EncodeString(text, engine::Color::black(), engine::Color::white(), ErrorCorrectionLevel::L);
}

std::shared_ptr<engine::render::Picture> QRGenerator::EncodeString(const std::string& text, engine::Color darkColor,
                                                                   engine::Color lightColor)
{
    return EncodeString(text, darkColor, lightColor, ErrorCorrectionLevel::L);
}

std::shared_ptr<engine::render::Picture> QRGenerator::EncodeString(const std::string& text, engine::Color darkColor,
                                                                   engine::Color lightColor,
                                                                   ErrorCorrectionLevel errorCorrectionLevel)
{
    // 8-bit mode keeps any UTF-8 text (URLs, Chinese) byte for byte; version 0 picks the smallest.
    std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeString8bit(text.c_str(), 0, LevelOf(errorCorrectionLevel)), QRcode_free);
    if (!code) {
        engine::Log::Error("QRGenerator: cannot encode a text of " + std::to_string(text.size()) + " bytes");
        return nullptr;
    }
    const int modules = code->width;
    // The quiet zone counts on both sides. The smallest code has 21 modules, so its side is (21 +
    // 2 * 4) * 20 = 580 pixels.
    const int side = (modules + 2 * QUIET_ZONE_MODULES) * PIXELS_PER_MODULE;
    auto picture = std::make_shared<engine::render::Picture>(side, side);
    picture->Fill(Channel(lightColor.r), Channel(lightColor.g), Channel(lightColor.b), Channel(lightColor.a));
    const std::uint8_t dark[4] = {Channel(darkColor.r), Channel(darkColor.g), Channel(darkColor.b),
                                  Channel(darkColor.a)};
    auto& pixels = picture->MutablePixels();
    for (int my = 0; my < modules; ++my) {
        for (int mx = 0; mx < modules; ++mx) {
            // Only the lowest bit of a libqrencode module byte tells dark from light; the higher
            // bits describe the module's role and must be masked off.
            if (!(code->data[my * modules + mx] & 1)) {
                continue;
            }
            const int x0 = (mx + QUIET_ZONE_MODULES) * PIXELS_PER_MODULE;
            const int y0 = (my + QUIET_ZONE_MODULES) * PIXELS_PER_MODULE;
            for (int y = y0; y < y0 + PIXELS_PER_MODULE; ++y) {
                // Four bytes a pixel, rows from the top without padding. In a 580-pixel picture,
                // module (0, 0) starts at pixel (80, 80), so at byte (80 * 580 + 80) * 4 = 185920.
                std::uint8_t* row = pixels.data() + (static_cast<std::size_t>(y) * side + x0) * 4;
                for (int x = 0; x < PIXELS_PER_MODULE; ++x) {
                    std::copy(dark, dark + 4, row + x * 4);
                }
            }
        }
    }
    picture->Touch();
    return picture;
}

} // namespace fw
