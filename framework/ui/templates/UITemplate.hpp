#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"

#include <memory>
#include <string>

namespace fw {

/// A screen template: an inactive prototype object tree (kept across scene loads) that the
/// pool copies with GameObject::Instantiate. Loaded from a JSON template by the resource
/// store (AssetType::Template), or made from a tree built in code.
class UITemplate : public engine::Asset
{
public:
    static constexpr engine::AssetType kAssetType = engine::AssetType::Template;

    /// Takes `root` (and its children) as the prototype: it is deactivated and kept across
    /// scene loads. `path` names the template in logs ("UI/GameBoard").
    [[nodiscard]] static std::shared_ptr<UITemplate> FromObject(std::string path, engine::GameObject& root);

    UITemplate(std::string path, engine::GameObject& prototype);
    ~UITemplate() override;
    UITemplate(const UITemplate&) = delete; // owns its prototype tree
    UITemplate& operator=(const UITemplate&) = delete;

    /// The resource path it was loaded by ("UI/GameBoard").
    [[nodiscard]] const std::string& Path() const { return path_; }
    /// The prototype, or null once it was destroyed (scene teardown).
    [[nodiscard]] engine::GameObject* Prototype() const { return prototype_.Get(); }

private:
    std::string path_;
    engine::Handle<engine::GameObject> prototype_;
};

using UITemplatePtr = std::shared_ptr<UITemplate>;

} // namespace fw
