#pragma once

#include "engine/ui/Color.hpp"
#include "tools/icons/Motif.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

/// A filled rounded rectangle in icon units (origin top left, y down): the motif's own cell shape.
using IconShape = MotifCell;

/// The program's icon: a square canvas of side units, shapes painted in order.
struct IconArt
{
    float side = 0;
    std::vector<IconShape> shapes;
};

/// The motif centred on a light card with a thin outline, so it reads on light and dark panels.
[[nodiscard]] IconArt MakeIcon(const Motif& motif);

/// The icon as a standalone SVG document (the hicolor theme's scalable size).
[[nodiscard]] std::string ToSvg(const IconArt& art);

/// The icon at pixels × pixels, RGBA8 with straight alpha, each pixel from 4 × 4 samples.
[[nodiscard]] std::vector<std::uint8_t> Rasterise(const IconArt& art, int pixels);

} // namespace tools
