#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"

#include <functional>
#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace desktop {

/// The desktop stand-in for a full-screen advert: a card with a title and a countdown over a
/// dimmed backdrop that takes every touch, on its own canvas above the game, on an object that
/// survives scene loads. It counts real time, so a frozen game (time scale 0) does not stop it.
/// It ends once: when the countdown runs out (`completed` true) or when the player closes it
/// (its button, the back key or Enter).
class AdOverlay : public engine::Cloneable<AdOverlay, engine::Behaviour>
{
public:
    /// Above every canvas of the game (the menu and the toast included).
    static constexpr int SortingOrder = 30000;

    struct Options
    {
        std::string title;
        std::string closeLabel = "Close";
        float seconds = 5;
    };
    using Finished = std::function<void(bool completed)>;

    /// Builds the overlay in the current runtime; `finished` runs once when it ends.
    static AdOverlay& Open(const Options& options, Finished finished);

    void Update() override;
    void OnDestroy() override;

    /// Ends it early, as the "Close" button does.
    void Close();
    /// Seconds left on the countdown.
    [[nodiscard]] float remaining() const { return remaining_; }
    [[nodiscard]] engine::Button* closeButton() const { return closeButton_.Get(); }
    [[nodiscard]] engine::Text* countdownText() const { return countdown_.Get(); }

private:
    void End(bool completed);
    void ShowRemaining();

    Finished finished_;
    float remaining_ = 0;
    int shownSeconds_ = -1;
    engine::Handle<engine::Button> closeButton_;
    engine::Handle<engine::Text> countdown_;
    int keyListener_ = 0;
};

} // namespace desktop
