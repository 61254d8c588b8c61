#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "framework/localization/LanguageEnum.hpp"

#include <string>

namespace game {

/// One language of the picker: its own name (the first text below it), the mark shown when it
/// is the current language, and the confirmation that stores it and restarts the game.
class LanguageItem : public engine::Cloneable<LanguageItem, engine::Behaviour>
{
public:
    fw::LanguageEnum lang = fw::LanguageEnum::en;
    engine::Handle<engine::GameObject> onImage;
    /// A line break and the language's own name in bold, for the confirmation text.
    std::string langName;

    /// Asks to switch; on confirm stores the language under "lang" and restarts.
    void OnClick();

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace game
