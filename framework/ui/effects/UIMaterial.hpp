#pragma once

#include <string>

namespace fw {

/// A UI "material". The renderer has no shaders, so a material is a colour treatment that
/// the framework applies to a graphic's colour: `grey` draws it desaturated with the weights.
struct UIMaterial
{
    std::string name;
    bool grey = false;
    float weightR = 0.299f;
    float weightG = 0.587f;
    float weightB = 0.114f;
};

} // namespace fw
