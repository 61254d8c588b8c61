#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Vector2.hpp"

#include <string>
#include <vector>

namespace game {

/// Places the game screen's parts for the window's shape. The template is the portrait layout
/// of the reference screen; a taller screen moves the board and, further, the controls down
/// into the extra height (within a thumb's reach), and a landscape screen puts the board on
/// the left at nearly the full height with the top bar, the tools, the pad and the strip in a
/// column on its right. The toast's room is kept under the strip in both.
class GameLayout : public engine::Cloneable<GameLayout, engine::Behaviour>
{
public:
    /// A window wider than this (width over height) gets the landscape layout.
    float LandscapeRatio = 1.15f;

    /// Lays the parts out for `size` (the screen's rectangle) and `screenWidth` (the whole
    /// window's width in the same units, which a landscape layout may use past the play area).
    void Apply(engine::Vector2 size, float screenWidth);
    [[nodiscard]] bool IsLandscape() const { return landscape_; }

    // No dimension-change notification: the size is compared every frame (two floats).
    void Update() override;

private:
    struct Part
    {
        engine::Handle<engine::RectTransform> rect;
        engine::Vector2 position;
        engine::Vector2 size;
    };
    void ApplyPortrait(engine::Vector2 size);
    void ApplyLandscape(engine::Vector2 size, float screenWidth);
    /// The toast's room from under the strip's hint down to `depth` below the column's top.
    void PlaceTipSpot(float depth);
    bool Capture();
    void Restore();
    Part* Find(const std::string& name);
    void Place(const std::string& name, engine::Vector2 position, float scale);

    bool captured_ = false;
    engine::Handle<engine::RectTransform> column_;
    engine::Vector2 columnSize_{};
    std::vector<std::pair<std::string, Part>> parts_;
    engine::Vector2 laidOutFor_{};
    float laidOutScreen_ = 0;
    bool landscape_ = false;
};

} // namespace game
