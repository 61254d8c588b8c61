#pragma once

#include "engine/core/Input.hpp"
#include "engine/core/Screen.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Runtime;
} // namespace engine

namespace app {

/// Drives a running game the way a player would: frames at a fixed step, clicks
/// and drags on objects found by path, keys and typed text. Tests and the
/// `--script` mode share it.
///
/// Paths name objects from a scene root ("ModMenu/Group/HallBoard"); a path that
/// starts with "*/" matches the first active object whose path ends with the rest
/// ("*/HallBoard/Home/ContinueBtn").
class Driver
{
public:
    explicit Driver(engine::Runtime& runtime, float frameSeconds = 1.0f / 60.0f);

    /// Runs `count` frames, fewer when the application is asked to quit.
    void Frames(int count);
    /// Runs frames until `seconds` of game time have passed (at most `MaxWaitSeconds`).
    void Wait(double seconds);
    /// Runs frames until `done` holds (checked before each frame), for at most `seconds` of game
    /// time; false when it still does not hold then, or the game was asked to quit.
    bool WaitUntil(const std::function<bool()>& done, double seconds);
    /// Runs the game's own main loop for `seconds` of real time (at most `MaxWaitSeconds`), as a
    /// window left alone runs: it sleeps while nothing changes. For measuring an idle screen.
    void Idle(double seconds);
    /// In a real window the frames keep the pace of the wall clock, so the window's own events
    /// (focus, a real click or key) arrive between them as they would in play.
    void SetRealTime(bool realTime) { realTime_ = realTime; }
    /// True once the application has been asked to quit (a signal, a quit button): no more frames.
    [[nodiscard]] bool Stopped() const;

    static constexpr double MaxWaitSeconds = 24 * 3600;

    [[nodiscard]] engine::GameObject* Find(std::string_view path) const;
    /// Presses and releases the pointer on the centre of the object. False (with
    /// `error` set) when the object is missing, inactive or has no rectangle.
    bool Click(std::string_view path, std::string* error = nullptr);
    /// Drags across the object's rectangle from one point to another, given as
    /// fractions of its width and height from the top left ("0.05,0.5").
    bool Drag(std::string_view path, float fromX, float fromY, float toX, float toY, std::string* error = nullptr,
              int steps = 12);
    void PressKey(engine::Key key, unsigned modifiers = engine::ModNone);
    void Type(std::string_view utf8);
    /// The object's rectangle in window pixels (what a real pointer hits), or nothing when the
    /// object is missing or has no rectangle.
    [[nodiscard]] std::optional<engine::Rect> BoundsOf(std::string_view path) const;
    /// True while the window is in the background (no focus, or minimised or hidden).
    [[nodiscard]] bool ApplicationPaused() const;
    /// The text of the Text component on the object, or nothing when there is none.
    [[nodiscard]] std::optional<std::string> TextOf(std::string_view path) const;

private:
    engine::Runtime& runtime_;
    float frameSeconds_;
    bool realTime_ = false;
};

} // namespace app
