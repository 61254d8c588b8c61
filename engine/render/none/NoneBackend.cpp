/*
 * Publishes the given size to Screen at scale 1, so layout works without a window, and answers
 * screenshot requests with a warning and false.
 */
#include "engine/render/none/NoneBackend.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"

namespace engine::render {

NoneBackend::NoneBackend(int width, int height) : renderer_(width, height) { Screen::SetSize(width, height, 1.0f); }

bool NoneBackend::SaveScreenshot(const std::filesystem::path& file)
{
    Log::Warning("Screenshot: the none backend draws nothing; \"" + file.string() + "\" not written");
    return false;
}

} // namespace engine::render
