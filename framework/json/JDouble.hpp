#pragma once

#include "framework/json/JNumber.hpp"

namespace fw {

/// A JSON number held as a 64-bit float.
class JDouble : public JNumber<double, JDouble>
{
public:
    explicit JDouble(double value = 0) : JNumber(value) {}
};

} // namespace fw
