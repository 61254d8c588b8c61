#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"

#include <deque>
#include <vector>

namespace fw {

/// The instances of one template: those in use and those parked for reuse (oldest first).
class UIPoolObjList
{
public:
    std::vector<engine::Handle<engine::GameObject>> _spawned;
    std::deque<engine::Handle<engine::GameObject>> _despawned;
};

} // namespace fw
