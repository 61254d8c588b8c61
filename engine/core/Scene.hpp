#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// A loaded scene: a name and the root objects it owns.
class Scene
{
public:
    explicit Scene(std::string name);
    Scene(const Scene&) = delete; // objects point back at their scene
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] std::size_t RootCount() const { return roots_.size(); }
    [[nodiscard]] GameObject& Root(std::size_t index) const { return *roots_[index]; }
    /// Finds an object by path from the roots ("Canvas/HallBoard"), or null.
    [[nodiscard]] GameObject* Find(std::string_view path) const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Runtime;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace engine
