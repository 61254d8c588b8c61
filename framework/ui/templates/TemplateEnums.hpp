#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace fw {

/// Names of enum values that templates may write ("alignment": "MiddleCenter").
class TemplateEnums
{
public:
    template <typename E>
    static void Register(std::initializer_list<std::pair<const char*, E>> values)
    {
        std::vector<std::pair<std::string, long long>> list;
        for (const auto& [name, value] : values) {
            list.emplace_back(name, static_cast<long long>(value));
        }
        Add(typeid(E), std::move(list));
    }
    /// The same from a list built at run time (names of every value of a long enum).
    template <typename E>
    static void Register(const std::vector<std::pair<std::string, E>>& values)
    {
        std::vector<std::pair<std::string, long long>> list;
        for (const auto& [name, value] : values) {
            list.emplace_back(name, static_cast<long long>(value));
        }
        Add(typeid(E), std::move(list));
    }

    /// The value of `name` for enum type `type`; nullopt when the name (or the type) is unknown.
    [[nodiscard]] static std::optional<long long> Find(const std::type_info& type, const std::string& name);
    [[nodiscard]] static bool Has(const std::type_info& type);
    /// "A, B, C" for error lines.
    [[nodiscard]] static std::string NamesOf(const std::type_info& type);

private:
    static void Add(const std::type_info& type, std::vector<std::pair<std::string, long long>> values);
};

} // namespace fw
