#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Text.hpp"

#include <functional>
#include <string>

namespace fw {

/// Gives a label the font of the current language, when it is created and on ReAssign().
/// A font is what engine::Text::SetFont takes: a resource path ("Fonts/Digits") or a family name.
class TextFontReassign : public engine::Cloneable<TextFontReassign, engine::Behaviour>
{
public:
    /// Supplies the font for a path instead of the resource store (a downloaded font).
    using FontRequest = std::function<std::string(const std::string& path)>;
    /// The current runtime's font request (empty: fonts load by path).
    [[nodiscard]] static FontRequest& onFontReq();

    std::string fontPath;
    engine::Handle<engine::Text> text;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

    /// Sets the font again; the label's font changes only when it differs.
    void ReAssign();
    /// The font for `path`: the hook's answer when set, else the path in the current
    /// language's folder, then en/, then without a folder; a name no folder holds stays as it
    /// is (a family name).
    [[nodiscard]] static std::string FontFor(const std::string& path);
    /// Makes the label rebuild its text when it uses `font` (its glyphs changed).
    void UpdateFont(const std::string& font);
};

} // namespace fw
