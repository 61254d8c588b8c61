#pragma once

#include "engine/core/GameObject.hpp"

#include <string>

namespace fw {

/// Where a template value is being read: for error lines and for references, which are
/// paths relative to the template's root object.
struct TemplateContext
{
    /// The template's resource path ("UI/GameBoard").
    std::string templatePath;
    /// The object being read, relative to the root ("Top/Clock"; "" for the root).
    std::string objectPath;
    engine::GameObject* root = nullptr;

    /// The object at `path` ("" or "." is the root); null with `error` set when missing.
    [[nodiscard]] engine::GameObject* Resolve(const std::string& path, std::string& error) const;
    /// "UI/GameBoard: Top/Clock: " (the root shows as its name).
    [[nodiscard]] std::string Where() const;
};

} // namespace fw
