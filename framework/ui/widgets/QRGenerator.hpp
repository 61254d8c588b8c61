#pragma once

#include "engine/render/Picture.hpp"
#include "engine/ui/Color.hpp"

#include <memory>
#include <string>

namespace fw {

/// QR Code pictures (ISO/IEC 18004, libqrencode) for RawImage::SetTexture.
class QRGenerator
{
public:
    static constexpr int PIXELS_PER_MODULE = 20;
    static constexpr int QUIET_ZONE_MODULES = 4;

    enum class ErrorCorrectionLevel
    {
        L = 0,
        M = 1,
        Q = 2,
        H = 3,
    };

    /// Black on white, level L.
    [[nodiscard]] static std::shared_ptr<engine::render::Picture> EncodeString(const std::string& text);
    [[nodiscard]] static std::shared_ptr<engine::render::Picture> EncodeString(const std::string& text,
                                                                               engine::Color darkColor,
                                                                               engine::Color lightColor);
    /// A square picture, (modules + 8) * 20 pixels a side; null (and an error line) when the
    /// text cannot be encoded (too long for any version).
    [[nodiscard]] static std::shared_ptr<engine::render::Picture>
    EncodeString(const std::string& text, engine::Color darkColor, engine::Color lightColor,
                 ErrorCorrectionLevel errorCorrectionLevel);
};

} // namespace fw
