/*
 * Loads JSON text tables into the shared LocalizedDict and reads them back through LocalizedUtil,
 * checking formatting, line breaks, number styles and damaged tables. Loading goes through the
 * folder of the current language, so a test that needs a certain folder sets the language before
 * Load; number styles are taken later, at the lookup. Entries of several tables pile up in one
 * dictionary until UnLoad.
 */
#include "framework/localization/LocalizedDict.hpp"

#include "../resources/ResourceFixture.hpp"
#include "framework/localization/LString.hpp"
#include "framework/localization/Localization.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "tests/support/ExpectLogError.hpp"

namespace {

using fw::LocalizedDict;
using fw::LocalizedUtil;

class LocalizedDictTest : public fwtest::ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
    }
};

TEST_F(LocalizedDictTest, TablesLoadThroughTheLanguageFolderAndLaterKeysWin)
{
    tests::ExpectLogError claim("发现重复的keyFinish");
    Builtin("de/ScriptText.json", R"({"NextPage":"Weiter","Finish":"Fertig"})");
    Builtin("en/ScriptText.json", R"({"NextPage":"Next"})");
    Builtin("en/UITemplateText.json", R"({"Finish":"Done","HaveGetHint":"Got it"})");
    // Must come before Load, which picks the folder then. de/ has a ScriptText, so the en/ copy
    // isn't used and NextPage is Weiter; UITemplateText is found in en/ alone, and its Finish
    // replaces Fertig.
    fw::Localization::SetLanguage(fw::LanguageEnum::de);
    engine::LogCapture log;
    EXPECT_TRUE(LocalizedDict::Load(fw::LString::Load_ScriptText));
    EXPECT_TRUE(LocalizedDict::Load(fw::LString::Load_UITemplateText)); // en/ fallback
    EXPECT_EQ(LocalizedUtil::T(fw::LString::NextPage), "Weiter");
    EXPECT_EQ(LocalizedUtil::T("Finish"), "Done");
    EXPECT_EQ(LocalizedUtil::T("HaveGetHint"), "Got it");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "发现重复的keyFinish,将替换该key对应的值"));
}

TEST_F(LocalizedDictTest, LookupsFormatAndBreakLines)
{
    tests::ExpectLogError claim1("没有找到相应的本地化字符串:");
    tests::ExpectLogError claim2("cannot format the text of");
    // Doubled braces stand for single ones, so {{{0}}} with 7 gives {7}. In num, N2 groups
    // thousands and keeps two decimals, D3 pads 7 to 007, and F1 has no grouping.
    Builtin("ScriptText.json", R"({"cups":"{0} cups","two":"{1}-{0}","nl":"a$$$b","br":"{{{0}}}",)"
                               R"("empty":"","bad":"{0","num":"{0:N2}|{1:D3}|{0:F1}"})");
    ASSERT_TRUE(LocalizedDict::Load("ScriptText"));
    const struct
    {
        const char* key;
        std::vector<fw::FormatArg> args;
        std::string expected;
    } cases[] = {
        {"cups", {3}, "3 cups"},
        {"cups", {}, "{0} cups"}, // no arguments: the placeholder stays
        {"two", {"a", "b"}, "b-a"},
        {"nl", {}, "a\r\nb"},
        {"br", {7}, "{7}"},
        {"num", {1234.5, 7}, "1,234.50|007|1234.5"},
        {"empty", {}, "empty"},       // an empty text yields the key
        {"HintCanNotUse", {}, "HintCanNotUse"},
        {"bad", {1}, "{0"},           // a broken text shows unformatted
        {"two", {1}, "{1}-{0}"},      // too few arguments, likewise
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(LocalizedDict::Localized(c.key, c.args), c.expected);
    }
    // The loop has already looked up HintCanNotUse; a new capture makes sure the error found comes
    // from the T call.
    engine::LogCapture log;
    EXPECT_EQ(LocalizedUtil::T("HintCanNotUse"), "HintCanNotUse");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "没有找到相应的本地化字符串:HintCanNotUse"));
    EXPECT_EQ(LocalizedUtil::T("cups", 3), "3 cups");
    EXPECT_EQ(LocalizedUtil::ToLocalized("two", {"x", "y"}), "y-x");
}

TEST_F(LocalizedDictTest, NumbersFollowTheCulture)
{
    Builtin("T.json", R"({"n":"{0:N2}","g":"{0}"})");
    ASSERT_TRUE(LocalizedDict::Load("T"));
    // The table is already loaded, so the German separators can come in at the lookup alone; the
    // fr half uses the same entries.
    fw::Localization::SetLanguage(fw::LanguageEnum::de);
    EXPECT_EQ(LocalizedUtil::T("n", 1234.5), "1.234,50");
    EXPECT_EQ(LocalizedUtil::T("g", 0.5), "0,5");
    fw::Localization::SetLanguage(fw::LanguageEnum::fr);
    // The escape takes exactly four hex digits, so the 234 after 00A0 is plain text.
    EXPECT_EQ(LocalizedUtil::T("n", 1234.5), "1\u00A0234,50") << "U+202F shows as U+00A0";
}

TEST_F(LocalizedDictTest, BadTablesFailWithTheJsonErrorAndKeepWhatWasRead)
{
    tests::ExpectLogError claim1("is not a JSON object of strings");
    tests::ExpectLogError claim2("没有找到当前语言对应的资源Missing");
    tests::ExpectLogError claim3("没有找到相应的本地化字符串:f");
    Builtin("Good.json", R"({"a":"A"})");
    Builtin("NotObject.json", R"(["a"])");
    Builtin("Broken.json", R"({"b":"B", "c":)");
    // Reading stops at the number: d is already in the dictionary, f is never reached.
    Builtin("NotString.json", R"({"d":"D","e":5,"f":"F"})");
    ASSERT_TRUE(LocalizedDict::Load("Good"));
    for (const char* table : {"NotObject", "Broken", "NotString", "Missing"}) {
        SCOPED_TRACE(table);
        engine::LogCapture log;
        EXPECT_FALSE(LocalizedDict::Load(table));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    }
    EXPECT_EQ(LocalizedUtil::T("a"), "A");
    EXPECT_EQ(LocalizedUtil::T("d"), "D") << "members before the fault stay";
    EXPECT_EQ(LocalizedUtil::T("f"), "f");
    engine::LogCapture log;
    LocalizedDict::Load("Missing");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "没有找到当前语言对应的资源Missing"));
    // Also drops a and d, which had outlived the failed loads.
    LocalizedDict::UnLoad();
    EXPECT_TRUE(LocalizedDict::Ins().Dict.empty());
}

TEST(LStringTest, KeysEqualTheirNames)
{
    // A text key equals its constant's name, while a table name leaves out the Load_ prefix.
    EXPECT_STREQ(fw::LString::HintCanNotUse, "HintCanNotUse");
    EXPECT_STREQ(fw::LString::Su_do_Ku, "Su_do_Ku");
    EXPECT_STREQ(fw::LString::Load_TavoText, "TavoText");
}

} // namespace
