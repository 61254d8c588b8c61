#pragma once

#include "framework/json/Json.hpp"
#include "framework/ui/templates/UITemplate.hpp"

#include <string>
#include <string_view>

namespace fw {

/// Reads screen templates (JSON object trees, see TEMPLATES.md) into inactive prototype trees.
/// Any unknown component type, field, event or method, bad value or unresolved reference
/// fails the whole template with one error line naming the template and object path.
class TemplateReader
{
public:
    /// Registers the template loader with engine::Resources and the engine's UI component
    /// types, once. Safe to call any number of times.
    static void EnsureRegistered();

    /// A template from JSON text; null (and an error line) when it cannot be built.
    [[nodiscard]] static UITemplatePtr Read(const std::string& path, std::string_view text);
    /// A template from a JSON object; null with `error` set (not logged) when it cannot be built.
    [[nodiscard]] static UITemplatePtr Read(const std::string& path, const JObjectPtr& root, std::string& error);
};

} // namespace fw
