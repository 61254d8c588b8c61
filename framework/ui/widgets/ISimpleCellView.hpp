#pragma once

#include "framework/ui/widgets/SimpleViewHolder.hpp"

#include <any>

namespace fw {

/// A cell of a SimpleScroller shows one item (put it on the cell template's root object).
class ISimpleCellView
{
public:
    virtual ~ISimpleCellView() = default;
    virtual void UpdateCell(SimpleViewHolder& holder, const std::any& data) = 0;
};

} // namespace fw
