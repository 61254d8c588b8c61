#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "play/GameHistory.hpp"

#include <vector>

namespace game {

/// The chart of recent games on the statistics panel: one bar per game (height the time; a
/// won game a filled bar in the accent, a lost one an outlined bar in the error colour, so
/// the two differ by shape as well), a solid line at the best winning time and a dashed one
/// at the average, and the win rate with the games started. Every shape is a plain image
/// painted by theme role, so the chart follows the theme like the rest of the screen.
class HistoryChart : public engine::Cloneable<HistoryChart, engine::Behaviour>
{
public:
    /// The area the bars and lines fill (made in code under it, once).
    engine::Handle<engine::GameObject> plot;
    engine::Handle<engine::Text> summaryText;
    engine::Handle<engine::Text> bestText;
    engine::Handle<engine::Text> averageText;
    /// Shown instead of the plot before the first finished game.
    engine::Handle<engine::Text> emptyText;

    HistoryChart() = default;
    HistoryChart(const HistoryChart&) = default;

    /// Draws `summary` (its `recent` games, oldest left).
    void Show(const HistorySummary& summary);

    /// The height of a bar of `time` as a share of the plot: the slowest game shown reaches
    /// 90 %, and no game drops below a sliver, so a very quick one stays visible.
    [[nodiscard]] static float BarHeight(float time, float slowest);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Build();

    std::vector<engine::Handle<engine::Image>> bars_;
    engine::Handle<engine::GameObject> bestLine_;
    engine::Handle<engine::GameObject> averageLine_;
};

} // namespace game
