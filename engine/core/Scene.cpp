/*
 * Looks up objects in a scene by slash-separated path: the first name picks a root, and what
 * follows is handed to that root's own search.
 */
#include "engine/core/Scene.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() = default;

GameObject* Scene::Find(std::string_view path) const
{
    while (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& root : roots_) {
        if (root->Name() == first && !root->IsDestroyPending()) {
            if (rest.empty()) {
                return root.get();
            }
            // A miss here does not end the search, since another root of the same name may hold
            // the rest.
            if (GameObject* found = root->Find(rest)) {
                return found;
            }
        }
    }
    return nullptr;
}

} // namespace engine
