/*
 * Keeps the names and numeric values of enums per C++ type, so template text can be turned into
 * enum values. Add must run before the lookups; an unregistered type yields no value or an empty
 * string.
 */
#include "framework/ui/templates/TemplateEnums.hpp"

#include <unordered_map>

namespace fw {

namespace {

std::unordered_map<std::type_index, std::vector<std::pair<std::string, long long>>>& Table()
{
    // A function-local static is built on first use, so registration during static initialization
    // also works.
    static std::unordered_map<std::type_index, std::vector<std::pair<std::string, long long>>> table;
    return table;
}

} // namespace

void TemplateEnums::Add(const std::type_info& type, std::vector<std::pair<std::string, long long>> values)
{
    // Assignment replaces the whole list if the type was already added.
    Table()[std::type_index(type)] = std::move(values);
}

std::optional<long long> TemplateEnums::Find(const std::type_info& type, const std::string& name)
{
    auto it = Table().find(std::type_index(type));
    if (it == Table().end()) {
        return std::nullopt;
    }
    for (const auto& [n, v] : it->second) {
        if (n == name) {
            return v;
        }
    }
    return std::nullopt;
}

bool TemplateEnums::Has(const std::type_info& type)
{
    return Table().contains(std::type_index(type));
}

std::string TemplateEnums::NamesOf(const std::type_info& type)
{
    std::string text;
    auto it = Table().find(std::type_index(type));
    if (it == Table().end()) {
        return text;
    }
    for (const auto& entry : it->second) {
        text += (text.empty() ? "" : ", ") + entry.first;
    }
    return text;
}

} // namespace fw
