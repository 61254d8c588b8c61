/*
 * Events hold only a number; their listeners live in the current client's EventModule. The
 * shortcuts look that bus up on every call, so events can be created before any client exists.
 */
#include "shell/ClientEvent.hpp"

#include "shell/Client.hpp"
#include "shell/EventModule.hpp"

namespace game {

int ClientEvent::EvtID = 0;

EventListener MakeEventListener(std::function<void(const ClientEvent&, const EventArgs&)> fn)
{
    // Each call makes a new identity, even for the same function: keep the returned pointer, as
    // Remove finds nothing with a second wrapping.
    return std::make_shared<const std::function<void(const ClientEvent&, const EventArgs&)>>(std::move(fn));
}

ClientEvent::ClientEvent() : id_(++EvtID) {}

namespace {

EventModule* Bus()
{
    Client* client = Client::Ins();
    return client ? client->Event : nullptr;
}

} // namespace

void ClientEvent::Register(const EventListener& listener) const
{
    if (auto* bus = Bus()) {
        bus->Register(*this, listener);
    }
}

void ClientEvent::Remove(const EventListener& listener) const
{
    if (auto* bus = Bus()) {
        bus->Remove(*this, listener);
    }
}

void ClientEvent::RemoveAll() const
{
    if (auto* bus = Bus()) {
        bus->RemoveAll(*this);
    }
}

void ClientEvent::Trigger(const EventArgs& args) const
{
    if (auto* bus = Bus()) {
        bus->Trigger(*this, args);
    }
}

} // namespace game
