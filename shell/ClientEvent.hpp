#pragma once

#include <any>
#include <functional>
#include <memory>
#include <vector>

namespace game {

class ClientEvent;

/// A listener of the event bus. Listeners are compared by identity: registering the same
/// listener twice calls it twice, and a removal takes out one occurrence.
using EventArgs = std::vector<std::any>;
using EventListener = std::shared_ptr<const std::function<void(const ClientEvent&, const EventArgs&)>>;

/// Wraps a function as a listener.
[[nodiscard]] EventListener MakeEventListener(std::function<void(const ClientEvent&, const EventArgs&)> fn);

/// An event of the client's event bus, with an identifier unique within the run.
class ClientEvent
{
public:
    /// The last identifier handed out; the first event gets 1.
    static int EvtID;

    ClientEvent();

    [[nodiscard]] int ID() const { return id_; }

    // Shortcuts to the current client's bus; without a client they do nothing.
    void Register(const EventListener& listener) const;
    void Remove(const EventListener& listener) const;
    void RemoveAll() const;
    void Trigger(const EventArgs& args = {}) const;

private:
    int id_;
};

} // namespace game
