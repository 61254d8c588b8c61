#include "host/desktop/AdOverlay.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/DialogLook.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <cmath>

namespace desktop {
namespace {

engine::Text& AddLabel(engine::GameObject& parent, const char* name, const std::string& text, int size,
                       engine::Color color, engine::Vector2 position, engine::Vector2 box)
{
    auto& object = engine::GameObject::Create(name, &parent);
    auto& rect = engine::RectTransform::Of(object);
    rect.SetSizeDelta(box);
    rect.SetAnchoredPosition(position);
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetRaycastTarget(false);
    return label;
}

} // namespace

AdOverlay& AdOverlay::Open(const Options& options, Finished finished)
{
    auto& root = engine::GameObject::Create("DesktopAdOverlay");
    engine::GameObject::DontDestroyOnLoad(root);
    engine::RectTransform::Of(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(SortingOrder);
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);

    // The game's own dialog look: its theme's backdrop and card.
    const engine::DialogLook& look = engine::Runtime::Current().Get<engine::DialogLook>();
    // The backdrop is a raycast target over the whole screen: nothing below gets a touch. Over a
    // dialog that already dims the page it stays clear, so the page is not dimmed twice.
    auto& backdrop = engine::GameObject::Create("Backdrop", &root);
    engine::RectTransform::Of(backdrop).SetAnchors({0, 0}, {1, 1});
    engine::RectTransform::Of(backdrop).StretchToParent();
    backdrop.AddComponent<engine::Image>().SetColor(look.backdropsShown > 0 ? look.backdrop.WithAlpha(0) : look.backdrop);

    auto& card = engine::GameObject::Create("Card", &root);
    engine::RectTransform::Of(card).SetSizeDelta({760, 600});
    auto& cardImage = card.AddComponent<engine::Image>();
    cardImage.SetRounded(32);
    cardImage.SetColor(look.card);

    // The game's card outline, where its card alone would melt into the dimmed page.
    auto& edge = engine::GameObject::Create("Edge", &card);
    engine::RectTransform::Of(edge).StretchToParent();
    auto& edgeImage = edge.AddComponent<engine::Image>();
    edgeImage.SetRounded(32, 4);
    edgeImage.SetColor(look.cardEdge);
    edgeImage.SetRaycastTarget(false);

    // Bold title and button label, as on the game's own dialogs.
    AddLabel(card, "Title", options.title, 60, look.text, {0, 190}, {680, 100}).SetFontStyle(engine::Text::FontStyle::Bold);
    auto& countdown = AddLabel(card, "Countdown", "", 140, look.accentText, {0, 20}, {680, 180});

    auto& close = engine::GameObject::Create("Close", &card);
    auto& closeRect = engine::RectTransform::Of(close);
    closeRect.SetSizeDelta({360, 120});
    closeRect.SetAnchoredPosition({0, -190});
    auto& closeImage = close.AddComponent<engine::Image>();
    closeImage.SetRounded(28, 4);
    closeImage.SetColor(look.accent);
    auto& button = close.AddComponent<engine::Button>();
    AddLabel(close, "Label", options.closeLabel, 44, look.accentText, {0, 0}, {340, 110}).SetFontStyle(engine::Text::FontStyle::Bold);

    auto& overlay = root.AddComponent<AdOverlay>();
    overlay.finished_ = std::move(finished);
    overlay.remaining_ = options.seconds;
    overlay.closeButton_ = &button;
    overlay.countdown_ = &countdown;
    overlay.ShowRemaining();
    engine::Handle<AdOverlay> self = &overlay;
    button.onClick.AddListener(overlay, [self] {
        if (self) {
            self->Close();
        }
    });
    // Above every screen, it hears the back key and Enter first: either closes it, and
    // neither may reach the dialog under it.
    overlay.keyListener_ = engine::EventSystem::Current().AddKeyListener([self](engine::Key key, unsigned) {
        if (!self || (key != engine::Key::Escape && key != engine::Key::Return)) {
            return false;
        }
        self->Close();
        return true;
    });
    return overlay;
}

void AdOverlay::Update()
{
    if (!finished_) {
        return;
    }
    // Real time: an interstitial freezes the game's clock while it shows.
    remaining_ -= engine::Time::unscaledDeltaTime();
    if (remaining_ <= 0) {
        remaining_ = 0;
        End(true);
        return;
    }
    ShowRemaining();
}

void AdOverlay::OnDestroy()
{
    if (keyListener_ != 0 && engine::Runtime::Exists()) {
        if (auto* events = engine::Runtime::Current().Find<engine::EventSystem>()) {
            events->RemoveKeyListener(keyListener_);
        }
        keyListener_ = 0;
    }
    // Taken away without an end (teardown): the game still hears it closed.
    Finished finished = std::move(finished_);
    finished_ = nullptr;
    if (finished) {
        finished(false);
    }
}

void AdOverlay::Close() { End(false); }

void AdOverlay::End(bool completed)
{
    Finished finished = std::move(finished_);
    finished_ = nullptr;
    if (!finished) {
        return;
    }
    engine::GameObject::Destroy(Owner());
    finished(completed);
}

void AdOverlay::ShowRemaining()
{
    const int seconds = static_cast<int>(std::ceil(remaining_));
    if (seconds != shownSeconds_ && countdown_) {
        shownSeconds_ = seconds;
        countdown_->SetText(std::to_string(seconds));
    }
}

} // namespace desktop
