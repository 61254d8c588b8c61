/*
 * Ties a prototype tree to the lifetime of a shared template: the tree is deactivated on
 * construction and destroyed with the template, provided it still exists and the engine runtime
 * does too.
 */
#include "framework/ui/templates/UITemplate.hpp"

#include "engine/core/Runtime.hpp"

namespace fw {

namespace {

std::string LastComponent(const std::string& path)
{
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::shared_ptr<UITemplate> UITemplate::FromObject(std::string path, engine::GameObject& root)
{
    return std::make_shared<UITemplate>(std::move(path), root);
}

// The base class is initialised first, so LastComponent reads `path` before it is moved into
// path_.
UITemplate::UITemplate(std::string path, engine::GameObject& prototype)
    : engine::Asset(LastComponent(path))
    , path_(std::move(path))
    , prototype_(&prototype)
{
    prototype.SetActive(false);
    if (prototype.Parent() == nullptr) {
        engine::GameObject::DontDestroyOnLoad(prototype);
    }
}

UITemplate::~UITemplate()
{
    // The prototype goes with the last holder of the template.
    if (engine::GameObject* p = prototype_.Get(); p && engine::Runtime::Exists()) {
        engine::GameObject::Destroy(p);
    }
}

} // namespace fw
