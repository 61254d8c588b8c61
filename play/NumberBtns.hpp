#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

#include <vector>

namespace game {

/// The number pad's remaining-count labels and its nine digit buttons.
class NumberBtns : public engine::Cloneable<NumberBtns, engine::Behaviour>
{
public:
    std::vector<engine::Handle<engine::Text>> Texts;
    std::vector<engine::Handle<engine::Button>> Buttons;

    NumberBtns() = default;
    NumberBtns(const NumberBtns&) = default;

    /// Label i - 1 shows how many of digit i are still to place (wrong entries count as placed).
    void UpdateTexts();
    /// Switches every button component off (the pad stops taking clicks).
    void DisableAllBtns();
    void EnableAllBtns();

    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace game
