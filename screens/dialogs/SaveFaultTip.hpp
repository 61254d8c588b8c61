#pragma once

#include "engine/core/Behaviour.hpp"

namespace game {

/// Tells the player, once per fault, that progress cannot be saved right now: the store keeps
/// what it could not write and writes it when it can, but someone about to close the game
/// should know. Lives on the tip module.
class SaveFaultTip : public engine::Cloneable<SaveFaultTip, engine::Behaviour>
{
public:
    static constexpr const char* TextKey = "ProgressCannotBeSaved";

    void Update() override;

private:
    bool told_ = false;
};

} // namespace game
