#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class GameObject;
class Selectable;
} // namespace engine

namespace game {

/// Keyboard focus of TV mode: the arrows move a visible focus frame between the buttons,
/// toggles and fields of the screen in front, Enter (or Space) activates the focused one.
/// It steps aside on the game screen, whose own keys move the board's selection, and does
/// nothing outside TV mode. Lives on the menu module's object.
class TvFocus : public engine::Cloneable<TvFocus, engine::Behaviour>
{
public:
    static constexpr const char* MarkerName = "TvFocusMarker";
    static constexpr float MarkerOutset = 10;

    TvFocus() = default;
    TvFocus(const TvFocus&) = default;

    void Update() override;

    /// Moves the focus one step in a direction (dx, dy: -1, 0 or 1, y down); with no focus on
    /// the screen, focuses its first control (top left). False when there is nothing to focus.
    bool Move(int dx, int dy);
    /// Clicks the focused control; false when there is none.
    bool Activate();
    /// The focused control, when it is on the screen in front and usable.
    [[nodiscard]] engine::Selectable* Current() const;

private:
    [[nodiscard]] static bool Active();
    [[nodiscard]] engine::GameObject* Front() const;
    void Focus(engine::Selectable* target);
    void PlaceMarker(engine::GameObject* target);

    engine::Handle<engine::Selectable> focused_;
    engine::Handle<engine::GameObject> marker_;
};

} // namespace game
