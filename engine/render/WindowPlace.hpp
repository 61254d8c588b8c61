#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine::render {

/// A window's place on the desktop, in screen points: its normal (not maximised) rectangle and
/// whether it is maximised.
struct WindowPlace
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool maximised = false;

    bool operator==(const WindowPlace&) const = default;

    /// "x,y,width,height,maximised" (maximised 0 or 1), as the preferences keep it.
    [[nodiscard]] std::string ToText() const;
    /// Nothing for a text that is not five whole numbers with a positive size.
    [[nodiscard]] static std::optional<WindowPlace> FromText(const std::string& text);
};

/// A screen's usable area (without panels and docks), in screen points.
struct ScreenArea
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// Where the window opens. The place kept from the last run, when enough of it (its top strip,
/// where the title bar is) still lies on one of `screens`, shrunk to fit that screen; else a
/// window centred on the first screen, about 90% of its usable height, in the shape the layouts
/// serve best there: a 9:16 portrait window on a portrait screen, a 4:3 landscape window (the
/// board beside its controls) on a landscape one.
[[nodiscard]] WindowPlace ChooseWindowPlace(const std::vector<ScreenArea>& screens,
                                            const std::optional<WindowPlace>& kept);

} // namespace engine::render
