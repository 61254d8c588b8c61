/*
 * Collects input events for one frame and keeps the held state that outlasts it. Push updates the
 * held keys and pointer and then stores the event; BeginFrame drops the events but leaves the held
 * state alone. The free functions translate between keys, digits and names, and rely on the order
 * of the Key enum.
 */
#include "engine/core/Input.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {

void Input::Push(InputEvent event)
{
    switch (event.type) {
    case InputEvent::Type::PointerDown:
        pointerHeld_ = true;
        pointerX_ = event.x;
        pointerY_ = event.y;
        break;
    case InputEvent::Type::PointerUp:
        pointerHeld_ = false;
        pointerX_ = event.x;
        pointerY_ = event.y;
        break;
    case InputEvent::Type::PointerMove:
        pointerX_ = event.x;
        pointerY_ = event.y;
        break;
    case InputEvent::Type::KeyDown:
        // Repeated KeyDown events add the key only once, yet each is still stored below, so
        // GetKeyDown also reports repeats.
        if (std::find(held_.begin(), held_.end(), event.key) == held_.end()) {
            held_.push_back(event.key);
        }
        break;
    case InputEvent::Type::KeyUp: std::erase(held_, event.key); break;
    case InputEvent::Type::Text: break;
    }
    // Comes last because the move may empty `event`, which the switch still reads.
    events_.push_back(std::move(event));
}

void Input::BeginFrame() { events_.clear(); }

// Looks at events, not at held state: a key pressed and released within one frame gives true here
// and false from GetKey.
bool Input::GetKeyDown(Key key) const
{
    return std::any_of(events_.begin(), events_.end(), [key](const InputEvent& e) {
        return e.type == InputEvent::Type::KeyDown && e.key == key;
    });
}

bool Input::GetKey(Key key) const { return std::find(held_.begin(), held_.end(), key) != held_.end(); }

// Works by distance from the first key of a run, so Num7 and Keypad7 both give 7. Each run must
// stay consecutive in the enum.
int DigitOfKey(Key key)
{
    if (key >= Key::Num0 && key <= Key::Num9) {
        return static_cast<int>(key) - static_cast<int>(Key::Num0);
    }
    if (key >= Key::Keypad0 && key <= Key::Keypad9) {
        return static_cast<int>(key) - static_cast<int>(Key::Keypad0);
    }
    return -1;
}

namespace {

const std::array<std::pair<Key, const char*>, 13> kNamed = {{
    {Key::Unknown, "Unknown"},
    {Key::Escape, "Escape"},
    {Key::Return, "Return"},
    {Key::Backspace, "Backspace"},
    {Key::Delete, "Delete"},
    {Key::Tab, "Tab"},
    {Key::Space, "Space"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::Home, "Home"},
    {Key::Menu, "Menu"},
}};

// These tables are indexed by distance from Num0, Keypad0 and A, so their order must match the
// enum.
const char* const kDigitNames[] = {"Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9"};
const char* const kKeypadNames[] = {"Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4",
                                    "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9"};
const char* const kLetterNames[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};

} // namespace

// Returns pointers to string literals, which the caller must not free. A new key outside the three
// runs needs an entry in kNamed, or it reads as "Unknown".
const char* KeyName(Key key)
{
    for (const auto& [k, name] : kNamed) {
        if (k == key) {
            return name;
        }
    }
    int v = static_cast<int>(key);
    if (key >= Key::Num0 && key <= Key::Num9) {
        return kDigitNames[v - static_cast<int>(Key::Num0)];
    }
    if (key >= Key::Keypad0 && key <= Key::Keypad9) {
        return kKeypadNames[v - static_cast<int>(Key::Keypad0)];
    }
    if (key >= Key::A && key <= Key::Z) {
        return kLetterNames[v - static_cast<int>(Key::A)];
    }
    return "Unknown";
}

// Tries each value from Unknown to Z, so those two must stay first and last in the enum. The match
// is case-sensitive.
Key KeyFromName(const std::string& name)
{
    for (int v = static_cast<int>(Key::Unknown); v <= static_cast<int>(Key::Z); ++v) {
        if (name == KeyName(static_cast<Key>(v))) {
            return static_cast<Key>(v);
        }
    }
    return Key::Unknown;
}

} // namespace engine
