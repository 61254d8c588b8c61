#pragma once

#include "framework/json/JsonException.hpp"

#include <string_view>

namespace fw {

/// A position outside an array: "Index {0} out of array range! (count={1},name="{2}")".
class JIndexOutOfRangeException : public JsonException
{
public:
    JIndexOutOfRangeException(long long index, int count, std::string_view name);
};

} // namespace fw
