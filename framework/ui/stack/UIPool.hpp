#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "framework/ui/stack/UIPoolObjList.hpp"
#include "framework/ui/templates/UITemplate.hpp"

#include <map>
#include <memory>

namespace fw {

/// Instances of templates, reused per template: Despawn without destroy parks an instance
/// inactive under the pool's object and the next Spawn of its template takes the oldest.
class UIPool : public engine::Behaviour
{
public:
    /// An instance of `templ`, active, after OnUISpawned on its IUIPoolBehaviours. Null (and
    /// an error line) when there is no template or its prototype is gone.
    engine::GameObject* Spawn(const UITemplatePtr& templ);
    /// Takes an instance back: destroyed, or parked for reuse. Unknown instances are ignored.
    void Despawn(engine::GameObject* instance, bool destroy);
    /// Forgets every instance; with `destroy` they are destroyed too.
    void Clean(bool destroy);

    /// Instances of `templ` in use and parked (for tests and tools).
    [[nodiscard]] const UIPoolObjList* ListOf(const UITemplatePtr& templ) const;

protected:
    UIPool() = default;
    // A pool's bookkeeping belongs to its own instances: a copy starts empty.
    UIPool(const UIPool& other) : engine::Behaviour(other) {}

    std::map<UITemplatePtr, std::shared_ptr<UIPoolObjList>> _templateToList;
    std::map<const engine::GameObject*, std::shared_ptr<UIPoolObjList>> _insToList;
};

} // namespace fw
