#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace desktop {

/// The desktop stand-in for a banner advert, for testing layouts: a small strip along the
/// bottom (or top) edge on its own canvas above the game, on an object that survives scene loads.
class AdBanner
{
public:
    static constexpr int SortingOrder = 29000; // below the full-screen overlay
    static constexpr float Height = 150;       // reference-canvas units

    /// Builds the strip in the current runtime; destroy the object to hide it.
    static engine::GameObject& Open(const std::string& placement, bool isTop);
};

} // namespace desktop
