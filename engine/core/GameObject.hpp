#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

/// A node of the scene tree: a name, an active flag, components and children.
/// Parents own their children; scenes own their root objects.
class GameObject : public Tracked
{
public:
    /// Creates a root object in the active scene and returns it (owned by the scene).
    static GameObject& Create(std::string name = "GameObject", GameObject* parent = nullptr);
    /// Copies a tree (components and children) and puts the copy under `parent`,
    /// or in the active scene. References inside the tree point into the copy.
    static GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    /// Destroys the object and its children at the end of the frame.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    /// Destroys at once; for teardown, never during iteration.
    static void DestroyImmediate(GameObject* object);
    /// Keeps a root object alive across scene loads.
    static void DontDestroyOnLoad(GameObject& object);

    ~GameObject() override;
    GameObject(const GameObject&) = delete; // copy trees with Instantiate
    GameObject& operator=(const GameObject&) = delete;

    [[nodiscard]] const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const;
    void SetActive(bool active);

    [[nodiscard]] GameObject* Parent() const { return parent_; }
    /// Moves this object under `parent` (null: a root of its scene).
    void SetParent(GameObject* parent, bool keepWorld = true);
    [[nodiscard]] std::size_t ChildCount() const { return children_.size(); }
    [[nodiscard]] GameObject& Child(std::size_t index) const { return *children_[index]; }
    [[nodiscard]] std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    /// Finds a descendant by a "/"-separated path of names ("Top/Back"), or null.
    [[nodiscard]] GameObject* Find(std::string_view path) const;
    /// The "/"-separated path from the root of the scene.
    [[nodiscard]] std::string Path() const;
    [[nodiscard]] Scene* GetScene() const { return scene_; }
    [[nodiscard]] bool IsDestroyPending() const { return destroyPending_; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    /// The first live component that is a T. Answers are remembered per type until the
    /// components change, so a lookup is a short scan of type keys, not of dynamic_casts.
    template <typename T>
    [[nodiscard]] T* GetComponent() const
    {
        const void* key = TypeKey<T>();
        for (const LookupEntry& e : lookup_) {
            if (e.type == key) {
                return static_cast<T*>(e.found);
            }
        }
        T* found = nullptr;
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsDestroyPending()) {
                found = typed;
                break;
            }
        }
        lookup_.push_back({key, static_cast<void*>(found)});
        return found;
    }

    template <typename T>
    T& GetOrAddComponent()
    {
        if (T* existing = GetComponent<T>()) {
            return *existing;
        }
        return AddComponent<T>();
    }

    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponents() const
    {
        std::vector<T*> result;
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsDestroyPending()) {
                result.push_back(typed);
            }
        }
        return result;
    }

    /// This object's and its descendants' components, depth first.
    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> result;
        CollectInChildren<T>(result, includeInactive);
        return result;
    }

    template <typename T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const
    {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    template <typename T>
    [[nodiscard]] T* GetComponentInParent() const
    {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (T* c = o->GetComponent<T>()) {
                return c;
            }
        }
        return nullptr;
    }

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    /// Forgets remembered lookups; called whenever a component is added, removed or marked
    /// for destruction.
    void ComponentsChanged() const { lookup_.clear(); }

private:
    friend class Runtime;
    friend class Scene;
    friend class SceneManager;
    explicit GameObject(std::string name);

    // One address per type: a key that needs no RTTI to compare.
    template <typename T>
    static const void* TypeKey()
    {
        static const char key = 0;
        return &key;
    }
    struct LookupEntry
    {
        const void* type;
        void* found; // a T*, null when there is none
    };

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const
    {
        if (!includeInactive && !activeInHierarchy()) {
            return;
        }
        for (T* c : GetComponents<T>()) {
            out.push_back(c);
        }
        for (const auto& child : children_) {
            child->CollectInChildren(out, includeInactive);
        }
    }

    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> Detach();
    void SetSceneRecursive(Scene* scene);
    void ApplyActiveChange(bool nowActive);
    static std::unique_ptr<GameObject> CloneTree(const GameObject& source, CloneMap& map);

    std::string name_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    mutable std::vector<LookupEntry> lookup_;
};

template <typename T>
T* Component::GetComponent() const
{
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

} // namespace engine
