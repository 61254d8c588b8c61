/*
 * Turns a loop position into an eased progress from 0 to 1 and feeds it to the two closures bound
 * by To: capture_ reads the start value and works out the end, apply_ writes the value. Startup
 * must run before apply_, which uses what capture_ stored. Instant tweens take both steps at
 * creation, and appliedEarly_ records that so it can be skipped or undone later.
 */
#include "engine/tween/Tweener.hpp"

namespace engine {

Tweener::Tweener(TweenRunner& runner, float duration) : TweenSettings<Tweener>(runner)
{
    duration_ = duration > 0 ? duration : 0;
    ease_ = Ease::OutQuad;
}

Tweener& Tweener::Interval(float duration)
{
    auto tweener = std::unique_ptr<Tweener>(new Tweener(TweenRunner::Current(), duration));
    Tweener& ref = *tweener;
    ref.ease_ = Ease::Linear;
    TweenRunner::Current().Adopt(std::move(tweener));
    return ref;
}

void Tweener::BindValue(std::function<void()> capture, std::function<void(float)> apply)
{
    capture_ = std::move(capture);
    apply_ = std::move(apply);
}

void Tweener::ApplyEarlyIfInstant()
{
    if (duration_ > 0 || delay_ > 0 || parent_ || started_) {
        return;
    }
    TweenRunner::Scope scope(runner_);
    started_ = true;
    Startup();
    if (apply_) {
        apply_(1);
    }
    appliedEarly_ = true;
}

Tweener& Tweener::SetRelative(bool relative)
{
    if (relative_ == relative) {
        return *this;
    }
    // ScheduleChanged clears the flag, so it is saved first. With a value of 5 and an instant end
    // of 10, the early 10 is put back to 5, then captured again as a relative tween, giving 15.
    bool wasEarly = appliedEarly_;
    ScheduleChanged();
    relative_ = relative;
    if (wasEarly) {
        ApplyEarlyIfInstant();
    }
    return *this;
}

void Tweener::Startup()
{
    if (capture_) {
        capture_();
    }
}

void Tweener::ApplyLoop(double loopPosition, int loopIndex, bool /*loopWrapped*/)
{
    if (appliedEarly_) {
        // The end value went in when the tween was made; setting it again now could undo
        // a change someone made since.
        appliedEarly_ = false;
        return;
    }
    if (!apply_) {
        return;
    }
    double t = duration_ > 0 ? loopPosition / duration_ : 1.0;
    // Odd loops run backwards: a quarter into loop 1, t is 0.25 and becomes 0.75 before easing.
    if (loopType_ == LoopType::Yoyo && loopIndex % 2 == 1) {
        t = 1.0 - t;
    }
    apply_(EaseValue(ease_, static_cast<float>(t)));
}

void Tweener::ResetTo(bool applyStart)
{
    // Before Startup there is no captured start value to put back.
    if (applyStart && started_ && apply_) {
        apply_(0);
    }
}

void Tweener::ScheduleChanged()
{
    // The instant tween set its end value too soon: its start is later now.
    if (appliedEarly_) {
        appliedEarly_ = false;
        if (apply_) {
            apply_(0);
        }
        // Makes the start value be read again when the tween really starts.
        started_ = false;
    }
}

} // namespace engine
