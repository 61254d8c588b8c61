/*
 * Drives a single tween's life: waiting out the delay, advancing through loops, running callbacks
 * and ending. Tick turns frame time into a position and MoveTo does the work, calling the virtual
 * Startup, ApplyLoop and ResetTo for what differs between kinds of tween. Complete and Goto use
 * the same MoveTo, while Restart and Rewind go back through ResetState. Callbacks may kill the
 * tween, so killed_ is checked again after many of them.
 */
#include "engine/tween/Tween.hpp"

#include "engine/core/Log.hpp"
#include "engine/tween/TweenRunner.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

namespace engine {
namespace {

// A huge step through an endless loop need not replay every loop in between.
constexpr int kMaxLoopsPerStep = 1000;
// Frame steps are floats: a sum that misses the end by a rounding error still ends.
constexpr double kEndTolerance = 1e-5;

} // namespace

Tween::Tween(TweenRunner& runner) : runner_(runner) {}

Tween::~Tween() = default;

double Tween::FullDuration() const
{
    if (loops_ < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return LoopDuration() * loops_;
}

float Tween::Duration(bool includeLoops) const
{
    if (!includeLoops) {
        return static_cast<float>(LoopDuration());
    }
    return loops_ < 0 ? -1.0f : static_cast<float>(FullDuration());
}

bool Tween::TargetsAlive() const { return !hasTarget_ || !targetAlive_.expired(); }

// An exception derived from std::exception is logged and stops here, so the caller carries on as
// if the callback had returned.
void Tween::RunCallback(const Callback& callback, const char* what)
{
    if (!callback) {
        return;
    }
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a tween's ") + what + ": " + e.what());
    }
}

void Tween::Tick(double dt)
{
    if (elapsedDelay_ < delay_) {
        elapsedDelay_ += dt;
        if (elapsedDelay_ < delay_) {
            return;
        }
        // Time left over from the delay goes into the tween: with a delay of 0.5, 0.4 waited and a
        // step of 0.25, it moves by 0.15.
        dt = elapsedDelay_ - delay_;
        elapsedDelay_ = delay_;
    }
    MoveTo(position_ + dt);
}

void Tween::MoveTo(double target)
{
    if (killed_ || completed_) {
        return;
    }
    double full = FullDuration();
    if (target >= full - kEndTolerance) {
        target = full;
    }
    target = std::clamp(target, 0.0, full);
    // Startup is put off until the first move, after any delay, and runs before OnStart.
    if (!started_) {
        started_ = true;
        Startup();
        RunCallback(onStart_, "OnStart");
        if (killed_) {
            return;
        }
    }
    double loop = LoopDuration();
    // A zero-length tween is applied once and completes at once; the division below needs a
    // positive length.
    if (loop <= 0) {
        ApplyLoop(0, 0, false);
        position_ = 0;
        RunCallback(onUpdate_, "OnUpdate");
        if (!killed_) {
            FireCompletion();
        }
        return;
    }
    // For three loops of 2 seconds, 5 falls in loop 2. The end, 6, would give loop 3, so it is
    // pulled back to 2 and applied at that loop's full length.
    auto newLoop = static_cast<long long>(std::floor(target / loop));
    if (loops_ > 0 && newLoop >= loops_) {
        newLoop = loops_ - 1; // the very end belongs to the last loop
    }
    if (newLoop - currentLoop_ > kMaxLoopsPerStep) {
        // Leaves one finished loop to replay: a jump from loop 0 to 5000 continues at 4999, and
        // OnStepComplete runs once for the whole gap.
        currentLoop_ = static_cast<int>(newLoop - 1);
    }
    while (currentLoop_ < newLoop) {
        // Each loop is applied at its exact end before the next begins, however large the step.
        ApplyLoop(loop, currentLoop_, false);
        RunCallback(onStepComplete_, "OnStepComplete");
        if (killed_) {
            return;
        }
        ++currentLoop_;
        ResetTo(loopType_ == LoopType::Restart);
    }
    ApplyLoop(target - static_cast<double>(newLoop) * loop, currentLoop_, false);
    position_ = target;
    RunCallback(onUpdate_, "OnUpdate");
    if (!killed_ && loops_ > 0 && target >= full) {
        RunCallback(onStepComplete_, "OnStepComplete");
        if (!killed_) {
            FireCompletion();
        }
    }
}

void Tween::FireCompletion()
{
    completed_ = true;
    RunCallback(onComplete_, "OnComplete");
    // A tween inside a sequence stays alive, because the sequence may reset and replay it.
    if (!parent_ && autoKill_ && !killed_) {
        killed_ = true;
        RunCallback(onKill_, "OnKill");
    }
}

void Tween::ResetState(bool applyStart)
{
    position_ = 0;
    currentLoop_ = 0;
    completed_ = false;
    ResetTo(applyStart);
}

void Tween::Kill(bool complete)
{
    if (killed_) {
        return;
    }
    if (parent_) {
        Log::Warning("Tween: a tween inside a sequence cannot be killed on its own; kill the sequence");
        return;
    }
    TweenRunner::Scope scope(runner_);
    if (complete && !completed_) {
        Complete();
        // Completing may already have killed the tween through autoKill_, and OnKill must not run
        // twice.
        if (killed_) {
            return;
        }
    }
    // Set before the callback, so a Kill from inside OnKill returns at once.
    killed_ = true;
    RunCallback(onKill_, "OnKill");
}

void Tween::Complete()
{
    if (killed_ || completed_) {
        return;
    }
    TweenRunner::Scope scope(runner_);
    elapsedDelay_ = delay_;
    if (loops_ > 0) {
        MoveTo(FullDuration());
        return;
    }
    // An endless tween ends its current loop.
    MoveTo(static_cast<double>(currentLoop_ + 1) * LoopDuration() - 1e-9);
    if (!killed_) {
        ApplyLoop(LoopDuration(), currentLoop_, false);
        FireCompletion();
    }
}

void Tween::Pause() { playing_ = false; }

void Tween::Play() { playing_ = true; }

void Tween::TogglePause() { playing_ = !playing_; }

void Tween::Restart(bool includeDelay)
{
    if (killed_) {
        return;
    }
    TweenRunner::Scope scope(runner_);
    if (started_) {
        ResetState(true);
    }
    // Restart(false) counts the delay as already waited.
    elapsedDelay_ = includeDelay ? 0 : delay_;
    playing_ = true;
}

void Tween::Rewind()
{
    if (killed_) {
        return;
    }
    TweenRunner::Scope scope(runner_);
    if (started_) {
        ResetState(true);
    }
    elapsedDelay_ = 0;
    playing_ = false;
}

void Tween::Goto(float position, bool andPlay)
{
    if (killed_) {
        return;
    }
    TweenRunner::Scope scope(runner_);
    // MoveTo ignores a completed tween and its loop counter only moves forward, so going back
    // means replaying from the start.
    if (started_ && (position < position_ || completed_)) {
        ResetState(true);
    }
    // `position` does not include the delay, which is skipped.
    elapsedDelay_ = delay_;
    MoveTo(position);
    // Set last, so it overrides a Pause or Play made by a callback during the move.
    playing_ = andPlay;
}

} // namespace engine
