#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "framework/localization/LanguageEnum.hpp"

#include <vector>

namespace fw {

/// Shows or hides objects by the interface language, once, when it is created: the targets
/// (its own object when there are none) are shown when "the language is in `langs`" equals
/// `show`, hidden otherwise.
class ShowByLang : public engine::Cloneable<ShowByLang, engine::Behaviour>
{
public:
    std::vector<LanguageEnum> langs;
    bool show = true;
    std::vector<engine::Handle<engine::GameObject>> Targets;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

    /// Whether the targets should be visible in the current language.
    [[nodiscard]] bool ShouldShow() const;
};

} // namespace fw
