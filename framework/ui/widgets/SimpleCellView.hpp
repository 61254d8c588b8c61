#pragma once

#include "engine/core/Behaviour.hpp"
#include "framework/ui/widgets/ISimpleCellView.hpp"

namespace fw {

/// An empty cell view to derive from:
///     class MonthView : public engine::Cloneable<MonthView, fw::SimpleCellView> { void UpdateCell(...) override; };
class SimpleCellView : public engine::Behaviour, public ISimpleCellView
{
public:
    void UpdateCell(SimpleViewHolder& /*holder*/, const std::any& /*data*/) override {}

protected:
    SimpleCellView() = default;
    SimpleCellView(const SimpleCellView&) = default;
};

} // namespace fw
