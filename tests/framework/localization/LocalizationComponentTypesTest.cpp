/*
 * Checks that TextHelper and ShowByLang can be named in a JSON template and do their work in the
 * copies made from it. Registration comes first, then the language and dictionary; the reader
 * turns the JSON into a template with a prototype, which is copied and activated. The components
 * act on that activation, so the tests compare the live copy with the untouched prototype. Bad
 * field values must stop the template from being read at all.
 */
#include "framework/localization/RegisterLocalizationComponents.hpp"

#include "../resources/ResourceFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "framework/localization/Localization.hpp"
#include "framework/localization/LocalizedDict.hpp"
#include "framework/localization/ShowByLang.hpp"
#include "framework/localization/TextHelper.hpp"
#include "framework/ui/templates/TemplateReader.hpp"
#include "framework/ui/templates/UITemplate.hpp"
#include "tests/support/ExpectLogError.hpp"

namespace {

// Joins the captured lines for assertion messages, so that a template that fails to load shows the
// reader's own explanation.
std::string Dump(const engine::LogCapture& log)
{
    std::string out;
    for (const auto& line : log.Lines()) {
        out += line.text + "\n";
    }
    return out;
}

class LocalizationComponentTypesTest : public fwtest::ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        // The reader finds components by their "type" name, so registration has to precede any
        // Read. It runs again before every test in the process.
        fw::RegisterLocalizationComponents();
    }

    /// A live copy of a template, as the screen stack makes one.
    engine::GameObject* Spawn(const std::string& path, const std::string& json)
    {
        // Null means the template was refused; the reason is in the log, which callers print
        // through Dump.
        templ_ = fw::TemplateReader::Read(path, json);
        if (!templ_) {
            return nullptr;
        }
        engine::GameObject& copy = engine::GameObject::Instantiate(*templ_->Prototype());
        // The components wake here, so language and dictionary must be set before Spawn is called.
        copy.SetActive(true);
        return &copy;
    }

    // Kept after Spawn so that tests can look at the prototype behind the copy. The next Spawn
    // replaces it.
    fw::UITemplatePtr templ_;
};

// One child for each outcome: a known key, a key not in the dictionary, no key at all, and a
// helper with no Text beside it.
constexpr const char* kLabels = R"({
  "children": [
    { "name": "Title", "components": [ { "type": "Text", "text": "authored" },
                                       { "type": "TextHelper", "Key": "NextPage", "OriginStringValue": "authored" } ] },
    { "name": "Missing", "components": [ { "type": "Text", "text": "x" }, { "type": "TextHelper", "Key": "NoSuchKey" } ] },
    { "name": "NoKey", "components": [ { "type": "Text", "text": "kept" }, { "type": "TextHelper" } ] },
    { "name": "NoLabel", "components": [ { "type": "TextHelper", "Key": "NextPage" } ] }
  ]
})";

TEST_F(LocalizationComponentTypesTest, TextHelperInATemplateLocalizesEveryCopyWhenItWakes)
{
    tests::ExpectLogError claim("没有找到相应的本地化字符串:NoSuchKey");
    Builtin("fr/ScriptText.json", R"({"NextPage":"Suivant$$$page"})");
    // Set before Load, which then finds the dictionary in the "fr" folder. The "$$$" in its text
    // comes out as a carriage return and line feed.
    fw::Localization::SetLanguage(fw::LanguageEnum::fr);
    ASSERT_TRUE(fw::LocalizedDict::Load("ScriptText"));

    engine::LogCapture log;
    engine::GameObject* root = Spawn("UI/Labels", kLabels);
    ASSERT_NE(root, nullptr) << Dump(log);
    // The prototype stays as authored: only live copies wake.
    EXPECT_EQ(templ_->Prototype()->Find("Title")->GetComponent<engine::Text>()->text(), "authored");

    EXPECT_EQ(root->Find("Title")->GetComponent<engine::Text>()->text(), "Suivant\r\npage");
    // A missing key is shown as the text itself, besides being logged as an error. Without a key
    // the label keeps what it had, and without a Text the helper adds none.
    EXPECT_EQ(root->Find("Missing")->GetComponent<engine::Text>()->text(), "NoSuchKey");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "没有找到相应的本地化字符串:NoSuchKey"));
    EXPECT_EQ(root->Find("NoKey")->GetComponent<engine::Text>()->text(), "kept");
    EXPECT_EQ(root->Find("NoLabel")->GetComponent<engine::Text>(), nullptr);

    // Set once: a later language change leaves the label alone.
    fw::LocalizedDict::UnLoad();
    fw::Localization::SetLanguage(fw::LanguageEnum::en);
    Frame();
    EXPECT_EQ(root->Find("Title")->GetComponent<engine::Text>()->text(), "Suivant\r\npage");

    auto* helper = root->Find("Title")->GetComponent<fw::TextHelper>();
    helper->ClearText();
    EXPECT_EQ(root->Find("Title")->GetComponent<engine::Text>()->text(), "");
    // Brings back the authored text, not the localized one that ClearText removed.
    helper->RestoreText();
    EXPECT_EQ(root->Find("Title")->GetComponent<engine::Text>()->text(), "authored");
}

// Without "Targets" the component switches its own object; with them it switches those objects
// instead. "show": false turns the rule round, and leaving it out works like true.
TEST_F(LocalizationComponentTypesTest, ShowByLangFromATemplateShowsTargetsOrItself)
{
    // A starts active and B inactive, so in every language at least one of them has to change: A
    // goes off for French, B comes on for English.
    constexpr const char* json = R"({
      "children": [
        { "name": "OnlyFr", "components": [ { "type": "ShowByLang", "langs": ["fr", "de"], "show": true } ] },
        { "name": "NotFr", "components": [ { "type": "ShowByLang", "langs": ["fr"], "show": false } ] },
        { "name": "Switch", "components": [ { "type": "ShowByLang", "langs": ["en"], "Targets": ["A", "B"] } ] },
        { "name": "A", "active": true }, { "name": "B", "active": false }
      ]
    })";
    struct Case
    {
        fw::LanguageEnum language;
        bool onlyFr, notFr, targets;
    };
    // German is listed for "OnlyFr" despite that name, so it shows there, and it also shows in
    // "NotFr", which hides for French alone.
    for (const Case& c : {Case{fw::LanguageEnum::fr, true, false, false}, Case{fw::LanguageEnum::de, true, true, false},
                          Case{fw::LanguageEnum::en, false, true, true}}) {
        SCOPED_TRACE(fw::ToString(c.language));
        fw::Localization::SetLanguage(c.language);
        engine::LogCapture log;
        engine::GameObject* root = Spawn("UI/ByLang", json);
        ASSERT_NE(root, nullptr) << Dump(log);
        EXPECT_EQ(root->Find("OnlyFr")->activeSelf(), c.onlyFr);
        EXPECT_EQ(root->Find("NotFr")->activeSelf(), c.notFr);
        EXPECT_TRUE(root->Find("Switch")->activeSelf()); // it moves its targets, not itself
        // The copy's own targets, not the prototype's.
        EXPECT_EQ(root->Find("A")->activeSelf(), c.targets);
        EXPECT_EQ(root->Find("B")->activeSelf(), c.targets);
        // Matters most in the English round, where the copy's B is on: had the targets still
        // pointed into the prototype, its B would be on too.
        EXPECT_FALSE(templ_->Prototype()->Find("B")->activeSelf());
        engine::GameObject::DestroyImmediate(root);
    }
}

// Tries an unknown language, a number where a string belongs, "key" instead of "Key", and a target
// that no object is named after. One bad value makes Read return null for the whole template, and
// the log names the template path and the object, as in "UI/Bad: L:".
TEST_F(LocalizationComponentTypesTest, BadValuesFailTheTemplateWithTheirPath)
{
    tests::ExpectLogError claim("UI/Bad: L: ");
    const struct
    {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"children":[{"name":"L","components":[{"type":"ShowByLang","langs":["xx"]}]}]})", "UI/Bad: L:"},
        {R"({"children":[{"name":"L","components":[{"type":"TextHelper","Key":3}]}]})", "UI/Bad: L:"},
        {R"({"children":[{"name":"L","components":[{"type":"TextHelper","key":"a"}]}]})", "unknown field 'key'"},
        {R"({"children":[{"name":"L","components":[{"type":"ShowByLang","Targets":["Nope"]}]}]})", "UI/Bad: L:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        engine::LogCapture log;
        EXPECT_EQ(fw::TemplateReader::Read("UI/Bad", c.json), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << Dump(log);
    }
}

} // namespace
