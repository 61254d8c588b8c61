#include "framework/ui/stack/UIModBase.hpp"
#include "engine/core/Runtime.hpp"

#include "engine/core/Log.hpp"
#include "framework/resources/LResources.hpp"
#include "framework/resources/ResManager.hpp"
#include "framework/ui/templates/TemplateReader.hpp"

#include <map>

namespace fw {

namespace {

std::vector<UITemplatePtr> Resolve(const std::vector<std::string>& names)
{
    std::vector<UITemplatePtr> templates;
    templates.reserve(names.size());
    for (const auto& name : names) {
        templates.push_back(UIModBase::GetTemplate(name));
    }
    return templates;
}

// A root with nothing but its transform and no children: no screen, no tip, nothing to show.
bool BuildsNothing(const UITemplate& templ)
{
    const engine::GameObject* root = templ.Prototype();
    return root && root->ChildCount() == 0 && root->Components().size() <= 1;
}

} // namespace

namespace {
// Per runtime: templates hold objects of the runtime that loaded them.
struct TemplateCache
{
    std::map<std::string, std::weak_ptr<UITemplate>> byKey;
};
} // namespace

UITemplatePtr UIModBase::GetTemplate(const std::string& name)
{
    TemplateReader::EnsureRegistered();
    // One template per path and language while anyone (a pool) holds it, so pooled
    // instances are found again by name.
    auto& cache = engine::Runtime::Current().Get<TemplateCache>().byKey;
    const std::string key = LResources::CurrentPath() + "|" + name;
    if (auto it = cache.find(key); it != cache.end()) {
        if (auto alive = it->second.lock(); alive && alive->Prototype()) {
            return alive;
        }
    }
    auto templ = std::dynamic_pointer_cast<UITemplate>(LResources::Load(name, engine::AssetType::Template));
    if (templ && BuildsNothing(*templ) && ResManager::Ins().ReqFile(ResManager::PatchKey(name))) {
        // A patch that reads as a template but builds no object tree (an empty object) would
        // leave a blank screen that cannot be closed: the built-in template stands in.
        engine::Log::Warning("UIMod: the patch of \"" + name + "\" builds nothing; the built-in template is used");
        templ = std::dynamic_pointer_cast<UITemplate>(engine::Resources::Load(name, engine::AssetType::Template));
    }
    if (templ) {
        cache[key] = templ;
    }
    return templ;
}

engine::GameObject* UIModBase::Spawn(const std::string& name)
{
    auto templ = GetTemplate(name);
    if (!templ) {
        engine::Log::Error("UIMod: no template \"" + name + "\"");
        return nullptr;
    }
    return UIPool::Spawn(templ);
}

UIGroup* UIModBase::Cover(const std::vector<std::string>& names, bool /*destroyBefore*/, const UIArgs& args)
{
    return UIStack::Cover(Resolve(names), false, args);
}

UIGroup* UIModBase::Overlay(const std::vector<std::string>& names, const UIArgs& args)
{
    return UIStack::Overlay(Resolve(names), args);
}

} // namespace fw
