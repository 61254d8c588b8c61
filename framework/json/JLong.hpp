#pragma once

#include "framework/json/JNumber.hpp"

namespace fw {

/// A JSON number held as a signed 64-bit integer.
class JLong : public JNumber<std::int64_t, JLong>
{
public:
    explicit JLong(std::int64_t value = 0) : JNumber(value) {}
};

} // namespace fw
