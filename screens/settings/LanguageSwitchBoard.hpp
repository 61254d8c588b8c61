#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"
#include "screens/settings/LanguageItem.hpp"

#include <vector>

namespace game {

/// The language picker ("UI/LanguageSwitchBoard"): one item per language with text tables,
/// the current one marked. A change takes effect through a restart.
class LanguageSwitchBoard : public engine::Cloneable<LanguageSwitchBoard, engine::Behaviour>
{
public:
    static constexpr const char* TemplateName = "UI/LanguageSwitchBoard";

    std::vector<engine::Handle<LanguageItem>> _items;

    static void Show();

    void Awake() override;
};

} // namespace game
