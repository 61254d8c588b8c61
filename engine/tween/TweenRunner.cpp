/*
 * Owns the tweens and advances them once per Update, and is also where they are killed by target
 * and counted. Entry points that run tween code raise depth_ through a Scope. While it is above
 * zero, new tweens wait in added_ and killed ones stay allocated; when the outermost Scope ends,
 * Compact frees the dead and merges the newcomers. Lookups therefore walk both lists and must
 * expect null slots, which Release leaves behind when a tween moves out.
 */
#include "engine/tween/TweenRunner.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/tween/Tween.hpp"

#include <algorithm>

namespace engine {

TweenRunner& TweenRunner::Current() { return Runtime::Current().Get<TweenRunner>(); }

TweenRunner::TweenRunner() = default;

TweenRunner::TweenRunner(Runtime& runtime)
{
    runtime.AddSystem(FrameSystem::Tweens, [this] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

TweenRunner::~TweenRunner()
{
    // Tweens may refer to each other through handles only, so plain destruction is safe.
    ++depth_;
    added_.clear();
    tweens_.clear();
}

TweenRunner::Scope::Scope(TweenRunner& runner) : runner_(runner) { ++runner_.depth_; }

TweenRunner::Scope::~Scope()
{
    // Scopes nest: if a callback inside Update calls Kill, depth_ goes 1, 2, 1 and nothing is
    // freed; only the drop to 0 compacts, when no caller is iterating the lists any more.
    if (--runner_.depth_ == 0) {
        runner_.Compact();
    }
}

void TweenRunner::Adopt(std::unique_ptr<Tween> tween)
{
    // Appending to tweens_ during a pass could reallocate the vector under a loop that is walking
    // it.
    if (depth_ > 0) {
        added_.push_back(std::move(tween));
    } else {
        tweens_.push_back(std::move(tween));
    }
}

std::unique_ptr<Tween> TweenRunner::Release(Tween& tween)
{
    for (auto* list : {&tweens_, &added_}) {
        for (auto& slot : *list) {
            if (slot.get() == &tween) {
                return std::move(slot); // the empty slot is dropped by Compact
            }
        }
    }
    return nullptr;
}

void TweenRunner::Compact()
{
    ++depth_; // destructors of callbacks must not re-enter Compact
    // Dead tweens are moved out first and destroyed last, so a destructor that calls back into the
    // runner finds both lists whole.
    std::vector<std::unique_ptr<Tween>> dead;
    auto split = [&dead](std::vector<std::unique_ptr<Tween>>& list) {
        for (auto& slot : list) {
            if (slot && slot->killed_) {
                dead.push_back(std::move(slot));
            }
        }
        std::erase_if(list, [](const std::unique_ptr<Tween>& t) { return !t; });
    };
    split(tweens_);
    split(added_);
    for (auto& t : added_) {
        tweens_.push_back(std::move(t));
    }
    added_.clear();
    dead.clear();
    --depth_;
}

void TweenRunner::Update(float scaledSeconds, float unscaledSeconds)
{
    if (tweens_.empty()) {
        return;
    }
    bool ran = false;
    {
        Scope scope(*this);
        // tweens_ cannot grow inside the scope, so this count holds for the whole loop; tweens
        // made by callbacks get their first step in a later Update.
        std::size_t count = tweens_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Tween* t = tweens_[i].get();
            if (!t || t->killed_ || !t->playing_ || t->completed_) {
                continue;
            }
            if (!t->TargetsAlive()) {
                t->killed_ = true; // quietly: callbacks would reach a dead object
                continue;
            }
            t->Tick(t->unscaled_ ? unscaledSeconds : scaledSeconds);
            ran = true;
        }
    }
    // A runner advanced by its owner may have no Runtime around it.
    if (ran && Runtime::Exists()) {
        Runtime::Current().RequestRedraw();
    }
}

int TweenRunner::Kill(const Tracked& target, bool complete)
{
    Scope scope(*this);
    // Collect first: completion callbacks may add or kill tweens.
    std::vector<Handle<Tween>> matches;
    for (auto* list : {&tweens_, &added_}) {
        for (auto& t : *list) {
            // hasTarget_ is tested too, so only tweens given a target through SetTarget can match.
            if (t && !t->killed_ && t->hasTarget_ && t->target_ == &target) {
                matches.emplace_back(t.get());
            }
        }
    }
    int killed = 0;
    for (auto& h : matches) {
        // An earlier callback in this loop may already have killed this one; it is then left out
        // of the count.
        if (h && !h->killed_) {
            h->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

void TweenRunner::KillAll(bool complete)
{
    Scope scope(*this);
    std::vector<Handle<Tween>> all;
    for (auto* list : {&tweens_, &added_}) {
        for (auto& t : *list) {
            if (t && !t->killed_) {
                all.emplace_back(t.get());
            }
        }
    }
    for (auto& h : all) {
        if (h) {
            h->Kill(complete);
        }
    }
}

bool TweenRunner::IsTweening(const Tracked& target) const
{
    for (const auto* list : {&tweens_, &added_}) {
        for (const auto& t : *list) {
            // Completed tweens kept for a restart are not tweening, though ActiveCount still
            // counts them.
            if (t && !t->killed_ && !t->completed_ && t->hasTarget_ && t->target_ == &target) {
                return true;
            }
        }
    }
    return false;
}

int TweenRunner::ActiveCount() const
{
    int count = 0;
    for (const auto* list : {&tweens_, &added_}) {
        for (const auto& t : *list) {
            count += (t && !t->killed_) ? 1 : 0;
        }
    }
    return count;
}

} // namespace engine
