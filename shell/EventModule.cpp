/*
 * Keeps a list of listeners for each event number and calls them synchronously, in the caller's
 * own stack. Entries appear with the first registration and vanish only through RemoveAll; Remove
 * may leave an empty list behind, which Trigger treats like a missing one.
 */
#include "shell/EventModule.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>

namespace game {

void EventModule::Register(const ClientEvent& evt, EventListener listener)
{
    evtMap[evt.ID()].push_back(std::move(listener));
}

void EventModule::Remove(const ClientEvent& evt, const EventListener& listener)
{
    auto it = evtMap.find(evt.ID());
    if (it == evtMap.end()) {
        return;
    }
    auto& chain = it->second;
    // Takes out the earliest match: removing A from A, B, A leaves B, A. An unknown listener
    // changes nothing.
    if (auto at = std::find(chain.begin(), chain.end(), listener); at != chain.end()) {
        chain.erase(at);
    }
}

void EventModule::RemoveAll(const ClientEvent& evt)
{
    evtMap.erase(evt.ID());
}

void EventModule::RemoveAll()
{
    evtMap.clear();
}

// A listener removed during the run is still called in this round, and one added waits for the
// next Trigger.
void EventModule::Trigger(const ClientEvent& evt, const EventArgs& args)
{
    auto it = evtMap.find(evt.ID());
    if (it == evtMap.end() || it->second.empty()) {
        return;
    }
    // A copy: a listener may register or remove listeners of this event while it runs.
    const auto chain = it->second;
    // The try block surrounds the whole loop: if the second of three listeners throws, the third
    // is not called.
    try {
        for (const auto& listener : chain) {
            if (listener && *listener) {
                (*listener)(evt, args);
            }
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("EventModule: listener of event ") + std::to_string(evt.ID()) +
                           " failed: " + error.what());
    } catch (...) {
        engine::Log::Error("EventModule: listener of event " + std::to_string(evt.ID()) + " failed");
    }
}

void EventModule::Init(Callback cb)
{
    if (cb) {
        cb();
    }
}

} // namespace game
