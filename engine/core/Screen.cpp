/*
 * Holds the surface size, scale, safe area and version in one process-wide state, which the
 * setters change and the getters read.
 */
#include "engine/core/Screen.hpp"

namespace engine {
namespace {

struct ScreenState
{
    int width = 1080;
    int height = 1920;
    float dpi = 1.0f;
    Rect safe{0, 0, 1080, 1920};
    unsigned version = 1;
};

ScreenState& State()
{
    static ScreenState state;
    return state;
}

} // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
Rect Screen::safeArea() { return State().safe; }
float Screen::dpiScale() { return State().dpi; }

void Screen::SetSize(int width, int height, float dpiScale)
{
    auto& s = State();
    // Reporting the same values again keeps the version: SetSize(1080, 1920) on the initial state
    // leaves it at 1.
    if (s.width != width || s.height != height || s.dpi != dpiScale) {
        ++s.version;
    }
    s.width = width;
    s.height = height;
    s.dpi = dpiScale;
    // Overwrites an earlier safe area, so SetSafeArea has to follow SetSize.
    s.safe = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

void Screen::SetSafeArea(const Rect& area) { State().safe = area; }

unsigned Screen::Version() { return State().version; }

} // namespace engine
