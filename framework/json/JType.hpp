#pragma once

#include <string_view>

namespace fw {

/// The kind of a JSON node; the four number classes share Number.
enum class JType
{
    None = 0,
    Null = 1,
    Bool = 2,
    Number = 3,
    String = 4,
    Object = 5,
    Array = 6,
};

/// The kind's name as error messages show it ("Object", "Number"...).
[[nodiscard]] std::string_view JTypeName(JType type);

} // namespace fw
