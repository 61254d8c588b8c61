/*
 * Builds a timeline of child tweens and callbacks and plays it through the Tween machinery. Adding
 * calls pass through CanAdd; tweens then go through Take, which moves ownership from the runner
 * into a time-sorted item list. During play, Tween::MoveTo calls ApplyLoop, which splits a step at
 * item boundaries and lets ApplyAt move the children. ResetTo prepares the items for another pass.
 */
#include "engine/tween/Sequence.hpp"

#include "engine/core/Log.hpp"
#include "engine/tween/TweenRunner.hpp"

#include <algorithm>
#include <string>

namespace engine {

Sequence::Sequence(TweenRunner& runner) : TweenSettings<Sequence>(runner) { ease_ = Ease::Linear; }

Sequence& Sequence::Create()
{
    // The constructor is protected, so std::make_unique could not call it.
    auto sequence = std::unique_ptr<Sequence>(new Sequence(TweenRunner::Current()));
    Sequence& ref = *sequence;
    TweenRunner::Current().Adopt(std::move(sequence));
    return ref;
}

bool Sequence::CanAdd(const char* what) const
{
    if (killed_) {
        Log::Warning(std::string("Sequence: ") + what + " on a killed sequence is ignored");
        return false;
    }
    if (started_) {
        Log::Warning(std::string("Sequence: ") + what + " after the sequence started is ignored");
        return false;
    }
    return true;
}

// upper_bound inserts after items with an equal time, which keeps the order of adding: a new item
// at 1 among 0, 1, 1, 2 lands just before the 2.
void Sequence::Place(Item item)
{
    auto it = std::upper_bound(items_.begin(), items_.end(), item.at,
        [](double at, const Item& existing) { return at < existing.at; });
    items_.insert(it, std::move(item));
}

bool Sequence::Take(Tween& tween, double at)
{
    if (!CanAdd("adding a tween")) {
        return false;
    }
    // A tween that has completed, or has started but still stands at position 0, is accepted as
    // well.
    if (&tween == this || tween.parent_ || tween.killed_ || (tween.started_ && !tween.completed_ && tween.position_ > 0)) {
        Log::Warning("Sequence: only a fresh, free tween can be added; this one is ignored");
        return false;
    }
    TweenRunner::Scope scope(runner_);
    tween.ScheduleChanged();
    std::unique_ptr<Tween> owned = runner_.Release(tween);
    if (!owned) {
        Log::Warning("Sequence: the tween belongs to another runner; ignored");
        return false;
    }
    // With a parent set, Kill refuses the tween and completion no longer kills it, so it survives
    // for the sequence's next loop.
    owned->parent_ = this;
    owned->autoKill_ = false;
    if (owned->loops_ < 0) {
        owned->loops_ = 1; // an endless tween would never let the sequence end
    }
    owned->started_ = false;
    owned->completed_ = false;
    // The delay is turned into a later start: added at 2 with a delay of 0.5 and a length of 1,
    // the tween runs from 2.5 to 3.5. The delay is then zeroed so that it is not counted twice.
    double start = at + owned->delay_;
    owned->delay_ = 0;
    owned->elapsedDelay_ = 0;
    // Must follow the loop fix above, or an endless tween would make the length infinite.
    double end = start + owned->FullDuration();
    lastInsert_ = start;
    length_ = std::max(length_, end);
    Item item;
    item.at = start;
    item.tween = std::move(owned);
    Place(std::move(item));
    return true;
}

Sequence& Sequence::Append(Tween& tween)
{
    Take(tween, length_);
    return *this;
}

Sequence& Sequence::Prepend(Tween& tween)
{
    if (!CanAdd("Prepend")) {
        return *this;
    }
    // Read before Take, which clears the delay. A delay of 0.5 and a length of 1 move the existing
    // items by 1.5.
    double shift = tween.delay_ + tween.FullDuration();
    if (tween.loops_ < 0) {
        // Take cuts an endless tween to one loop, so only one loop is counted.
        shift = tween.delay_ + tween.LoopDuration();
    }
    // The old items are set aside so that a refused tween can be undone by putting them back
    // unshifted.
    std::vector<Item> old = std::move(items_);
    items_.clear();
    double oldLength = length_;
    length_ = 0;
    if (!Take(tween, 0)) {
        items_ = std::move(old);
        length_ = oldLength;
        return *this;
    }
    for (auto& item : old) {
        item.at += shift;
        items_.push_back(std::move(item));
    }
    length_ = std::max(length_, oldLength + shift);
    lastInsert_ = 0;
    return *this;
}

Sequence& Sequence::Join(Tween& tween)
{
    Take(tween, lastInsert_);
    return *this;
}

Sequence& Sequence::Insert(float time, Tween& tween)
{
    Take(tween, std::max(0.0f, time));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    // No item is stored; the gap exists only as extra length, which later appends start after.
    if (CanAdd("AppendInterval") && seconds > 0) {
        length_ += seconds;
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds)
{
    if (CanAdd("PrependInterval") && seconds > 0) {
        for (auto& item : items_) {
            item.at += seconds;
        }
        length_ += seconds;
        // Moves with the items, so a following Join still lines up with the same tween.
        lastInsert_ += seconds;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback)
{
    if (CanAdd("adding a callback")) {
        Item item;
        item.at = length_;
        item.callback = std::move(callback);
        Place(std::move(item));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float time, Callback callback)
{
    if (!CanAdd("adding a callback")) {
        return *this;
    }
    Item item;
    item.at = std::max(0.0f, time);
    item.callback = std::move(callback);
    length_ = std::max(length_, item.at);
    Place(std::move(item));
    return *this;
}

// A completed child no longer counts, so losing its target does not make the sequence report dead.
bool Sequence::TargetsAlive() const
{
    if (!Tween::TargetsAlive()) {
        return false;
    }
    for (const auto& item : items_) {
        if (item.tween && !item.tween->completed_ && !item.tween->TargetsAlive()) {
            return false;
        }
    }
    return true;
}

void Sequence::ApplyLoop(double loopPosition, int /*loopIndex*/, bool /*loopWrapped*/)
{
    double local = loopPosition;
    if (ease_ != Ease::Linear && length_ > 0) {
        // The ease bends the timeline's clock, not the children's values; each child still applies
        // its own ease.
        local = EaseValue(ease_, static_cast<float>(loopPosition / length_)) * length_;
    }
    if (local < lastLocal_) {
        // Moving back within a loop (an ease that overshoots): replay from the start.
        ResetTo(true);
    }
    // A long step may cross several starts and ends: visit them in time order so that
    // callbacks and completions fire as they would with small steps.
    std::vector<double> stops;
    for (const auto& item : items_) {
        double ends[] = {item.at, item.tween ? item.at + item.tween->FullDuration() : item.at};
        for (double t : ends) {
            // Both bounds are exclusive: the last position is already applied and `local` is
            // applied at the end. With tweens at 0 to 1 and 1 to 2, a step from 0.5 to 2.5 stops
            // at 1 and 2.
            if (t > lastLocal_ && t < local) {
                stops.push_back(t);
            }
        }
    }
    std::sort(stops.begin(), stops.end());
    // One tween's end is often the next one's start, and one visit serves both.
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    for (double stop : stops) {
        ApplyAt(stop);
        if (killed_) {
            return;
        }
    }
    ApplyAt(local);
}

void Sequence::ApplyAt(double local)
{
    lastLocal_ = local;
    for (auto& item : items_) {
        if (killed_) {
            return;
        }
        if (local < item.at) {
            break; // sorted by time: nothing later is due yet
        }
        if (!item.tween) {
            if (!item.fired) {
                // Marked before the call, so a callback that moves the sequence further on does
                // not run twice.
                item.fired = true;
                RunCallback(item.callback, "sequence callback");
            }
            continue;
        }
        Tween& child = *item.tween;
        if (child.completed_) {
            continue;
        }
        // Moves the child directly rather than through Tick; capping at its full length is what
        // makes it complete.
        child.MoveTo(std::min(local - item.at, child.FullDuration()));
    }
}

void Sequence::ResetTo(bool applyStart)
{
    // Below 0, so that items at time 0 count as not yet reached.
    lastLocal_ = -1;
    // Last first, so that the earliest tween's start value is the one left standing.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        it->fired = false;
        // A child that never started has nothing to undo.
        if (it->tween && it->tween->started_) {
            it->tween->ResetState(applyStart);
        }
    }
}

} // namespace engine
