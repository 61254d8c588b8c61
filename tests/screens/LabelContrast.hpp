#pragma once

// The labels of a screen that are hard to read: each shown label's colour against the surface
// right under it (the nearest enclosing image: a button, a chip, the card), by the contrast
// ratio of the accessibility guidelines.

#include "engine/core/GameObject.hpp"
#include "engine/ui/Color.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "tests/support/Contrast.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace screens_test {

using tests::ContrastRatio;

/// Whether the label is one icon of an icon font (a private-use character).
inline bool IsIcon(const std::string& text)
{
    return text.size() == 3 && (static_cast<unsigned char>(text[0]) == 0xEE || static_cast<unsigned char>(text[0]) == 0xEF);
}

/// "path: ratio" for every shown, non-empty label under `root` below 4.5:1 (an icon below 3:1)
/// against the nearest opaque image it sits in. Labels with no such image are not judged.
inline std::vector<std::string> LowContrastLabels(const engine::GameObject& root)
{
    std::vector<std::string> faults;
    for (engine::Text* label : root.GetComponentsInChildren<engine::Text>()) {
        const std::string text = label->PlainText();
        if (text.find_first_not_of(" \n") == std::string::npos || label->color().a < 0.99f) {
            continue;
        }
        const double minimum = IsIcon(text) ? 3.0 : 4.5;
        for (const engine::GameObject* o = &label->gameObject(); o; o = o->Parent()) {
            const engine::Image* surface = o->GetComponent<engine::Image>();
            if (!surface || !surface->enabled() || surface->color().a < 0.99f || surface->outlineWidth() > 0) {
                continue;
            }
            const double ratio = ContrastRatio(label->color(), surface->color());
            if (ratio < minimum) {
                faults.push_back(label->gameObject().Path() + " \"" + label->PlainText() + "\" " + label->color().ToHex() +
                                 " on " + surface->color().ToHex() + ": " + std::to_string(ratio));
            }
            break;
        }
    }
    return faults;
}

} // namespace screens_test
