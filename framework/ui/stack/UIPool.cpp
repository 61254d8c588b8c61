/*
 * Hands out template instances and takes them back, reusing parked ones before cloning the
 * prototype. One list per template records what is in use and what is parked, and a second map
 * leads from an instance to that same list, so Despawn needs only the instance. Both directions
 * tell the instance's pool behaviours about the change.
 */
#include "framework/ui/stack/UIPool.hpp"

#include "engine/core/Log.hpp"
#include "framework/ui/stack/IUIPoolBehaviour.hpp"

#include <algorithm>

namespace fw {

namespace {

template <typename Fn>
void ForEachPoolBehaviour(engine::GameObject& instance, Fn fn)
{
    // Callbacks may add or destroy components, so matches are gathered as handles first and each
    // is looked up again just before its call.
    std::vector<engine::Handle<engine::Component>> handles;
    for (const auto& c : instance.Components()) {
        if (dynamic_cast<IUIPoolBehaviour*>(c.get()) && !c->IsDestroyPending()) {
            handles.emplace_back(c.get());
        }
    }
    for (auto& h : handles) {
        if (auto* c = h.Get()) {
            fn(*dynamic_cast<IUIPoolBehaviour*>(c));
        }
    }
}

std::string FormatSpawnError(const std::string& name)
{
    std::string text = "生成物体:{0}时出错，回收池中的一个实例为空，你是否手动的销毁了该物体";
    text.replace(text.find("{0}"), 3, name);
    return text;
}

} // namespace

engine::GameObject* UIPool::Spawn(const UITemplatePtr& templ)
{
    if (!templ || !templ->Prototype()) {
        engine::Log::Error(std::string("UIPool.Spawn: no template") + (templ ? " \"" + templ->Path() + "\"" : ""));
        return nullptr;
    }
    auto& list = _templateToList[templ];
    if (!list) {
        list = std::make_shared<UIPoolObjList>();
    }
    engine::GameObject* instance = nullptr;
    while (!list->_despawned.empty()) {
        engine::Handle<engine::GameObject> parked = list->_despawned.front();
        list->_despawned.pop_front();
        // A parked object may have been destroyed elsewhere; such entries are logged and dropped
        // until a live one turns up or the queue is empty.
        if (!parked || parked->IsDestroyPending()) {
            engine::Log::Error(FormatSpawnError(templ->Name()));
            continue;
        }
        instance = parked.Get();
        break;
    }
    if (!instance) {
        instance = &engine::GameObject::Instantiate(*templ->Prototype(), Owner());
        instance->SetName(templ->Name());
    }
    list->_spawned.emplace_back(instance);
    _insToList[instance] = list;
    instance->SetActive(true);
    ForEachPoolBehaviour(*instance, [](IUIPoolBehaviour& b) { b.OnUISpawned(); });
    return instance;
}

void UIPool::Despawn(engine::GameObject* instance, bool destroy)
{
    if (!instance) {
        return;
    }
    auto it = _insToList.find(instance);
    if (it == _insToList.end()) {
        return;
    }
    auto list = it->second;
    // Dead handles are swept out along with this instance.
    std::erase_if(list->_spawned, [instance](const auto& h) { return h.Get() == instance || !h; });
    if (!destroy) {
        list->_despawned.emplace_back(instance);
    }
    // The entry goes before the callbacks run, so a nested Despawn of the same instance finds
    // nothing and returns.
    _insToList.erase(it);
    engine::Handle<engine::GameObject> alive(instance);
    ForEachPoolBehaviour(*instance, [](IUIPoolBehaviour& b) { b.OnUIDespawn(); });
    // A behaviour may have destroyed the object in its callback, so it must not be touched after
    // that.
    if (!alive) {
        return;
    }
    if (destroy) {
        engine::GameObject::Destroy(instance);
    } else {
        instance->SetActive(false);
        // Moving it under the pool's owner takes it out of the group container, which UIStack
        // destroys next.
        instance->SetParent(Owner(), false);
    }
}

// Without `destroy` the objects stay in the scene but are unknown to the pool, so a later Despawn
// ignores them.
void UIPool::Clean(bool destroy)
{
    for (auto& [templ, list] : _templateToList) {
        if (destroy) {
            for (auto& h : list->_spawned) {
                if (auto* o = h.Get()) {
                    engine::GameObject::Destroy(o);
                }
            }
            for (auto& h : list->_despawned) {
                if (auto* o = h.Get()) {
                    engine::GameObject::Destroy(o);
                }
            }
        }
        list->_spawned.clear();
        list->_despawned.clear();
    }
    _templateToList.clear();
    _insToList.clear();
}

const UIPoolObjList* UIPool::ListOf(const UITemplatePtr& templ) const
{
    auto it = _templateToList.find(templ);
    return it == _templateToList.end() ? nullptr : it->second.get();
}

} // namespace fw
