#include "engine/render/WindowPlace.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine::render {
namespace {

// Share of the usable height a first window takes.
constexpr double kHeightShare = 0.9;
// How much of the window's top strip must be on a screen for the window to be reachable.
constexpr int kTitleStrip = 40;
constexpr int kMinReachable = 120;
// A window smaller than this is no use; a screen smaller still gets all of it.
constexpr int kMinSide = 240;

int Overlap(int a0, int a1, int b0, int b1) { return std::max(0, std::min(a1, b1) - std::max(a0, b0)); }

// The reachable part of the window's top strip on `screen`, as an area.
int ReachableOn(const WindowPlace& place, const ScreenArea& screen)
{
    const int across = Overlap(place.x, place.x + place.width, screen.x, screen.x + screen.width);
    const int down = Overlap(place.y, place.y + kTitleStrip, screen.y, screen.y + screen.height);
    return across * down;
}

WindowPlace Fitted(const ScreenArea& screen)
{
    const bool landscape = screen.width > screen.height;
    // Width over height of the window.
    const double shape = landscape ? 4.0 / 3.0 : 9.0 / 16.0;
    double height = screen.height * kHeightShare;
    double width = height * shape;
    const double widest = screen.width * kHeightShare;
    if (width > widest) {
        width = widest;
        height = width / shape;
    }
    WindowPlace place;
    place.width = std::max(std::min(kMinSide, screen.width), static_cast<int>(std::lround(width)));
    place.height = std::max(std::min(kMinSide, screen.height), static_cast<int>(std::lround(height)));
    place.x = screen.x + (screen.width - place.width) / 2;
    place.y = screen.y + (screen.height - place.height) / 2;
    return place;
}

} // namespace

std::string WindowPlace::ToText() const
{
    return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) + "," + std::to_string(height) +
           "," + (maximised ? "1" : "0");
}

std::optional<WindowPlace> WindowPlace::FromText(const std::string& text)
{
    int values[5] = {};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 5; ++i) {
        auto [next, error] = std::from_chars(at, end, values[i]);
        if (error != std::errc() || (i < 4 ? (next == end || *next != ',') : next != end)) {
            return std::nullopt;
        }
        at = i < 4 ? next + 1 : next;
    }
    if (values[2] <= 0 || values[3] <= 0 || (values[4] != 0 && values[4] != 1)) {
        return std::nullopt;
    }
    return WindowPlace{values[0], values[1], values[2], values[3], values[4] == 1};
}

WindowPlace ChooseWindowPlace(const std::vector<ScreenArea>& screens, const std::optional<WindowPlace>& kept)
{
    std::vector<ScreenArea> usable;
    for (const ScreenArea& s : screens) {
        if (s.width > 0 && s.height > 0) {
            usable.push_back(s);
        }
    }
    if (usable.empty()) {
        // No screen known: the reference shape at half size, as a last resort.
        return kept.value_or(WindowPlace{0, 0, 540, 960, false});
    }
    if (kept && kept->width > 0 && kept->height > 0) {
        const ScreenArea* best = nullptr;
        int bestArea = 0;
        for (const ScreenArea& s : usable) {
            const int area = ReachableOn(*kept, s);
            if (area > bestArea) {
                bestArea = area;
                best = &s;
            }
        }
        if (best && bestArea >= kMinReachable * std::min(kTitleStrip, best->height)) {
            // Still reachable: kept, but no larger than the screen it is on, and moved onto it.
            WindowPlace place = *kept;
            place.width = std::min(place.width, best->width);
            place.height = std::min(place.height, best->height);
            place.x = std::clamp(place.x, best->x, best->x + best->width - place.width);
            place.y = std::clamp(place.y, best->y, best->y + best->height - place.height);
            return place;
        }
    }
    WindowPlace place = Fitted(usable.front());
    place.maximised = kept && kept->maximised;
    return place;
}

} // namespace engine::render
