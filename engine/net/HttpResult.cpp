/*
 * Scans the headers front to back; the view returned points into this result and must not outlive
 * it.
 */
#include "engine/net/HttpResult.hpp"

#include <algorithm>
#include <cctype>

namespace engine {

std::string_view HttpResult::Header(std::string_view name) const
{
    auto sameName = [name](const auto& pair) {
        return std::ranges::equal(pair.first, name, [](char a, char b) {
            // tolower is undefined for negative values, which a plain char can hold.
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    };
    auto it = std::ranges::find_if(headers, sameName);
    return it == headers.end() ? std::string_view{} : std::string_view{it->second};
}

} // namespace engine
