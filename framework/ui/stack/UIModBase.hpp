#pragma once

#include "framework/ui/stack/UIStack.hpp"

#include <string>
#include <vector>

namespace fw {

/// A screen stack that resolves screens by resource name ("UI/HallBoard") through the
/// language-aware loader, so a language folder or the patch folder can replace a screen.
/// The generic single-instance module is fw::UIMod<T>.
class UIModBase : public UIStack
{
public:
    /// Nothing in the game reads or writes it.
    std::string Current;

    using UIStack::Cover;
    using UIStack::Overlay;
    using UIPool::Spawn;

    /// An instance of the named template from the pool, not stacked. Null when the name
    /// resolves to no template (logged).
    virtual engine::GameObject* Spawn(const std::string& name);
    /// Resolves every name in order and covers with them (destroyBefore false).
    virtual UIGroup* Cover(const std::vector<std::string>& names, bool destroyBefore = false, const UIArgs& args = {});
    /// Resolves every name in order and overlays them.
    virtual UIGroup* Overlay(const std::vector<std::string>& names, const UIArgs& args = {});
    /// The template of a resource path, or null.
    [[nodiscard]] static UITemplatePtr GetTemplate(const std::string& name);

protected:
    UIModBase() = default;
    UIModBase(const UIModBase&) = default;
};

} // namespace fw
