#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"

namespace game {

/// One star of a rating row: a lit and an unlit drawing, one of them shown.
class Star : public engine::Cloneable<Star, engine::Behaviour>
{
public:
    engine::Handle<engine::GameObject> active;
    engine::Handle<engine::GameObject> unactive;

    void Awake() override;
    void SetActive(bool isActive);
    [[nodiscard]] bool IsLit() const;

    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace game
