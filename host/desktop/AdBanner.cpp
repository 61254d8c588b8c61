/*
 * Builds a labelled strip on a canvas of its own, as a banner to test layouts with. The root
 * carries the canvas and its scaler, the strip hangs under the root and the label fills the strip.
 * Nothing is kept here: the caller gets the root, and destroying it is how the banner goes away.
 */
#include "host/desktop/AdBanner.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace desktop {

engine::GameObject& AdBanner::Open(const std::string& placement, bool isTop)
{
    auto& root = engine::GameObject::Create("DesktopAdBanner");
    engine::GameObject::DontDestroyOnLoad(root);
    engine::RectTransform::Of(root);
    root.AddComponent<engine::Canvas>().SetSortingOrder(SortingOrder);
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);

    auto& strip = engine::GameObject::Create("Strip", &root);
    auto& rect = engine::RectTransform::Of(strip);
    // One number places the strip: anchors and pivot share it, so the strip grows inward from its
    // edge. For the top it is 1, with anchors (0, 1) to (1, 1) and pivot (0.5, 1). The anchors
    // span the width, so the size delta adds 0 to it.
    const float edge = isTop ? 1.0f : 0.0f;
    rect.SetAnchors({0, edge}, {1, edge});
    rect.SetPivot({0.5f, edge});
    rect.SetSizeDelta({0, Height});
    rect.SetAnchoredPosition({0, 0});
    strip.AddComponent<engine::Image>().SetColor(engine::Color::FromHex("#2B3445"));

    auto& labelObject = engine::GameObject::Create("Label", &strip);
    engine::RectTransform::Of(labelObject).SetAnchors({0, 0}, {1, 1});
    engine::RectTransform::Of(labelObject).StretchToParent();
    auto& label = labelObject.AddComponent<engine::Text>();
    label.SetText(placement.empty() ? "Advert banner (desktop test)" : "Advert banner \"" + placement + "\" (desktop test)");
    label.SetFontSize(36);
    label.SetColor(engine::Color::FromHex("#E7EAF0"));
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetRaycastTarget(false);
    return root;
}

} // namespace desktop
