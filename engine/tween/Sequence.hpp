#pragma once

#include "engine/tween/Tween.hpp"

#include <memory>
#include <vector>

namespace engine {

/// A timeline of tweens, intervals and callbacks, played as one tween.
///
///     auto& s = Sequence::Create();
///     s.Append(fadeIn).AppendInterval(1.2f).Append(fadeOut).AppendCallback([&] { Hide(); });
///
/// A tween put into a sequence belongs to it: its delay becomes a gap before it, its own
/// time line and loops setting are the sequence's, and only the sequence can be killed.
/// Items that meet at the same time run in the order they were added. Loops restart the
/// whole timeline (a yoyo sequence also restarts). The ease maps the whole timeline
/// (Linear by default). Items can only be added before the sequence first runs.
class Sequence : public TweenSettings<Sequence>
{
public:
    /// A new, empty sequence, owned by the current runner.
    static Sequence& Create();

    /// After everything added so far.
    Sequence& Append(Tween& tween);
    /// Before everything; the rest moves later by the tween's length.
    Sequence& Prepend(Tween& tween);
    /// At the same time as the last tween added (appended, inserted or joined).
    Sequence& Join(Tween& tween);
    /// At `time` seconds from the start.
    Sequence& Insert(float time, Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float time, Callback callback);

    [[nodiscard]] bool TargetsAlive() const override;

protected:
    explicit Sequence(TweenRunner& runner);

private:
    struct Item
    {
        double at = 0;
        std::unique_ptr<Tween> tween; // null for a callback
        Callback callback;
        bool fired = false;
    };

    bool CanAdd(const char* what) const;
    bool Take(Tween& tween, double at);
    void Place(Item item);
    void ApplyLoop(double loopPosition, int loopIndex, bool loopWrapped) override;
    void ApplyAt(double local);
    void ResetTo(bool applyStart) override;
    [[nodiscard]] double LoopDuration() const override { return length_; }

    std::vector<Item> items_; // by time, then by the order added
    double length_ = 0;
    double lastInsert_ = 0;
    double lastLocal_ = -1; // where the timeline was applied last in this loop
};

} // namespace engine
