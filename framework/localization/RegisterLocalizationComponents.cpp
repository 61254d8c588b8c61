/*
 * Makes the localization components and language names known to the template system, so templates
 * can create and fill them by name. The enum names are registered before the component that has
 * language fields. Each component then lists its fields and methods as a text name paired with a
 * member pointer.
 */
#include "framework/localization/RegisterLocalizationComponents.hpp"

#include "framework/localization/ImageSpriteReassign.hpp"
#include "framework/localization/LanguageEnum.hpp"
#include "framework/localization/ShowByLang.hpp"
#include "framework/localization/TextFontReassign.hpp"
#include "framework/localization/TextHelper.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "framework/ui/templates/TemplateEnums.hpp"
#include "framework/ui/templates/TemplateReader.hpp"

#include <utility>
#include <vector>

namespace fw {

void RegisterLocalizationComponents()
{
    // Built-ins first, so a later first template load cannot replace anything registered here.
    TemplateReader::EnsureRegistered();

    // Built from AllLanguages and ToString, so a language added there is registered without a
    // change here.
    std::vector<std::pair<std::string, LanguageEnum>> names;
    for (LanguageEnum language : AllLanguages()) {
        names.emplace_back(ToString(language), language);
    }
    TemplateEnums::Register<LanguageEnum>(names);

    // The strings are the names handed to the registry. Renaming a C++ member changes just the
    // pointer beside it; changing a string changes the name it is registered under.
    ComponentTypes::Register<TextHelper>("TextHelper")
        .Field("Key", &TextHelper::Key)
        .Field("OriginStringValue", &TextHelper::OriginStringValue)
        .Method("ClearText", &TextHelper::ClearText)
        .Method("RestoreText", &TextHelper::RestoreText);
    // langs holds LanguageEnum values, the type whose names were registered above.
    ComponentTypes::Register<ShowByLang>("ShowByLang")
        .Field("langs", &ShowByLang::langs)
        .Field("show", &ShowByLang::show)
        .Field("Targets", &ShowByLang::Targets);
    ComponentTypes::Register<ImageSpriteReassign>("ImageSpriteReassign")
        .Field("atlasPath", &ImageSpriteReassign::atlasPath)
        .Field("spriteName", &ImageSpriteReassign::spriteName)
        .Field("autoResize", &ImageSpriteReassign::autoResize)
        .Field("image", &ImageSpriteReassign::image)
        .Method("ReAssign", &ImageSpriteReassign::ReAssign);
    ComponentTypes::Register<TextFontReassign>("TextFontReassign")
        .Field("fontPath", &TextFontReassign::fontPath)
        .Field("text", &TextFontReassign::text)
        .Method("ReAssign", &TextFontReassign::ReAssign);
}

} // namespace fw
