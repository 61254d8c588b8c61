#pragma once

namespace fw {

/// Registers TextHelper, ShowByLang, ImageSpriteReassign and TextFontReassign (and the
/// LanguageEnum names) with the template reader. The app calls it once at start, before
/// loading templates; framework/ui knows nothing of localization, so it cannot do it itself.
void RegisterLocalizationComponents();

} // namespace fw
