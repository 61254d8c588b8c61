#pragma once

#include "engine/core/Handle.hpp"

#include <memory>
#include <vector>

namespace engine {

class Runtime;
class Tween;

/// Owns and advances every running tween, once a frame at the tweens' place in the frame.
/// It lives in a runtime slot: made (and hooked into the frame) on first use, dead with
/// the runtime.
class TweenRunner
{
public:
    /// `Runtime::Current().Get<TweenRunner>()`.
    [[nodiscard]] static TweenRunner& Current();

    /// A runner nobody advances but its owner (through Update).
    TweenRunner();
    /// The runtime's own runner, advanced every frame.
    explicit TweenRunner(Runtime& runtime);
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete; // tweens point back at their runner
    TweenRunner& operator=(const TweenRunner&) = delete;

    /// Kills the top-level tweens whose target is `target`; returns how many.
    int Kill(const Tracked& target, bool complete = false);
    void KillAll(bool complete = false);
    /// Whether a live, unfinished top-level tween has `target`.
    [[nodiscard]] bool IsTweening(const Tracked& target) const;
    /// Live top-level tweens (sequences count once).
    [[nodiscard]] int ActiveCount() const;

    /// Advances every tween by its own time line's step. The frame hook calls it.
    void Update(float scaledSeconds, float unscaledSeconds);

    // For the tween types: ownership moves in and out (into sequences).
    void Adopt(std::unique_ptr<Tween> tween);
    [[nodiscard]] std::unique_ptr<Tween> Release(Tween& tween);

    /// Marks that tween code is running: freeing killed tweens waits until the outermost
    /// scope ends, so a callback may kill the tween that called it.
    class Scope
    {
    public:
        explicit Scope(TweenRunner& runner);
        ~Scope();
        Scope(const Scope&) = delete; // one guard per entry
        Scope& operator=(const Scope&) = delete;

    private:
        TweenRunner& runner_;
    };

private:
    void Compact();

    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<std::unique_ptr<Tween>> added_; // made while tweens were running
    int depth_ = 0;
};

} // namespace engine
