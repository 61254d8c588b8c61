/*
 * Shows short messages in a single reusable pill. Show finds or spawns the instance, and Play sets
 * the text, places the pill and starts the fade sequence. Place tries the spots marked on the
 * current screens and sizes the pill for each through FitPill before testing whether it fits. Play
 * also records the top screen as the owner; Update compares it with the current top screen every
 * frame and calls Hide once they differ.
 */
#include "screens/dialogs/CommonTip.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "framework/ui/stack/UIStack.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "play/TipSpot.hpp"
#include "shell/ModTip.hpp"
#include "startup/ModMenu.hpp"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// The screens of the menu's top page, top first (live instances that are on).
std::vector<engine::GameObject*> ScreensTopFirst()
{
    std::vector<engine::GameObject*> screens;
    ModMenu* menu = ModMenu::Ins();
    fw::UIPage* page = menu ? menu->TopPage() : nullptr;
    if (!page) {
        return screens;
    }
    // Groups and their items are both walked backwards, so the last item of the last group comes
    // first.
    for (auto group = page->Groups.rbegin(); group != page->Groups.rend(); ++group) {
        for (auto item = (*group)->Items.rbegin(); item != (*group)->Items.rend(); ++item) {
            engine::GameObject* instance = item->Instance.Get();
            if (instance && instance->activeInHierarchy()) {
                screens.push_back(instance);
            }
        }
    }
    return screens;
}

engine::GameObject* TopScreen()
{
    const std::vector<engine::GameObject*> screens = ScreensTopFirst();
    return screens.empty() ? nullptr : screens.front();
}

// The marked spots of the top screen that marks any, by order, as rects in `area`'s local space
// cut to what of them lies on the window (a panel slid off the window has nothing left).
std::vector<engine::Rect> SpotsIn(const engine::RectTransform& area)
{
    std::vector<TipSpot*> spots;
    for (engine::GameObject* screen : ScreensTopFirst()) {
        // The search stops at the first screen that has spots, so marks on screens below it are
        // not mixed in.
        spots = screen->GetComponentsInChildren<TipSpot>();
        if (!spots.empty()) {
            break;
        }
    }
    // Stable, so spots with equal Order keep the sequence in which they were found.
    std::stable_sort(spots.begin(), spots.end(), [](const TipSpot* a, const TipSpot* b) { return a->Order < b->Order; });

    // World space is the window's pixels.
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    const engine::Affine2D toArea = area.WorldToLocal();
    std::vector<engine::Rect> rects;
    for (TipSpot* spot : spots) {
        const auto corners = engine::RectTransform::Of(spot->gameObject()).GetWorldCorners();
        // Starting from the opposite window corners lets the loop shrink `low` and grow `high`.
        // With a 1080 wide window, a panel from x 1200 to 1400 ends with both at 1080, so it has
        // no width and is skipped.
        engine::Vector2 low{width, height};
        engine::Vector2 high{0, 0};
        for (const engine::Vector2 corner : corners) {
            low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
            high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
        }
        low = {std::max(low.x, 0.0f), std::max(low.y, 0.0f)};
        high = {std::min(high.x, width), std::min(high.y, height)};
        if (high.x <= low.x || high.y <= low.y) {
            continue;
        }
        const engine::Vector2 a = toArea.Apply(low);
        const engine::Vector2 b = toArea.Apply(high);
        // The transform may swap the corners' order, so the minimum and absolute difference keep
        // the width and height positive.
        rects.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
    }
    return rects;
}

} // namespace

void CommonTip::Show(const std::string& text)
{
    if (!Ins) {
        ModTip* tip = ModTip::Ins();
        if (!tip) {
            engine::Log::Warning("CommonTip: no tip module; tip: " + text);
            return;
        }
        tip->Spawn(TemplateName);
        // The spawn counts as successful only if the new object has registered itself as Ins.
        if (!Ins) {
            engine::Log::Error(std::string("CommonTip: \"") + TemplateName + "\" has no CommonTip; tip: " + text);
            return;
        }
    }
    Ins->Play(text);
}

void CommonTip::Play(const std::string& text)
{
    engine::GameObject& object = gameObject();
    object.SetActive(true);
    owner_ = TopScreen();
    // Remembered separately because `owner_` reads null both when there was no screen and when the
    // screen has been destroyed. Only the second should hide the tip.
    owned_ = owner_.Get() != nullptr;
    if (Content) {
        Content->SetText(text);
        Place();
    }
    // The old fade must stop first, or its final callback would switch the object off while the
    // new text is showing.
    if (se) {
        se->Kill();
    }
    engine::CanvasGroup* group = CanvasGroup.Get();
    if (!group) {
        engine::Log::Error("CommonTip: no fade group");
        return;
    }
    group->SetAlpha(0);
    // A handle, not a pointer: the callback runs about two seconds later, when the object may
    // already be gone.
    engine::Handle<engine::GameObject> self(&object);
    auto& sequence = engine::Sequence::Create();
    sequence.Append(engine::DOFade(*group, 1, FadeInSeconds))
        .AppendInterval(HoldSeconds)
        .Append(engine::DOFade(*group, 0, FadeOutSeconds))
        .AppendCallback([self] {
            if (engine::GameObject* tip = self.Get()) {
                tip->SetActive(false);
            }
        })
        .SetTarget(*group);
    se = &sequence;
}

float CommonTip::FitPill(float maxWidth)
{
    // `Content` must be set. The padding counts on both sides: a text 500 wide gives a pill of
    // 612, while one 1000 wide under a limit of 960 is measured at 848 and may wrap. In height it
    // is added once, so a text 80 high gives 136 and one 40 high gives the minimum of 112.
    const float width = std::min(Content->preferredWidth() + 2 * PillPadding, maxWidth);
    // A text that wraps (a long file path, larger text) makes the pill taller.
    const float height = std::max(MinPillHeight, Content->Measure(width - 2 * PillPadding).y + PillPadding);
    if (Background) {
        Background->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
        Background->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    }
    return height;
}

void CommonTip::Place()
{
    engine::RectTransform* area = Background ? Background->parent() : nullptr;
    if (!area) {
        FitPill(MaxPillWidth);
        return;
    }
    // Taken only once, before the pill is first moved; later its position may be that of a spot.
    if (!home_) {
        home_ = Background->anchoredPosition();
    }
    for (const engine::Rect& spot : SpotsIn(*area)) {
        // A spot 700 wide limits the pill to 652. A pill 112 high then needs a spot at least 160
        // high; otherwise the next spot is tried and the pill is sized again.
        const float height = FitPill(std::min(MaxPillWidth, spot.width - 2 * SpotMargin));
        if (height + 2 * SpotMargin <= spot.height) {
            // The pill's pivot is its bottom centre: centre the pill in the spot.
            const engine::Vector2 pivot = Background->pivot();
            const engine::Vector2 size = Background->size();
            const engine::Vector2 centre{spot.x + spot.width / 2, spot.y + spot.height / 2};
            // Shifts from the centre by the pivot's distance from the middle. With pivot (0.5, 0)
            // and a height of 112, x stays at the centre and y drops by 56.
            Background->SetLocalPosition({centre.x + (pivot.x - 0.5f) * size.x, centre.y + (pivot.y - 0.5f) * size.y});
            return;
        }
    }
    // The loop may have left the pill sized for a spot that was too small, so it is fitted again
    // at full width.
    FitPill(MaxPillWidth);
    Background->SetAnchoredPosition(*home_);
}

void CommonTip::Hide()
{
    if (se) {
        se->Kill();
        se = nullptr;
    }
    if (CanvasGroup) {
        CanvasGroup->SetAlpha(0);
    }
    owned_ = false;
    gameObject().SetActive(false);
}

void CommonTip::Update()
{
    // A tip raised with no screen up has no owner and simply runs out its fade.
    if (owned_ && (!owner_.Get() || owner_.Get() != TopScreen())) {
        Hide();
    }
}

void CommonTip::RemapReferences(const engine::CloneMap& map)
{
    fw::ComponentTypes::RemapFields(*this, map);
    se = nullptr; // a copy has no fade of its own yet
    owner_ = nullptr;
    owned_ = false;
}

} // namespace game
