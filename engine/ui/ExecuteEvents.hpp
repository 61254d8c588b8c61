#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

#include <exception>
#include <string>
#include <vector>

namespace engine {

/// Finds and calls event handlers on objects, as the event system does; also for widgets
/// that pass events on (a button inside a pager hands drags to the pager).
class ExecuteEvents
{
public:
    /// Whether a component can take events now (behaviours must be active and enabled).
    [[nodiscard]] static bool IsLive(const Component& component)
    {
        if (component.IsDestroyPending()) {
            return false;
        }
        if (const auto* behaviour = dynamic_cast<const Behaviour*>(&component)) {
            return behaviour->IsActiveAndEnabled();
        }
        return component.Owner() && component.Owner()->activeInHierarchy();
    }

    /// The live handlers of type H on `object` itself.
    template <typename H>
    [[nodiscard]] static std::vector<H*> HandlersOn(const GameObject& object)
    {
        std::vector<H*> result;
        for (const auto& c : object.Components()) {
            if (auto* h = dynamic_cast<H*>(c.get()); h && IsLive(*c)) {
                result.push_back(h);
            }
        }
        return result;
    }

    template <typename H>
    [[nodiscard]] static bool HasHandler(const GameObject& object)
    {
        return !HandlersOn<H>(object).empty();
    }

    /// The nearest object from `object` up its parents with a live handler of type H.
    template <typename H>
    [[nodiscard]] static GameObject* GetEventHandler(GameObject* object)
    {
        for (GameObject* o = object; o; o = o->Parent()) {
            if (HasHandler<H>(*o)) {
                return o;
            }
        }
        return nullptr;
    }

    /// Calls `call(handler)` on every live handler of type H on `object`; true if any ran.
    template <typename H, typename F>
    static bool Execute(GameObject* object, F&& call)
    {
        if (!object) {
            return false;
        }
        auto handlers = HandlersOn<H>(*object);
        // Handles: a handler may destroy its neighbours.
        std::vector<Handle<Component>> alive;
        for (H* h : handlers) {
            alive.emplace_back(dynamic_cast<Component*>(h));
        }
        for (std::size_t i = 0; i < handlers.size(); ++i) {
            if (!alive[i]) {
                continue;
            }
            try {
                call(*handlers[i]);
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in a UI event handler on ") + object->Path() + ": " + e.what());
            }
        }
        return !handlers.empty();
    }

    /// Execute on the nearest handler object from `object` up; returns that object or null.
    template <typename H, typename F>
    static GameObject* ExecuteHierarchy(GameObject* object, F&& call)
    {
        GameObject* target = GetEventHandler<H>(object);
        if (target) {
            Execute<H>(target, std::forward<F>(call));
        }
        return target;
    }
};

} // namespace engine
