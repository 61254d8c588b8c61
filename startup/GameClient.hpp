#pragma once

#include "shell/Client.hpp"

namespace game {

/// The game's client: the core client with the six service modules, in the fixed start-up order
/// (native first, as every later module asks the host; the event module second).
class GameClient : public Client
{
public:
    /// Creates the object "Client" with a game client on it and makes it `Client::Ins`.
    static GameClient& Create() { return CreateAs<GameClient>(); }

    /// Pausing registers the reminders, resuming clears them (once the start-up is done).
    void OnApplicationPause(bool paused) override;

protected:
    void AddModules() override;
};

} // namespace game
