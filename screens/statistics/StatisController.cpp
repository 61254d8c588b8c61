#include "screens/statistics/StatisController.hpp"

#include "engine/core/GameObject.hpp"

namespace game {

void StatisController::Start()
{
    // Started rather than woken, so a layout can set waitMinute after adding the component.
    Delay(waitMinute * 60.0f, [this] { engine::GameObject::Destroy(&gameObject()); }, true);
}

} // namespace game
