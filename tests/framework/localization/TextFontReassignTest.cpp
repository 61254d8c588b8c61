/*
 * Checks which font a label ends up with: the copy in the language folder, the plain one, the path
 * itself as family name, or the answer of the onFontReq hook. Label builds a text with the
 * component, and the font is read once the object is active.
 */
#include "framework/localization/TextFontReassign.hpp"

#include "../resources/ResourceFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "framework/localization/Localization.hpp"

namespace {

class TextFontReassignTest : public fwtest::ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
    }
    // The object stays inactive until fontPath is set, so the component can't start with an empty
    // path. Family is there beforehand to show when nothing was assigned.
    engine::Text& Label(const std::string& fontPath)
    {
        auto& object = engine::GameObject::Create("Label");
        object.SetActive(false);
        auto& text = object.AddComponent<engine::Text>();
        text.SetFont("Family");
        object.AddComponent<fw::TextFontReassign>().fontPath = fontPath;
        object.SetActive(true);
        return text;
    }
};

TEST_F(TextFontReassignTest, FontComesFromTheLanguageFolderOrStaysAFamilyName)
{
    // Only the file's presence matters for the lookup.
    Builtin("Fonts/Digits.ttf", "x");
    Builtin("jp/Fonts/Digits.ttf", "x");
    fw::Localization::SetLanguage(fw::LanguageEnum::jp);
    EXPECT_EQ(Label("Fonts/Digits").font(), "jp/Fonts/Digits");
    fw::Localization::SetLanguage(fw::LanguageEnum::kr);
    EXPECT_EQ(Label("Fonts/Digits").font(), "Fonts/Digits");
    EXPECT_EQ(Label("FontAwesome").font(), "FontAwesome");
    EXPECT_EQ(Label("").font(), "Family"); // nothing to assign
}

TEST_F(TextFontReassignTest, HookAnswersInsteadOfTheStore)
{
    // The store could answer with this file, so a Downloaded/ name shows that the hook goes first.
    Builtin("en/Fonts/Digits.ttf", "x");
    std::vector<std::string> asked;
    fw::TextFontReassign::onFontReq() = [&asked](const std::string& path) {
        asked.push_back(path);
        return "Downloaded/" + path;
    };
    engine::Text& text = Label("Fonts/Digits");
    EXPECT_EQ(text.font(), "Downloaded/Fonts/Digits");
    // Asked once, with the bare path and no language folder.
    EXPECT_EQ(asked, std::vector<std::string>{"Fonts/Digits"});

    auto* reassign = text.gameObject().GetComponent<fw::TextFontReassign>();
    reassign->UpdateFont("Other"); // not its font: nothing happens
    EXPECT_EQ(text.font(), "Downloaded/Fonts/Digits");
    reassign->UpdateFont("Downloaded/Fonts/Digits");
    EXPECT_EQ(text.font(), "Downloaded/Fonts/Digits");
}

} // namespace
