#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/ui/Vector2.hpp"

namespace engine {

/// Gives a root canvas its scale factor from the screen size, as Unity's scaler does.
class CanvasScaler : public Cloneable<CanvasScaler, Behaviour>
{
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    [[nodiscard]] ScaleMode uiScaleMode() const { return uiScaleMode_; }
    void SetUiScaleMode(ScaleMode mode);
    [[nodiscard]] Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution);
    [[nodiscard]] ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    /// 0 matches width, 1 matches height, between blends logarithmically.
    [[nodiscard]] float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float match);
    /// The factor in ConstantPixelSize mode.
    [[nodiscard]] float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);

    /// The canvas scale for a screen of this size.
    [[nodiscard]] float ScaleFactorFor(float screenWidth, float screenHeight) const;
    /// The canvas scale for engine::Screen now.
    [[nodiscard]] float CurrentScaleFactor() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ScaleMode uiScaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{1080, 1920};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0;
    float scaleFactor_ = 1;
};

} // namespace engine
