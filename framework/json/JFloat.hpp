#pragma once

#include "framework/json/JNumber.hpp"

namespace fw {

/// A JSON number held as a 32-bit float.
class JFloat : public JNumber<float, JFloat>
{
public:
    explicit JFloat(float value = 0) : JNumber(value) {}
};

} // namespace fw
