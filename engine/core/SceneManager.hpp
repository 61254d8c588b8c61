#pragma once

#include "engine/core/Scene.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Builds scenes by name and owns the loaded ones.
/// Loading a scene destroys the root objects of the loaded scenes, except those
/// kept with DontDestroyOnLoad, then runs the scene's builder.
class SceneManager
{
public:
    using Builder = std::function<void(Scene&)>;
    using LoadedListener = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete; // owns the object trees
    SceneManager& operator=(const SceneManager&) = delete;

    void Register(const std::string& name, Builder builder);
    [[nodiscard]] bool IsRegistered(const std::string& name) const;

    /// Asks for a load; it happens at the end of the current frame, after the
    /// frame's deferred destroys, so callers in the middle of a frame stay safe.
    void LoadScene(const std::string& name);
    /// Loads at once (start-up and tests, outside any frame).
    void LoadSceneNow(const std::string& name);

    /// Called after every load with the new scene. Returns an id for RemoveLoadedListener.
    int AddLoadedListener(LoadedListener listener);
    void RemoveLoadedListener(int id);

    [[nodiscard]] Scene& ActiveScene() { return *active_; }
    /// The scene of the objects that survive loads.
    [[nodiscard]] Scene& PersistentScene() { return *persistent_; }
    /// Every scene with objects: the active scene and the persistent one.
    [[nodiscard]] std::vector<Scene*> LoadedScenes();
    /// Finds an object by path in the loaded scenes.
    [[nodiscard]] GameObject* Find(std::string_view path);

    /// Runs a requested load; the runtime calls it at the end of a frame.
    void RunPendingLoad();
    /// Destroys every object at once (runtime teardown).
    void DestroyAll();

private:
    std::map<std::string, Builder> builders_;
    std::vector<std::pair<int, LoadedListener>> listeners_;
    int nextListener_ = 1;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::optional<std::string> pending_;
};

} // namespace engine
