#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Vector2.hpp"

namespace game {

/// The strip of nine digits: pressing and sliding along it enters each digit passed over,
/// once per entry into its column.
class NumberDragHandler : public engine::Cloneable<NumberDragHandler, engine::Behaviour>,
                          public engine::IPointerDownHandler,
                          public engine::IDragHandler,
                          public engine::IPointerUpHandler
{
public:
    engine::Handle<engine::RectTransform> rt;
    int currentNumber = -1;

    NumberDragHandler() = default;
    NumberDragHandler(const NumberDragHandler&) = default;

    /// The digit under a screen point (1 to 9), or 0 when it is off the strip.
    [[nodiscard]] int DigitAt(engine::Vector2 screenPoint) const;
    /// What a press or a drag at a screen point does.
    void Touch(engine::Vector2 screenPoint);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace game
