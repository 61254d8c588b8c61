/*
 * Tracks at most one tween for each pair of target and property, in a table held by the current
 * runtime. To in the header calls Kill, starts the new tween and files it with Remember. Stale
 * entries are dropped when Find next meets them.
 */
#include "framework/ui/effects/PropertyTween.hpp"

#include "engine/core/Runtime.hpp"

#include <map>
#include <utility>

namespace fw {

namespace {

struct Entry
{
    std::weak_ptr<char> targetAlive;
    engine::Handle<engine::Tween> tween;
};

// The running tweens by target and property, one table per runtime (the tweens are its own).
struct RunningTweens
{
    std::map<std::pair<const engine::Tracked*, int>, Entry> map;
};

std::map<std::pair<const engine::Tracked*, int>, Entry>& Running()
{
    return engine::Runtime::Current().Get<RunningTweens>().map;
}

engine::Tween* Find(const engine::Tracked& target, PropertyTween::Property property)
{
    auto& running = Running();
    auto it = running.find({&target, static_cast<int>(property)});
    if (it == running.end()) {
        return nullptr;
    }
    // An entry of a freed object whose address came back belongs to nobody.
    if (it->second.targetAlive.expired() || it->second.targetAlive.lock() != target.AliveToken().lock()) {
        running.erase(it);
        return nullptr;
    }
    engine::Tween* t = it->second.tween.Get();
    if (!t || !t->IsActive()) {
        running.erase(it);
        return nullptr;
    }
    return t;
}

} // namespace

bool PropertyTween::IsRunning(const engine::Tracked& target, Property property)
{
    engine::Tween* t = Find(target, property);
    // An active tween that is not playing gives false here, yet Kill still stops it.
    return t && t->IsPlaying();
}

void PropertyTween::Kill(const engine::Tracked& target, Property property)
{
    if (engine::Tween* t = Find(target, property)) {
        t->Kill();
    }
    // Find leaves a live entry in the table, so it is removed here; if Find already dropped it,
    // this does nothing.
    Running().erase({&target, static_cast<int>(property)});
}

void PropertyTween::Remember(const engine::Tracked& target, Property property, engine::Tween& tween)
{
    // Overwrites an earlier entry without stopping its tween, which is why To calls Kill first.
    Running()[{&target, static_cast<int>(property)}] = Entry{target.AliveToken(), engine::Handle<engine::Tween>(&tween)};
}

} // namespace fw
