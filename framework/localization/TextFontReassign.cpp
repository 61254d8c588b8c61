/*
 * Picks a font for a label, from a hook if one is set or else from the language folders, and
 * applies it on Awake and on request. The hook lives in the current runtime, so all components of
 * that runtime share it.
 */
#include "framework/localization/TextFontReassign.hpp"

#include "engine/core/Runtime.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "framework/resources/LResources.hpp"

namespace fw {

namespace {
struct FontRequestSlot
{
    TextFontReassign::FontRequest request;
};
} // namespace

TextFontReassign::FontRequest& TextFontReassign::onFontReq() { return engine::Runtime::Current().Get<FontRequestSlot>().request; }

std::string TextFontReassign::FontFor(const std::string& path)
{
    if (onFontReq()) {
        return onFontReq()(path);
    }
    // An unresolved path is returned unchanged, which lets family names through.
    return LResources::ResolvePath(path, engine::AssetType::Font).value_or(path);
}

void TextFontReassign::Awake() { ReAssign(); }

void TextFontReassign::ReAssign()
{
    // An unset or dead handle is filled from the component's own object.
    if (!text.Get()) {
        text = engine::Handle<engine::Text>(gameObject().GetComponent<engine::Text>());
    }
    engine::Text* label = text.Get();
    // An empty path still goes on when a hook is set, as the hook may choose a font without one.
    if (!label || (fontPath.empty() && !onFontReq())) {
        return;
    }
    std::string font = FontFor(fontPath);
    if (label->font() != font) {
        label->SetFont(std::move(font));
    }
}

void TextFontReassign::UpdateFont(const std::string& font)
{
    engine::Text* label = text.Get();
    if (label && label->font() == font) {
        // Same font again: the label lays out and draws anew.
        label->SetFont(font);
    }
}

void TextFontReassign::RemapReferences(const engine::CloneMap& map) { text = map.Map(text); }

} // namespace fw
