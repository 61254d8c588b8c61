#pragma once

#include "engine/core/Handle.hpp"

#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>

namespace engine {

class GameObject;
class Component;

/// Maps the objects and components of a source tree to their copies while a
/// tree is instantiated, so that references inside the tree follow the copy.
class CloneMap
{
public:
    void Add(const Tracked* source, Tracked* copy) { map_[source] = copy; }

    /// The copy of a referenced object when it is inside the copied tree, else the same reference.
    template <typename T>
    [[nodiscard]] Handle<T> Map(const Handle<T>& ref) const
    {
        T* target = ref.Get();
        if (!target) {
            return {};
        }
        auto it = map_.find(static_cast<const Tracked*>(target));
        return it == map_.end() ? ref : Handle<T>(static_cast<T*>(it->second));
    }

private:
    std::unordered_map<const Tracked*, Tracked*> map_;
};

/// A piece of data or behaviour attached to a game object.
class Component : public Tracked
{
public:
    Component() = default;
    virtual ~Component() = default;

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }
    [[nodiscard]] GameObject* Owner() const { return owner_; }

    /// A copy for Instantiate; types that can be copied derive from Cloneable.
    [[nodiscard]] virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    /// After a whole tree is copied, a copy re-points its references into the copy.
    virtual void RemapReferences(const CloneMap&) {}
    /// Called around a change of parent of the owning object, for transforms.
    virtual void OnBeforeReparent(bool /*keepWorld*/) {}
    virtual void OnAfterReparent(bool /*keepWorld*/) {}
    /// Called when the owning object's active-in-hierarchy state changes.
    virtual void OnHierarchyActiveChanged(bool /*active*/) {}

    [[nodiscard]] bool IsDestroyPending() const { return destroyPending_; }

    // Convenience forwarding to the owner.
    template <typename T>
    T* GetComponent() const;

protected:
    // Only the engine's own bookkeeping is not copied: owner and life-cycle state.
    Component(const Component& other) : Tracked(other) {}
    Component& operator=(const Component&) = delete;

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* owner_ = nullptr;
    bool destroyPending_ = false;
};

/// Gives a component type a Clone() from its copy constructor.
template <typename Derived, typename Base = Component>
class Cloneable : public Base
{
public:
    using Base::Base;
    [[nodiscard]] std::unique_ptr<Component> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace engine
