/*
 * Works out a canvas scale from a fixed factor or from the ratio of the screen to a reference
 * resolution, recomputing it on each request, while each setter and lifecycle callback invalidates
 * the rect transforms.
 */
#include "engine/ui/CanvasScaler.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The scale factor sizes every transform under the canvas.
void Redraw() { RectTransform::InvalidateAll(); }

} // namespace

void CanvasScaler::SetUiScaleMode(ScaleMode mode)
{
    uiScaleMode_ = mode;
    Redraw();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution)
{
    referenceResolution_ = resolution;
    Redraw();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode)
{
    screenMatchMode_ = mode;
    Redraw();
}

void CanvasScaler::SetMatchWidthOrHeight(float match)
{
    matchWidthOrHeight_ = std::clamp(match, 0.0f, 1.0f);
    Redraw();
}

void CanvasScaler::SetScaleFactor(float factor)
{
    // Zero, negative and NaN factors all fail the test and become 1.
    scaleFactor_ = factor > 0 ? factor : 1;
    Redraw();
}

float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const
{
    if (uiScaleMode_ == ScaleMode::ConstantPixelSize) {
        return scaleFactor_;
    }
    // Keeps zero out of the divisions and the logarithms below.
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screenWidth <= 0 || screenHeight <= 0) {
        return 1;
    }
    float sx = screenWidth / referenceResolution_.x;
    float sy = screenHeight / referenceResolution_.y;
    switch (screenMatchMode_) {
    case ScreenMatchMode::Expand:
        // For a 2160x1920 screen and a 1080x1920 reference the ratios are 2 and 1: Expand gives 1,
        // Shrink gives 2.
        return std::min(sx, sy);
    case ScreenMatchMode::Shrink:
        return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // A blend in log space keeps halving and doubling symmetric, as Unity's scaler does.
    float logW = std::log2(sx);
    float logH = std::log2(sy);
    // Ratios 2 and 0.5 have logs 1 and -1, so a match of 0.5 gives 2^0 = 1, where a plain average
    // would give 1.25.
    return std::exp2(logW + (logH - logW) * matchWidthOrHeight_);
}

void CanvasScaler::Awake() { Redraw(); }

void CanvasScaler::OnEnable() { Redraw(); }

void CanvasScaler::OnDisable() { Redraw(); }

float CanvasScaler::CurrentScaleFactor() const
{
    return ScaleFactorFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

} // namespace engine
