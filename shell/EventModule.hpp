#pragma once

#include "shell/BaseModule.hpp"
#include "shell/ClientEvent.hpp"

#include <map>
#include <vector>

namespace game {

/// The client's in-process event bus: listeners per event, called in registration order.
class EventModule : public BaseModule
{
public:
    void Register(const ClientEvent& evt, EventListener listener);
    /// Removes one occurrence; the event's entry stays, possibly empty.
    void Remove(const ClientEvent& evt, const EventListener& listener);
    void RemoveAll(const ClientEvent& evt);
    void RemoveAll();
    /// Calls the event's listeners; a failing listener is logged and ends the call.
    void Trigger(const ClientEvent& evt, const EventArgs& args = {});

    /// Whether the event has an entry (for tests of the entry rules).
    [[nodiscard]] bool HasEntry(const ClientEvent& evt) const { return evtMap.contains(evt.ID()); }

    void Init(Callback cb) override;
    void Ready() override {}
    void Destroy() override {}

private:
    std::map<int, std::vector<EventListener>> evtMap;
};

} // namespace game
