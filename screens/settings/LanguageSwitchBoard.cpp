/*
 * Shows the language picker over the menu stack. On waking, the screen rebuilds its list from the
 * items below it and turns on the mark of those whose language is the current one.
 */
#include "screens/settings/LanguageSwitchBoard.hpp"

#include "engine/core/Log.hpp"
#include "framework/localization/Localization.hpp"
#include "screens/settings/CoverMenu.hpp"
#include "startup/ModMenu.hpp"

namespace game {

void LanguageSwitchBoard::Show()
{
    CoverMenu(TemplateName);
}

void LanguageSwitchBoard::Awake()
{
    _items.clear();
    const fw::LanguageEnum current = fw::Localization::Language();
    for (LanguageItem* item : gameObject().GetComponentsInChildren<LanguageItem>(true)) {
        _items.emplace_back(item);
        if (item->onImage) {
            item->onImage->SetActive(item->lang == current);
        }
    }
}

} // namespace game
