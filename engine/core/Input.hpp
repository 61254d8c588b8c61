#pragma once

#include <string>
#include <vector>

namespace engine {

/// Keys the game reacts to. Escape doubles as the platform's back key.
enum class Key
{
    Unknown,
    Escape,
    Return,
    Backspace,
    Delete,
    Tab,
    Space,
    Up,
    Down,
    Left,
    Right,
    Home,
    Menu,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
};

enum KeyModifier : unsigned
{
    ModNone = 0,
    ModShift = 1,
    ModCtrl = 2,
    ModAlt = 4,
};

/// One input event of a frame, in screen pixels (origin top left).
struct InputEvent
{
    enum class Type
    {
        PointerDown,
        PointerUp,
        PointerMove,
        KeyDown,
        KeyUp,
        Text,
    };
    Type type = Type::PointerMove;
    float x = 0;
    float y = 0;
    Key key = Key::Unknown;
    unsigned modifiers = ModNone;
    std::string text; // UTF-8, for Text
};

/// The input of the current frame: events in order, and what is held.
class Input
{
public:
    void Push(InputEvent event);
    /// Starts a new frame: the previous frame's events are dropped.
    void BeginFrame();

    [[nodiscard]] const std::vector<InputEvent>& Events() const { return events_; }
    [[nodiscard]] bool GetKeyDown(Key key) const;
    [[nodiscard]] bool GetKey(Key key) const;
    /// Any key or pointer held this frame.
    [[nodiscard]] bool AnyKey() const { return !held_.empty() || pointerHeld_; }
    [[nodiscard]] bool PointerHeld() const { return pointerHeld_; }
    [[nodiscard]] float PointerX() const { return pointerX_; }
    [[nodiscard]] float PointerY() const { return pointerY_; }
    /// Whether anything at all happened this frame (for idle detection).
    [[nodiscard]] bool HadEvents() const { return !events_.empty(); }

private:
    std::vector<InputEvent> events_;
    std::vector<Key> held_;
    bool pointerHeld_ = false;
    float pointerX_ = 0;
    float pointerY_ = 0;
};

/// Digits of the number row and keypad; -1 for other keys.
int DigitOfKey(Key key);
const char* KeyName(Key key);
/// Key from its name as KeyName gives it ("Escape", "Num5", "A"); Unknown when none.
Key KeyFromName(const std::string& name);

} // namespace engine
