#pragma once

#include "engine/core/Handle.hpp"
#include "engine/tween/Ease.hpp"

#include <functional>
#include <memory>

namespace engine {

class Sequence;
class TweenRunner;

enum class LoopType
{
    Restart, // every loop runs from the start value again
    Yoyo,    // every second loop runs backwards
};

/// Something that changes over time: a Tweener (one value) or a Sequence (a timeline
/// of tweens and callbacks). Tweens are owned by the TweenRunner (or by the sequence
/// they were put into); keep a `Handle<Tween>` to refer to one later: it reads as
/// null once the tween is gone.
///
/// Life: created playing -> delay -> started (start values are read) -> running ->
/// completed (OnComplete) -> killed (OnKill) and freed. A tween whose target has been
/// destroyed is killed quietly, without callbacks.
class Tween : public Tracked
{
public:
    using Callback = std::function<void()>;

    ~Tween() override;
    Tween(const Tween&) = delete; // owned and addressed through handles
    Tween& operator=(const Tween&) = delete;

    /// Stops and frees the tween (at once, or at the end of the running tween update).
    /// With `complete`, it first jumps to its end and runs its completion callbacks.
    void Kill(bool complete = false);
    /// Jumps to the end (of the last loop) and completes; infinite loops end their current loop.
    void Complete();
    void Pause();
    void Play();
    void TogglePause();
    /// Back to the start (delay included) and playing.
    void Restart(bool includeDelay = true);
    /// Back to the start values and paused.
    void Rewind();
    /// Moves to `position` seconds (delay excluded, loops included).
    void Goto(float position, bool andPlay = false);

    /// Not killed, not freed.
    [[nodiscard]] bool IsActive() const { return !killed_; }
    [[nodiscard]] bool IsPlaying() const { return !killed_ && playing_ && !completed_; }
    [[nodiscard]] bool IsComplete() const { return completed_; }
    [[nodiscard]] bool IsNested() const { return parent_ != nullptr; }
    /// One loop's length, or all loops' (infinite loops: -1).
    [[nodiscard]] float Duration(bool includeLoops = true) const;
    /// Seconds into the tween, delay excluded, loops included.
    [[nodiscard]] float Elapsed() const { return static_cast<float>(position_); }
    [[nodiscard]] float Delay() const { return delay_; }
    [[nodiscard]] int Loops() const { return loops_; }
    [[nodiscard]] bool IsUnscaled() const { return unscaled_; }
    [[nodiscard]] const Tracked* Target() const { return target_; }
    [[nodiscard]] Ease GetEase() const { return ease_; }

    /// Whether the target (if any), and those of nested tweens still to run, are alive.
    [[nodiscard]] virtual bool TargetsAlive() const;

protected:
    explicit Tween(TweenRunner& runner);

    // Applies the tween at `position` (delay excluded, 0..full duration), firing the
    // callbacks crossed on the way. Derived types apply their values in ApplyLoop.
    void MoveTo(double position);
    // Called when a loop's position changes: `loopPosition` in 0..one loop's length.
    virtual void ApplyLoop(double loopPosition, int loopIndex, bool loopWrapped) = 0;
    // The first time the tween starts (after its delay): read start values.
    virtual void Startup() {}
    // Puts the tween back before the start of a loop; with `applyStart` the start values
    // are set again (sequences rewind their children, last first).
    virtual void ResetTo(bool /*applyStart*/) {}
    // The delay or the place in a sequence changed before the tween ran.
    virtual void ScheduleChanged() {}
    // Back to position 0 of loop 0, not completed.
    void ResetState(bool applyStart);
    [[nodiscard]] virtual double LoopDuration() const { return duration_; }

    // Advances by `dt` seconds of its time line (delay first). For top-level tweens.
    void Tick(double dt);
    void RunCallback(const Callback& callback, const char* what);
    [[nodiscard]] double FullDuration() const;

    TweenRunner& runner_;
    Sequence* parent_ = nullptr;
    const Tracked* target_ = nullptr;
    std::weak_ptr<char> targetAlive_;
    bool hasTarget_ = false;

    float duration_ = 0;
    float delay_ = 0;
    double elapsedDelay_ = 0;
    double position_ = 0;
    int loops_ = 1; // -1: for ever
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    bool unscaled_ = false;
    bool autoKill_ = true;

    bool playing_ = true;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    int currentLoop_ = 0;

    Callback onStart_;
    Callback onUpdate_;
    Callback onStepComplete_;
    Callback onComplete_;
    Callback onKill_;

private:
    friend class Sequence;
    friend class TweenRunner;
    void FireCompletion();
};

/// The shared fluent setters, returning the concrete tween type for chaining.
template <typename Derived>
class TweenSettings : public Tween
{
public:
    Derived& SetEase(Ease ease)
    {
        ease_ = ease;
        return Self();
    }
    Derived& SetDelay(float seconds)
    {
        delay_ = seconds > 0 ? seconds : 0;
        ScheduleChanged();
        return Self();
    }
    /// Loops: 1 plays once, -1 for ever.
    Derived& SetLoops(int loops, LoopType type = LoopType::Restart)
    {
        loops_ = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
        loopType_ = type;
        return Self();
    }
    /// true: runs on unscaled (real) time, so a time scale of 0 does not stop it.
    Derived& SetUpdate(bool unscaledTime)
    {
        unscaled_ = unscaledTime;
        return Self();
    }
    /// The object this tween animates: kill-by-target finds it, and once the target is
    /// freed the tween ends quietly.
    Derived& SetTarget(const Tracked& target)
    {
        target_ = &target;
        targetAlive_ = target.AliveToken();
        hasTarget_ = true;
        return Self();
    }
    /// false keeps a completed tween alive for Restart or Rewind (kill it when done).
    Derived& SetAutoKill(bool autoKill)
    {
        autoKill_ = autoKill;
        return Self();
    }
    Derived& OnStart(Callback callback)
    {
        onStart_ = std::move(callback);
        return Self();
    }
    Derived& OnUpdate(Callback callback)
    {
        onUpdate_ = std::move(callback);
        return Self();
    }
    Derived& OnStepComplete(Callback callback)
    {
        onStepComplete_ = std::move(callback);
        return Self();
    }
    Derived& OnComplete(Callback callback)
    {
        onComplete_ = std::move(callback);
        return Self();
    }
    Derived& OnKill(Callback callback)
    {
        onKill_ = std::move(callback);
        return Self();
    }
    Derived& Pause()
    {
        Tween::Pause();
        return Self();
    }

protected:
    using Tween::Tween;

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
};

} // namespace engine
