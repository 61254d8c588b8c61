/*
 * Runs one language entry of the picker. Waking builds the bold name from the first text below the
 * object; a click asks for confirmation with that name, then stores the language and restarts the
 * game.
 */
#include "screens/settings/LanguageItem.hpp"

#include "engine/ui/Text.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "screens/dialogs/CommonDialog.hpp"
#include "shell/Client.hpp"

namespace game {

void LanguageItem::Awake()
{
    std::string name;
    for (engine::Text* text : gameObject().GetComponentsInChildren<engine::Text>(true)) {
        // A text on this object itself is not the name, so it is passed over.
        if (&text->gameObject() != &gameObject()) {
            name = text->text();
            break;
        }
    }
    langName = "\n<b>" + name + "</b>";
}

void LanguageItem::OnClick()
{
    // Copied by value, so the confirmation does not depend on this item still existing when the
    // player answers.
    const fw::LanguageEnum chosen = lang;
    CommonDialog::Confirm(fw::LocalizedUtil::T("ChangeLanguageTip"), fw::LocalizedUtil::T("ConfirmSwitch", langName),
                          [chosen] {
                              fw::PlayerPrefsAES::SetString("lang", fw::ToString(chosen));
                              Client::RestartGame();
                          },
                          nullptr);
}

void LanguageItem::RemapReferences(const engine::CloneMap& map)
{
    fw::ComponentTypes::RemapFields(*this, map);
}

} // namespace game
