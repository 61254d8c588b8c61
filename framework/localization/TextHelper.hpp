#pragma once

#include "engine/core/Behaviour.hpp"

#include <string>

namespace fw {

/// Puts the text of `Key` on its object's label once, when it is created. It does not follow
/// later language changes: a language change restarts the interface.
class TextHelper : public engine::Cloneable<TextHelper, engine::Behaviour>
{
public:
    std::string Key;
    /// The label's text as authored, for RestoreText.
    std::string OriginStringValue;

    void Awake() override;

    /// Empties the label (authoring aid).
    void ClearText();
    /// Puts OriginStringValue back on the label (authoring aid).
    void RestoreText();
};

} // namespace fw
