#pragma once

#include "engine/core/Screen.hpp"

namespace engine {
class GameObject;
class Text;
}

namespace demo {

/// Where the demo scene put the things a test checks, in screen pixels (origin top left).
struct DemoLayout
{
    engine::Rect errorSwatch;   // a plain rect in the error colour #D93A3F
    engine::Rect englishText;   // the box of the English paragraph
    engine::Rect chineseText;   // the box of the simplified Chinese paragraph
    engine::Rect qrCode;        // the RawImage (nearest filtered modules)
    engine::Text* english = nullptr;
};

/// Builds a screen of everything the renderer draws: texts in English, 中文 and 繁體中文,
/// rotated and scaled images, rounded buttons and a card, fills, icons and a RawImage.
DemoLayout BuildDemoScene();

} // namespace demo
