/*
 * Keeps one current client per runtime and runs its life from creation to teardown. Init starts
 * the modules one by one, each step waiting for the previous module's callback, then calls Ready
 * on them all; OnDestroy ends them in the same order. RestartGame removes the client along with
 * the scene's objects, so that the menu can build a new one.
 */
#include "shell/Client.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/tween/TweenRunner.hpp"
#include "shell/AsyncExt.hpp"
#include "shell/EventModule.hpp"

namespace game {
namespace {

struct ClientSlot
{
    engine::Handle<Client> ins;
};

engine::Handle<Client>& InsHandle() { return engine::Runtime::Current().Get<ClientSlot>().ins; }

} // namespace

// The configuration is loaded during construction, so modules can read it from their Init onwards.
Client::Client() : Config(ClientConfig::Load()) {}

Client::~Client() = default;

engine::GameObject& Client::NewObject()
{
    auto& object = engine::GameObject::Create("Client");
    engine::GameObject::DontDestroyOnLoad(object);
    return object;
}

void Client::SetIns(Client* client)
{
    InsHandle() = engine::Handle<Client>(client);
}

Client& Client::Create()
{
    return CreateAs<Client>();
}

Client* Client::Ins()
{
    // The runtime is tested first because InsHandle needs a current one.
    return engine::Runtime::Exists() ? InsHandle().Get() : nullptr;
}

bool Client::IsInited()
{
    Client* client = Ins();
    return client && client->inited_;
}

void Client::AddModules()
{
    AddModule(Event);
}

void Client::Init(std::function<void()> cb)
{
    engine::Log::Info("客户端开始初始化");
    AddModules();
    // Modules may answer from a later frame; the client may be gone by then (a restart).
    engine::Handle<Client> self(this);
    AsyncExt::ForEachAsync<BaseModule*>(
        modList, [](BaseModule* const& module, AsyncExt::Next next) { module->Init(std::move(next)); },
        [self, cb = std::move(cb)] {
            Client* client = self.Get();
            if (!client) {
                return;
            }
            for (BaseModule* module : client->modList) {
                module->Ready();
            }
            engine::Log::Info("客户端初始化结束");
            if (cb) {
                cb();
            }
            // The callback may have destroyed the client, so the handle is resolved again before
            // the write.
            if (Client* still = self.Get()) {
                still->inited_ = true;
            }
        });
}

void Client::RestartGame()
{
    auto& scenes = engine::Runtime::Current().Scenes();
    engine::Scene& active = scenes.ActiveScene();
    // Destruction waits for the end of the frame, so the roots keep their indices during this
    // loop.
    for (std::size_t i = 0; i < active.RootCount(); ++i) {
        engine::GameObject::Destroy(&active.Root(i));
    }
    // The client survives loads, so it goes by itself; other process-wide objects stay.
    if (Client* client = Ins()) {
        client->Destroy();
    }
    engine::TweenRunner::Current().KillAll();
    scenes.LoadScene("Menu");
}

void Client::Destroy()
{
    engine::GameObject::Destroy(&gameObject());
}

void Client::OnDestroy()
{
    try {
        for (BaseModule* module : modList) {
            module->Destroy();
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Client: a module failed to tear down: ") + error.what());
    }
    // Another client may already hold the slot; clearing it then would lose that one.
    if (Ins() == this) {
        InsHandle().Reset();
    }
}

} // namespace game
