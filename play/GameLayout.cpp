#include "play/GameLayout.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// The reference screen the template is drawn for.
constexpr float kReferenceHeight = 1920;
// The parts of the column, top to bottom, as the template names them.
constexpr const char* kParts[] = {"Top", "Info", "Board", "Tools", "Pad", "Strip"};
// The toast's room: under the strip's hint, down to the bottom edge.
constexpr const char* kTipSpot = "TipSpot";
// Parts a template may leave out: the cards that show over the parts now and then (the explained
// hint over the pad, the rating under the top bar), which follow the parts they cover, and the
// toast's room.
constexpr const char* kOptionalParts[] = {"HintPanel", "RatingCard", kTipSpot};
// Landscape: margins, the gap between the board and the controls, the controls' width.
constexpr float kMargin = 48;
constexpr float kGap = 80;
constexpr float kPanelWidth = 1000;
// The strip's hint hangs below the strip.
constexpr float kStripHint = 46;

} // namespace

bool GameLayout::Capture()
{
    if (captured_) {
        return true;
    }
    engine::GameObject* owner = Owner();
    engine::GameObject* column = owner ? owner->Find("Column") : nullptr;
    if (!column) {
        return false;
    }
    column_ = &engine::RectTransform::Of(*column);
    columnSize_ = column_->sizeDelta();
    for (const char* name : kParts) {
        engine::GameObject* part = column->Find(name);
        if (!part) {
            engine::Log::Warning(std::string("GameLayout: no part ") + name + "; the template's layout stays");
            return false;
        }
        auto& rect = engine::RectTransform::Of(*part);
        parts_.push_back({name, {&rect, rect.anchoredPosition(), rect.sizeDelta()}});
    }
    for (const char* name : kOptionalParts) {
        if (engine::GameObject* card = column->Find(name)) {
            auto& rect = engine::RectTransform::Of(*card);
            parts_.push_back({name, {&rect, rect.anchoredPosition(), rect.sizeDelta()}});
        }
    }
    captured_ = true;
    return true;
}

GameLayout::Part* GameLayout::Find(const std::string& name)
{
    for (auto& [partName, part] : parts_) {
        if (partName == name) {
            return &part;
        }
    }
    return nullptr;
}

void GameLayout::Restore()
{
    if (column_) {
        column_->SetSizeDelta(columnSize_);
    }
    for (auto& [name, part] : parts_) {
        if (part.rect) {
            part.rect->SetAnchoredPosition(part.position);
            part.rect->SetLocalScale(1.0f);
        }
    }
}

void GameLayout::Place(const std::string& name, engine::Vector2 position, float scale)
{
    Part* part = Find(name);
    if (part && part->rect) {
        part->rect->SetAnchoredPosition(position);
        part->rect->SetLocalScale(scale);
    }
}

void GameLayout::Apply(engine::Vector2 size, float screenWidth)
{
    laidOutFor_ = size;
    laidOutScreen_ = screenWidth;
    if (!Capture() || size.x <= 0 || size.y <= 0) {
        return;
    }
    Restore();
    // The window's shape decides, not the play area's: the play area stays portrait.
    landscape_ = std::max(size.x, screenWidth) > size.y * LandscapeRatio;
    if (landscape_) {
        ApplyLandscape(size, screenWidth);
    } else {
        ApplyPortrait(size);
    }
    PlaceTipSpot(size.y - (landscape_ ? kMargin : 0));
}

void GameLayout::ApplyPortrait(engine::Vector2 size)
{
    // A taller screen than the reference: the board moves down a little, the controls
    // further, so the empty height is not all under the pad.
    const float extra = size.y - kReferenceHeight;
    if (extra <= 0) {
        return;
    }
    for (auto& [name, part] : parts_) {
        const bool control = name == "Tools" || name == "Pad" || name == "Strip" || name == "HintPanel";
        const bool below = name != "Top";
        if (below && part.rect) {
            part.rect->SetAnchoredPosition({part.position.x, part.position.y - extra * (control ? 0.6f : 0.2f)});
        }
    }
}

void GameLayout::ApplyLandscape(engine::Vector2 size, float screenWidth)
{
    // The column may use the window's width past the play area: the side bars are the page's
    // colour.
    const float width = std::max(size.x, screenWidth) - 2 * kMargin;
    const float height = size.y - 2 * kMargin;
    // The controls shrink a little before the board gives up height.
    const float panelScale = std::clamp((width - kGap - height) / kPanelWidth, 0.75f, 1.0f);
    const float panel = kPanelWidth * panelScale;
    const float side = std::max(100.0f, std::min(height, width - kGap - panel));
    const float total = side + kGap + panel;
    column_->SetSizeDelta({total, columnSize_.y});

    const Part* board = Find("Board");
    const float boardScale = board && board->size.x > 0 ? side / board->size.x : 1.0f;
    const float top = -(size.y - side) / 2;
    const float bottom = top - side;
    Place("Board", {-total / 2 + side / 2, top}, boardScale);

    // The top bar and the info line align with the board's top; the tools, the pad and the
    // strip stand together in the middle of the height left under them.
    const float x = total / 2 - panel / 2;
    auto tall = [this](const char* name) {
        const Part* part = Find(name);
        return part ? part->size.y : 0.0f;
    };
    Place("Top", {x, top}, panelScale);
    const float infoTop = top - (tall("Top") + 24) * panelScale;
    Place("Info", {x, infoTop}, panelScale);
    const float freeTop = infoTop - (tall("Info") + 24) * panelScale;
    const float block = (tall("Tools") + 20 + tall("Pad") + 24 + tall("Strip") + kStripHint) * panelScale;
    const float toolsTop = std::min(freeTop, (freeTop + bottom) / 2 + block / 2);
    Place("Tools", {x, toolsTop}, panelScale);
    const float padTop = toolsTop - (tall("Tools") + 20) * panelScale;
    Place("Pad", {x, padTop}, panelScale);
    Place("Strip", {x, padTop - (tall("Pad") + 24) * panelScale}, panelScale);
    // The hint card lies over the pad and the strip as in portrait; the rating card hangs under
    // the top bar, in the controls' column rather than over the board.
    Place("HintPanel", {x, padTop}, panelScale);
    Place("RatingCard", {x, top - (tall("Top") + 12) * panelScale}, panelScale);
}

void GameLayout::PlaceTipSpot(float depth)
{
    Part* spot = Find(kTipSpot);
    const Part* strip = Find("Strip");
    if (!spot || !spot->rect || !strip || !strip->rect) {
        return;
    }
    const float scale = strip->rect->localScale().x;
    const engine::Vector2 at = strip->rect->anchoredPosition();
    const float top = at.y - (strip->size.y + kStripHint) * scale;
    spot->rect->SetAnchoredPosition({at.x, top});
    spot->rect->SetSizeDelta({strip->size.x * scale, std::max(0.0f, depth + top)});
}

void GameLayout::Update()
{
    engine::GameObject* owner = Owner();
    if (!owner) {
        return;
    }
    const engine::Vector2 size = engine::RectTransform::Of(*owner).size();
    float screenWidth = size.x;
    // The whole window in the screen's units: the root canvas, above the screen's group.
    for (engine::RectTransform* up = engine::RectTransform::Of(*owner).parent(); up; up = up->parent()) {
        screenWidth = std::max(screenWidth, up->size().x);
    }
    if (std::abs(size.x - laidOutFor_.x) > 0.5f || std::abs(size.y - laidOutFor_.y) > 0.5f ||
        std::abs(screenWidth - laidOutScreen_) > 0.5f) {
        Apply(size, screenWidth);
    }
}

} // namespace game
