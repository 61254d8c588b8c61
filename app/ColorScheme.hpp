#pragma once

#include "engine/core/Application.hpp"

namespace app {

/// The desktop's light or dark preference (the freedesktop appearance setting), asked of the
/// desktop portal over the session bus. No bus, no portal, no answer within `timeoutMs` or an
/// answer that is not understood: no preference.
[[nodiscard]] engine::Application::ColorScheme ReadDesktopColorScheme(int timeoutMs = 500);

} // namespace app
