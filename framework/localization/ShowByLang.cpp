/*
 * Compares the current language with a list once on Awake and switches the target objects on or
 * off accordingly.
 */
#include "framework/localization/ShowByLang.hpp"

#include "framework/localization/Localization.hpp"

#include <algorithm>

namespace fw {

bool ShowByLang::ShouldShow() const
{
    const bool listed = std::find(langs.begin(), langs.end(), Localization::Language()) != langs.end();
    // With langs {fr} and show false, French gives true == false, hidden, and other languages give
    // false == false, shown.
    return listed == show;
}

void ShowByLang::Awake()
{
    const bool visible = ShouldShow();
    if (Targets.empty()) {
        gameObject().SetActive(visible);
        return;
    }
    for (auto& target : Targets) {
        // Targets that no longer exist are skipped.
        if (engine::GameObject* object = target.Get()) {
            object->SetActive(visible);
        }
    }
}

void ShowByLang::RemapReferences(const engine::CloneMap& map)
{
    for (auto& target : Targets) {
        target = map.Map(target);
    }
}

} // namespace fw
