#pragma once

#include "framework/json/fwd.hpp"

#include <functional>

namespace game {

/// The one shape of host answers: a JSON object, or null when the answer was not one.
using JsonHandler = std::function<void(const fw::JObjectPtr&)>;

} // namespace game
