#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/UiEvent.hpp"
#include "screens/endgame/Star.hpp"

#include <vector>

namespace game {

/// A row of stars of which the first `Value` are lit; a star's button sets the value to its
/// place (from 1).
class StarGroup : public engine::Cloneable<StarGroup, engine::Behaviour>
{
public:
    std::vector<engine::Handle<Star>> stars;
    /// Old and new value, raised on every set (also of the same value).
    engine::UiEvent<int, int> valueChange;

    [[nodiscard]] int Value() const { return _value; }
    void SetValue(int value);
    /// `index` from 0.
    void OnStarClick(int index);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Redraw();
    int _value = 0;
};

} // namespace game
