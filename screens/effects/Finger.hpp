#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Vector2.hpp"

namespace game {

/// A pointer image that can sit on one cell or cover the whole screen.
class Finger : public engine::Cloneable<Finger, engine::Behaviour>
{
public:
    static constexpr float FullScreenSize = 5000;

    engine::Handle<engine::GameObject> fingerImage;
    engine::Vector2 blockSize{100, 100};

    /// Stores the size and gives it to the pointer.
    void SetBlockSize(engine::Vector2 size);
    /// Hides the pointer and makes it cover everything.
    void FullScreen();
    /// Shows the pointer again at the block size.
    void UnFullScreen();
    /// Moves the pointer to a world position (screen pixels, y up).
    void MoveTo(engine::Vector2 position);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Resize(engine::Vector2 size);
};

} // namespace game
