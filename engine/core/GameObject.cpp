/*
 * Builds, copies, moves, switches and frees the nodes of the scene tree. A placed node is owned by
 * one list, its parent's children_ or its scene's roots_; Detach takes it out and the caller puts
 * it into another list or lets it die. Changes of effective activity go through ApplyActiveChange,
 * which sends Awake, OnEnable and OnDisable down the tree and uses awoken_ and enableNotified_ to
 * keep those calls paired. Callbacks may change the tree, so the loops that run them walk lists of
 * handles. Destroy only marks and queues, while DestroyImmediate runs the final callbacks and
 * frees.
 */
#include "engine/core/GameObject.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"

#include <algorithm>
#include <exception>

namespace engine {
namespace {

// Life-cycle calls come from the engine; an exception ends that call only, as
// the game's failure rule says, and is logged.
template <typename Fn>
void Guarded(const char* what, Fn&& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + what + ": " + e.what());
    }
}

// Callbacks may add or free components during a walk. Handles survive that: a freed component
// reads as null, and one added meanwhile is not visited.
std::vector<Handle<Component>> Snapshot(const std::vector<std::unique_ptr<Component>>& components)
{
    std::vector<Handle<Component>> out;
    out.reserve(components.size());
    for (const auto& c : components) {
        out.emplace_back(c.get());
    }
    return out;
}

// Callers set enableNotified_ before calling this. The disable branch does not ask for enabled(),
// so a behaviour that is already switched off still gets the OnDisable that answers its earlier
// OnEnable.
void NotifyEnabled(Behaviour& b, bool nowActive)
{
    if (nowActive) {
        if (!b.enabled()) {
            return;
        }
        Guarded("OnEnable", [&] { b.OnEnable(); });
    } else {
        Guarded("OnDisable", [&] { b.OnDisable(); });
    }
}

} // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, GameObject* parent)
{
    // The constructor is private, so make_unique cannot reach it. The reference taken next stays
    // valid after the move, which passes on ownership but leaves the object where it is.
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& ref = *object;
    if (parent) {
        ref.parent_ = parent;
        ref.scene_ = parent->scene_;
        parent->children_.push_back(std::move(object));
    } else {
        Scene& scene = Runtime::Current().Scenes().ActiveScene();
        ref.scene_ = &scene;
        scene.roots_.push_back(std::move(object));
    }
    Runtime::Current().SceneChanged();
    return ref;
}

// Copies depth first and records each source and copy pair in `map` for the later re-pointing of
// references. The result has no scene, is not registered and has run no callbacks; Instantiate
// does all that once the tree is complete.
std::unique_ptr<GameObject> GameObject::CloneTree(const GameObject& source, CloneMap& map)
{
    auto copy = std::unique_ptr<GameObject>(new GameObject(source.name_));
    map.Add(&source, copy.get());
    copy->activeSelf_ = source.activeSelf_;
    for (const auto& component : source.components_) {
        // Children and components waiting for destruction are left out, so the copy holds only
        // live parts.
        if (component->IsDestroyPending()) {
            continue;
        }
        auto cloned = component->Clone();
        if (!cloned) {
            Log::Warning("Instantiate: a component of \"" + source.name_ + "\" cannot be copied (" +
                         typeid(*component).name() + ")");
            continue;
        }
        map.Add(component.get(), cloned.get());
        cloned->owner_ = copy.get();
        copy->components_.push_back(std::move(cloned));
    }
    for (const auto& child : source.children_) {
        if (child->destroyPending_) {
            continue;
        }
        auto childCopy = CloneTree(*child, map);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

GameObject& GameObject::Instantiate(const GameObject& original, GameObject* parent)
{
    CloneMap map;
    auto copy = CloneTree(original, map);
    GameObject& ref = *copy;

    // Re-point references first, then register and wake the whole tree at once,
    // so Awake of any copy sees its siblings already in place.
    std::vector<GameObject*> stack{&ref};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) {
            c->RemapReferences(map);
        }
        for (auto& child : o->children_) {
            stack.push_back(child.get());
        }
    }

    // The tree gets its owner and scene before any behaviour is registered or woken, so Awake can
    // already use the parent and the scene.
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(std::move(copy));
        ref.SetSceneRecursive(parent->scene_);
    } else {
        Scene& scene = Runtime::Current().Scenes().ActiveScene();
        scene.roots_.push_back(std::move(copy));
        ref.SetSceneRecursive(&scene);
    }
    // Register every behaviour of the tree, depth first.
    std::vector<GameObject*> all{&ref};
    // The list grows while it is walked, hence the index: push_back may reallocate and invalidate
    // iterators. Nodes come out level by level; a root with children A and B, where A has child
    // A1, gives root, A, B, A1.
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (auto& child : all[i]->children_) {
            all.push_back(child.get());
        }
    }
    for (GameObject* node : all) {
        for (auto& c : node->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                Runtime::Current().Register(b);
            }
        }
    }
    // Under an inactive ancestor nothing wakes now; Awake then waits until a later
    // ApplyActiveChange(true) reaches the copy.
    if (ref.activeInHierarchy()) {
        ref.ApplyActiveChange(true);
    }
    Runtime::Current().SceneChanged();
    return ref;
}

// Owner, list entry and cleared lookups come before any callback, so a GetComponent call inside
// Awake already finds the new component.
void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    ComponentsChanged();
    raw->OnHierarchyActiveChanged(activeInHierarchy());
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        Runtime::Current().Register(b);
        if (scene_ && activeInHierarchy()) {
            // Awake may destroy this very component, so the handle is tested before `b` is touched
            // again. The enableNotified_ test covers an Awake that toggles the object's activity
            // and has thereby already caused OnEnable.
            Handle<Behaviour> alive(b);
            // Set before the call, so an activation triggered from inside Awake does not run Awake
            // a second time.
            b->awoken_ = true;
            Guarded("Awake", [&] { b->Awake(); });
            if (alive && b->enabled() && !b->enableNotified_) {
                b->enableNotified_ = true;
                NotifyEnabled(*b, true);
            }
        }
    }
    Runtime::Current().SceneChanged();
}

// Walks up to the root; one inactive ancestor is enough to make the whole branch below it
// inactive.
bool GameObject::activeInHierarchy() const
{
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active)
{
    if (activeSelf_ == active) {
        return;
    }
    // Callbacks depend on the effective state, not on the flag alone. Under an inactive parent
    // both values are false, so only activeSelf_ changes and no callback runs.
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) {
        ApplyActiveChange(nowActive);
    }
    Runtime::Current().SceneChanged();
}

// Expects the caller to have established that the effective state really changed to `nowActive`.
// Components of this object are told first, then the children, recursively.
void GameObject::ApplyActiveChange(bool nowActive)
{
    // A callback can free this object. The handle shows that, and without it the later read of
    // children_ would touch freed memory.
    Handle<GameObject> self(this);
    for (auto& handle : Snapshot(components_)) {
        Component* c = handle.Get();
        if (!c || !self) {
            continue;
        }
        c->OnHierarchyActiveChanged(nowActive);
        auto* b = dynamic_cast<Behaviour*>(c);
        if (!b) {
            continue;
        }
        if (nowActive) {
            if (!b->awoken_) {
                b->awoken_ = true;
                Guarded("Awake", [&] { b->Awake(); });
            }
            // Tested again because Awake may have freed or disabled the behaviour.
            if (handle && b->enabled() && !b->enableNotified_) {
                b->enableNotified_ = true;
                NotifyEnabled(*b, true);
            }
        } else {
            // Routines stop even for a behaviour that never received OnEnable; OnDisable goes only
            // to one that did.
            Runtime::Current().StopRoutinesOf(b);
            if (b->enableNotified_) {
                b->enableNotified_ = false;
                NotifyEnabled(*b, false);
            }
        }
    }
    if (!self) {
        return;
    }
    std::vector<Handle<GameObject>> children;
    for (auto& child : children_) {
        children.emplace_back(child.get());
    }
    for (auto& child : children) {
        // An earlier sibling's callbacks may have freed, switched off or moved this child. A child
        // with its own flag off is skipped because it is inactive both before and after the
        // change.
        if (child && child->activeSelf_ && child->parent_ == this) {
            child->ApplyActiveChange(nowActive);
        }
    }
}

void GameObject::SetSceneRecursive(Scene* scene)
{
    scene_ = scene;
    for (auto& child : children_) {
        child->SetSceneRecursive(scene);
    }
}

// Looks in the list named by parent_ and scene_, so call it before changing either; both keep
// their old values afterwards. Returns null when the object is not in that list.
std::unique_ptr<GameObject> GameObject::Detach()
{
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    if (it == siblings.end()) {
        return nullptr;
    }
    auto owned = std::move(*it);
    siblings.erase(it);
    return owned;
}

void GameObject::SetParent(GameObject* parent, bool keepWorld)
{
    if (parent == parent_) {
        return;
    }
    // Starts at the new parent itself, so making an object its own parent is refused too. A cycle
    // would let nodes own each other and make every upward walk endless.
    for (const GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("SetParent: \"" + name_ + "\" cannot become a child of its own descendant");
            return;
        }
    }
    bool wasActive = activeInHierarchy();
    // This hook runs while the old parent is still in place, and its counterpart runs after the
    // new parent and scene are set, so a component can compare the two.
    for (auto& c : components_) {
        c->OnBeforeReparent(keepWorld);
    }
    auto owned = Detach();
    if (!owned) {
        return;
    }
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(owned));
        SetSceneRecursive(parent->scene_);
    } else {
        Scene& scene = scene_ ? *scene_ : Runtime::Current().Scenes().ActiveScene();
        scene.roots_.push_back(std::move(owned));
        SetSceneRecursive(&scene);
    }
    for (auto& c : components_) {
        c->OnAfterReparent(keepWorld);
    }
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) {
        ApplyActiveChange(nowActive);
    }
    Runtime::Current().SceneChanged();
}

std::size_t GameObject::SiblingIndex() const
{
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index)
{
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    std::size_t from = SiblingIndex();
    // `index` is the final position, counted after removal, and is clamped to the end. With A, B,
    // C, moving A to 2 leaves B, C and then inserts at 2, giving B, C, A.
    index = std::min(index, siblings.size() - 1);
    if (from == index) {
        return;
    }
    auto owned = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
    Runtime::Current().SceneChanged();
}

void GameObject::SetAsLastSibling()
{
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    SetSiblingIndex(siblings.size() - 1);
}

// Empty segments are skipped, so "Top//Back" equals "Top/Back" and an empty path returns this
// object. The first live child with a matching name is taken without backtracking: if two are
// called "Top" and only the second has "Back", the result is null.
GameObject* GameObject::Find(std::string_view path) const
{
    const GameObject* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty()) {
            continue;
        }
        const GameObject* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == segment && !child->destroyPending_) {
                next = child.get();
                break;
            }
        }
        current = next;
    }
    return const_cast<GameObject*>(current);
}

// Includes the root's own name, whereas Find starts below the object it is called on: "UI/Top"
// from here corresponds to Find("Top") on the root "UI".
std::string GameObject::Path() const
{
    std::string path = name_;
    for (const GameObject* p = parent_; p; p = p->parent_) {
        path = p->name_ + "/" + path;
    }
    return path;
}

// The mark takes effect at once in lookups such as Find, and it makes a repeated call harmless by
// queueing the object only once.
void GameObject::Destroy(GameObject* object)
{
    if (!object || object->destroyPending_) {
        return;
    }
    object->destroyPending_ = true;
    Runtime::Current().QueueDestroy(object);
    Runtime::Current().SceneChanged(); // no longer drawn or hit, even before it goes
}

void GameObject::Destroy(Component* component)
{
    if (!component || component->destroyPending_) {
        return;
    }
    component->destroyPending_ = true;
    // A remembered lookup could still hand out this component, so the owner's cache is cleared as
    // soon as the mark is set.
    if (component->owner_) {
        component->owner_->ComponentsChanged();
    }
    Runtime::Current().QueueDestroy(component);
    Runtime::Current().SceneChanged();
}

void GameObject::DestroyImmediate(GameObject* object)
{
    if (!object) {
        return;
    }
    Handle<GameObject> alive(object);
    object->destroyPending_ = true;
    // OnDisable reaches the tree while it is still whole, before the first OnDestroy. Those
    // callbacks may free the object, hence the check that follows.
    if (object->scene_ && object->activeInHierarchy()) {
        object->ApplyActiveChange(false);
    }
    if (!alive) {
        return;
    }
    // OnDestroy parent first, then children, for every behaviour that woke.
    std::vector<Handle<GameObject>> all{Handle<GameObject>(object)};
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (GameObject* o = all[i].Get()) {
            o->destroyPending_ = true;
            for (auto& child : o->children_) {
                all.emplace_back(child.get());
            }
        }
    }
    for (auto& handle : all) {
        GameObject* o = handle.Get();
        if (!o) {
            continue;
        }
        for (auto& ch : Snapshot(o->components_)) {
            Component* c = ch.Get();
            if (!c) {
                continue;
            }
            c->destroyPending_ = true;
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                Runtime::Current().StopRoutinesOf(b);
                if (b->awoken_) {
                    // Cleared before the call, so a nested DestroyImmediate from inside OnDestroy
                    // cannot deliver it twice.
                    b->awoken_ = false;
                    Guarded("OnDestroy", [&] { b->OnDestroy(); });
                }
            }
        }
    }
    if (!alive) {
        return;
    }
    auto owned = object->Detach();
    Runtime::Current().SceneChanged();
    // `owned` frees the tree here; every handle into it now reads as gone.
}

// Works on the topmost ancestor, so the whole tree around `object` moves. Detach must come before
// SetSceneRecursive, because it finds a root through its old scene_.
void GameObject::DontDestroyOnLoad(GameObject& object)
{
    GameObject* root = &object;
    while (root->parent_) {
        root = root->parent_;
    }
    Scene& persistent = Runtime::Current().Scenes().PersistentScene();
    if (root->scene_ == &persistent) {
        return;
    }
    auto owned = root->Detach();
    if (!owned) {
        return;
    }
    persistent.roots_.push_back(std::move(owned));
    root->SetSceneRecursive(&persistent);
}

} // namespace engine
