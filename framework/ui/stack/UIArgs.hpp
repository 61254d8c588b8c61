#pragma once

#include <any>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace fw {

/// The loosely typed show arguments a screen is put up with: strings, ints, bools,
/// callbacks (std::function), records (std::shared_ptr). Each element keeps its exact type.
using UIArgs = std::vector<std::any>;

namespace detail {
template <typename T>
std::any ToArg(T&& value)
{
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
        return std::any(std::string(value));
    } else {
        return std::any(std::forward<T>(value));
    }
}
} // namespace detail

/// Packs values into UIArgs; string literals become std::string so that handlers can
/// take std::string parameters.
template <typename... Ts>
UIArgs MakeArgs(Ts&&... values)
{
    UIArgs args;
    args.reserve(sizeof...(Ts));
    (args.push_back(detail::ToArg(std::forward<Ts>(values))), ...);
    return args;
}

/// A readable name of a C++ type for error lines ("int", "std::string", "GameBoard").
std::string TypeDisplayName(const std::type_info& type);

} // namespace fw
