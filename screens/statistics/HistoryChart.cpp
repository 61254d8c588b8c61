/*
 * Draws a summary of recent games as bars and lines built from images placed by anchors, so
 * positions are shares of the plot. Show first calls Build, which creates the shapes once and
 * keeps handles to them, then places, paints or hides them for the given summary. Bars and lines
 * share the scale of BarHeight, measured against the slowest recent game.
 */
#include "screens/statistics/HistoryChart.hpp"

#include "engine/ui/RectTransform.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "play/SudokuManager.hpp"
#include "play/ThemeColor.hpp"

#include <algorithm>
#include <string>

namespace game {
namespace {

constexpr int kDashes = 24;      // segments of the dashed average line
constexpr float kLineHeight = 4; // canvas units
constexpr float kBarShare = 0.62f; // of a slot; the rest is the gap between bars

// Reuses a child of that name if there is one, so building again under the same parent adds no
// duplicates.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name)
{
    if (engine::GameObject* found = parent.Find(name)) {
        return *found;
    }
    return engine::GameObject::Create(name, &parent);
}

engine::Image& Shape(engine::GameObject& object, ThemeRole role)
{
    auto& image = object.GetOrAddComponent<engine::Image>();
    image.SetRaycastTarget(false);
    object.GetOrAddComponent<ThemeColor>().role = role;
    return image;
}

// A line across the plot at height 0 (moved by PlaceLine); dashed lines are segments of it.
engine::GameObject& MakeLine(engine::GameObject& plot, const std::string& name, ThemeRole role, bool dashed)
{
    auto& line = Child(plot, name);
    auto& rt = engine::RectTransform::Of(line);
    rt.SetAnchors({0, 0}, {1, 0});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta({0, kLineHeight});
    rt.SetAnchoredPosition({0, 0});
    if (!dashed) {
        Shape(line, role);
        return line;
    }
    for (int i = 0; i < kDashes; ++i) {
        auto& dash = Child(line, "Dash" + std::to_string(i));
        auto& d = engine::RectTransform::Of(dash);
        // Each dash owns 1/24 of the line and fills the first 60% of it: dash 0 spans 0 to 0.025
        // of the width, and dash 1 starts at about 0.042.
        const float left = static_cast<float>(i) / kDashes;
        d.SetAnchors({left, 0}, {left + 0.6f / kDashes, 1});
        d.SetOffsetMin({0, 0});
        d.SetOffsetMax({0, 0});
        Shape(dash, role);
    }
    return line;
}

// Hides the line when there is no time. Otherwise it moves both anchors to the same height; the
// thickness comes from the size delta and stays as it was.
void PlaceLine(engine::Handle<engine::GameObject>& line, std::optional<float> time, float slowest)
{
    if (!line) {
        return;
    }
    line->SetActive(time.has_value());
    if (time) {
        const float y = HistoryChart::BarHeight(*time, slowest);
        engine::RectTransform::Of(*line).SetAnchors({0, y}, {1, y});
    }
}

void SetLabel(engine::Handle<engine::Text>& label, const std::string& text)
{
    if (label) {
        label->SetText(text);
    }
}

void SetShown(engine::Handle<engine::Text>& label, bool shown)
{
    if (label) {
        label->gameObject().SetActive(shown);
    }
}

} // namespace

// With a slowest game of 600, a time of 300 gives 0.45, while 10 would give 0.015 and is raised to
// 0.04. A time above the slowest is held at 0.9, and a slowest of zero returns early to avoid the
// division.
float HistoryChart::BarHeight(float time, float slowest)
{
    if (slowest <= 0) {
        return 0.04f;
    }
    return std::clamp(0.9f * time / slowest, 0.04f, 0.9f);
}

void HistoryChart::Build()
{
    // A filled bars_ marks the chart as built, so repeated calls from Show cost nothing.
    if (!plot || !bars_.empty()) {
        return;
    }
    auto& area = *plot;
    // The base line first, so bars and marks draw over it.
    MakeLine(area, "Base", ThemeRole::Line, false);
    for (std::size_t i = 0; i < GameHistory::ChartGames; ++i) {
        auto& bar = Child(area, "Bar" + std::to_string(i));
        engine::RectTransform::Of(bar).SetPivot({0.5f, 0});
        bars_.emplace_back(&Shape(bar, ThemeRole::Accent));
        bar.SetActive(false);
    }
    // Both lines are made after the bars so that they draw over them.
    averageLine_ = &MakeLine(area, "Average", ThemeRole::SecondaryText, true);
    bestLine_ = &MakeLine(area, "Best", ThemeRole::Text, false);
}

void HistoryChart::Show(const HistorySummary& summary)
{
    Build();
    const auto& games = summary.recent;
    float slowest = 0;
    for (const GameRecord& r : games) {
        slowest = std::max(slowest, r.time);
    }
    const float slot = 1.0f / static_cast<float>(GameHistory::ChartGames);
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        if (!bars_[i]) {
            continue;
        }
        engine::GameObject& bar = bars_[i]->gameObject();
        // Bars beyond the games given are hidden, as an earlier summary may have shown more.
        if (i >= games.size()) {
            bar.SetActive(false);
            continue;
        }
        const GameRecord& r = games[i];
        // Half of the gap goes on each side: bar 0 runs from 0.19 to 0.81 of its slot.
        const float left = slot * (static_cast<float>(i) + (1 - kBarShare) / 2);
        auto& rt = engine::RectTransform::Of(bar);
        rt.SetAnchors({left, 0}, {left + slot * kBarShare, BarHeight(r.time, slowest)});
        rt.SetOffsetMin({0, 0});
        rt.SetOffsetMax({0, 0});
        // Lost games are outlines in the error colour: told apart by shape, not by hue alone.
        bars_[i]->SetRounded(6, r.won ? 0 : 4);
        auto& paint = bar.GetOrAddComponent<ThemeColor>();
        // Bars are reused between summaries, so the role is set for both outcomes, and before
        // Apply paints with it.
        paint.role = r.won ? ThemeRole::Accent : ThemeRole::Error;
        bar.SetActive(true);
        paint.Apply();
    }
    PlaceLine(bestLine_, summary.best, slowest);
    PlaceLine(averageLine_, summary.average, slowest);

    const bool empty = games.empty();
    if (plot) {
        plot->SetActive(!empty);
    }
    SetShown(emptyText, empty);
    SetShown(bestText, summary.best.has_value());
    SetShown(averageText, summary.average.has_value());
    if (summary.best) {
        SetLabel(bestText, fw::LocalizedUtil::T("Statis_History_Best", SudokuManager::GetTimeString(*summary.best)));
    }
    if (summary.average) {
        SetLabel(averageText,
                 fw::LocalizedUtil::T("Statis_History_Average", SudokuManager::GetTimeString(*summary.average)));
    }
    // Without a win rate, the text gives just the number of games started.
    if (auto rate = summary.WinRate()) {
        SetLabel(summaryText, fw::LocalizedUtil::T("Statis_History_Summary", *rate, summary.started));
    } else {
        SetLabel(summaryText, fw::LocalizedUtil::T("Statis_History_Summary_None", summary.started));
    }
}

void HistoryChart::RemapReferences(const engine::CloneMap& map)
{
    fw::ComponentTypes::RemapFields(*this, map);
    // A copy finds its own shapes under its plot by name.
    bars_.clear();
    // Dropping the handles makes the next Show build again, where Child looks the shapes up; kept
    // handles would make Build return early.
    bestLine_ = {};
    averageLine_ = {};
}

} // namespace game
