#pragma once

#include "framework/json/JNumber.hpp"

namespace fw {

/// A JSON number held as a signed 32-bit integer.
class JInt : public JNumber<std::int32_t, JInt>
{
public:
    explicit JInt(std::int32_t value = 0) : JNumber(value) {}
};

} // namespace fw
