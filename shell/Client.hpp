#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "shell/BaseModule.hpp"
#include "shell/ClientConfig.hpp"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace game {

class NativeModule;
class EventModule;
class AdsModule;
class AnalytcsModule;
class LoginModule;
class NotificationModule;
class WordFilterModule;

/// The one long-lived service object: holds the configuration and the service modules, starts
/// them one after another in a fixed order, tells them when all are up and tears them down
/// with itself. Lives on the object "Client", which survives scene loads. The core client has
/// only the event module; the game's (startup/GameClient) adds the service modules, which sit
/// in the layer above and are known here by name only.
class Client : public engine::Behaviour
{
public:
    Client();
    ~Client() override;

    /// Creates the object "Client" with a core client on it (the event module only) and makes
    /// it `Ins`.
    static Client& Create();
    /// The same with a client type of the caller's (tests replace modules through it).
    template <typename T>
        requires std::is_base_of_v<Client, T>
    static T& CreateAs()
    {
        auto& object = NewObject();
        T& client = object.AddComponent<T>();
        SetIns(&client);
        return client;
    }

    /// The current instance, or null.
    [[nodiscard]] static Client* Ins();
    /// True when an instance exists and has finished its initialisation.
    [[nodiscard]] static bool IsInited();

    [[nodiscard]] bool Inited() const { return inited_; }

    /// Builds the module list and starts the modules in order; `cb` (may be empty) runs once
    /// at the end, after every module's `Ready`. `Inited` turns true after `cb` has returned.
    void Init(std::function<void()> cb);

    /// Destroys the loaded scene's objects and this client, stops every running tween and
    /// loads "Menu" at the end of the frame; the menu's start-up then makes a new client.
    static void RestartGame();
    /// Destroys the client's object (at the end of the frame), which tears the modules down.
    void Destroy();

    [[nodiscard]] const std::vector<BaseModule*>& Modules() const { return modList; }

    std::unique_ptr<ClientConfig> Config;
    NativeModule* Native = nullptr;
    EventModule* Event = nullptr;
    AdsModule* Ads = nullptr;
    AnalytcsModule* Analytcs = nullptr;
    LoginModule* Login = nullptr;
    NotificationModule* Notification = nullptr;
    WordFilterModule* WordFilter = nullptr;

    void OnDestroy() override;

protected:
    /// Adds the modules in the fixed order; the core client's is the event module alone.
    virtual void AddModules();

    /// Creates a module of type T, stores it in `field` and appends it to the list. A scene
    /// component type is added to the client's own object.
    template <typename T>
    void AddModule(T*& field)
    {
        AddModule<T, T>(field);
    }
    /// The same, creating the concrete type `C` and storing it as `T`.
    template <typename T, typename C>
        requires std::is_base_of_v<T, C>
    void AddModule(T*& field)
    {
        C* module = nullptr;
        if constexpr (std::is_base_of_v<engine::Component, C>) {
            module = &gameObject().AddComponent<C>();
        } else {
            auto owned = std::make_unique<C>();
            module = owned.get();
            owned_.push_back(std::move(owned));
        }
        field = module;
        modList.push_back(module);
    }

private:
    static engine::GameObject& NewObject();
    static void SetIns(Client* client);

    bool inited_ = false;
    std::vector<BaseModule*> modList;
    std::vector<std::unique_ptr<BaseModule>> owned_;
};

} // namespace game
