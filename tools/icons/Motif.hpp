#pragma once

#include "engine/ui/Color.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

/// One rounded square of the hall's motif, in the motif's own frame (origin top left, y down).
struct MotifCell
{
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    float radius = 0;
    engine::Color color;
};

/// The little grid the hall shows above its buttons: the source of the program's icon.
struct Motif
{
    float width = 0;
    float height = 0;
    std::vector<MotifCell> cells;
};

/// Reads the object named "Motif" from a scene file (the hall's) and its image children.
/// Nothing, with the reason in error, when the scene has no usable motif.
[[nodiscard]] std::optional<Motif> ReadMotif(std::string_view sceneJson, std::string& error);

} // namespace tools
