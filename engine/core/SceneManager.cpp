/*
 * Keeps one active and one persistent scene, and replaces the active one by running a registered
 * builder. A load request only records a name; running it destroys the old active roots, makes an
 * empty scene, lets the builder fill it and then tells the listeners. The persistent scene is left
 * alone until DestroyAll.
 */
#include "engine/core/SceneManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace engine {

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad"))
{
}

SceneManager::~SceneManager() { DestroyAll(); }

void SceneManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) const { return builders_.contains(name); }

// A second request before the load runs replaces the first.
void SceneManager::LoadScene(const std::string& name) { pending_ = name; }

void SceneManager::RunPendingLoad()
{
    if (!pending_) {
        return;
    }
    // The request is cleared before loading, so a LoadScene call made by a builder or listener
    // stays pending for the next run.
    std::string name = std::move(*pending_);
    pending_.reset();
    LoadSceneNow(name);
}

void SceneManager::LoadSceneNow(const std::string& name)
{
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error("Scene \"" + name + "\" is not registered");
        return;
    }
    // Tear down the old scene's roots, newest first, with their life-cycle calls.
    while (active_->RootCount() > 0) {
        GameObject::DestroyImmediate(&active_->Root(active_->RootCount() - 1));
    }
    active_ = std::make_unique<Scene>(name);
    Builder builder = it->second; // a builder may register scenes
    builder(*active_);
    // Iterates over a copy, so a listener may add or remove listeners; one removed during the pass
    // is still called this time.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners) {
        listener(*active_);
    }
}

int SceneManager::AddLoadedListener(LoadedListener listener)
{
    int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveLoadedListener(int id)
{
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

// The active scene comes first, so Find prefers it when both scenes hold the path.
std::vector<Scene*> SceneManager::LoadedScenes() { return {active_.get(), persistent_.get()}; }

GameObject* SceneManager::Find(std::string_view path)
{
    for (Scene* scene : LoadedScenes()) {
        if (GameObject* found = scene->Find(path)) {
            return found;
        }
    }
    return nullptr;
}

void SceneManager::DestroyAll()
{
    for (Scene* scene : LoadedScenes()) {
        while (scene->RootCount() > 0) {
            GameObject::DestroyImmediate(&scene->Root(scene->RootCount() - 1));
        }
    }
}

} // namespace engine
