#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"

namespace fw {

/// One cell view of a SimpleScroller and the item it shows now.
struct SimpleViewHolder
{
    engine::Handle<engine::GameObject> root;
    int ItemIndex = -1;
};

} // namespace fw
