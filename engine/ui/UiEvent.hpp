#pragma once

#include "engine/core/Handle.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// A list of listeners a widget calls (a button's onClick, a toggle's onValueChanged).
/// A listener may be tied to an owner: once the owner is freed it is dropped, so a
/// destroyed screen gets no more calls. Listeners may add or remove listeners while
/// the event runs; those changes apply from the next Invoke.
template <typename... Args>
class UiEvent
{
public:
    using Listener = std::function<void(Args...)>;

    /// Returns an id for RemoveListener.
    int AddListener(Listener listener)
    {
        int id = nextId_++;
        entries_.push_back({id, std::move(listener), {}, false});
        return id;
    }
    /// Called only while `owner` lives.
    int AddListener(const Tracked& owner, Listener listener)
    {
        int id = nextId_++;
        entries_.push_back({id, std::move(listener), owner.AliveToken(), true});
        return id;
    }
    void RemoveListener(int id)
    {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { entries_.clear(); }
    [[nodiscard]] int ListenerCount() const
    {
        int count = 0;
        for (const auto& e : entries_) {
            count += (!e.owned || !e.owner.expired()) ? 1 : 0;
        }
        return count;
    }

    void Invoke(Args... args)
    {
        std::erase_if(entries_, [](const Entry& e) { return e.owned && e.owner.expired(); });
        // A copy: a listener may change the list (or destroy the widget that owns this event).
        std::vector<Entry> snapshot = entries_;
        for (auto& e : snapshot) {
            if (e.owned && e.owner.expired()) {
                continue;
            }
            if (e.run) {
                e.run(args...);
            }
        }
    }

    // Listeners are not copied with a widget: they point at the original's surroundings.
    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&)
    {
        entries_.clear();
        return *this;
    }

private:
    struct Entry
    {
        int id;
        Listener run;
        std::weak_ptr<char> owner;
        bool owned;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

} // namespace engine
