#pragma once

#include "engine/core/Screen.hpp"
#include "engine/ui/Color.hpp"

#include <array>

namespace engine {
class GameObject;
class InputField;
class PageScrollView;
class Text;
class Toggle;
}

namespace demo {

/// Where the demo scene put the things a test checks, in screen pixels (origin top left) of
/// the 1080 x 1920 reference canvas.
struct DemoLayout
{
    engine::Rect errorSwatch;   // a plain rect in the error colour #D93A3F
    engine::Rect englishText;   // the box of the English paragraph
    engine::Rect chineseText;   // the box of the simplified Chinese paragraph
    engine::Rect qrCode;        // the RawImage (nearest filtered modules)
    engine::Rect toggleOnBox;   // the check box of the toggle that is on
    engine::Rect toggleOffBox;  // the check box of its group mate, off
    engine::Rect nameText;      // text area of the field with typed text
    engine::Rect emptyText;     // text area of the empty field (its placeholder shows)
    engine::Rect passwordText;  // text area of the password field
    engine::Rect pager;         // the pager's mask: the middle page and parts of its neighbours
    engine::Rect pagerViewport; // the middle page (one page wide)
    std::array<engine::Color, 5> pageColours; // page i's card colour
    engine::Text* english = nullptr;
    engine::Toggle* toggleOn = nullptr;
    engine::Toggle* toggleOff = nullptr;
    engine::InputField* nameField = nullptr;
    engine::InputField* emptyField = nullptr;
    engine::InputField* passwordField = nullptr;
    engine::PageScrollView* pagerView = nullptr;
};

/// Builds a screen of everything the renderer draws: texts in English, 中文 and 繁體中文,
/// rotated and scaled images, rounded buttons and a card, a toggle group, input fields
/// (typed, placeholder, password), a pager between page dots, fills, icons and a RawImage.
/// Run a frame or two before drawing so that the widgets settle.
DemoLayout BuildDemoScene();

} // namespace demo
