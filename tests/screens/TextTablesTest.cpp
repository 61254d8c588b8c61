#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "framework/json/Json.hpp"
#include "framework/localization/LanguageEnum.hpp"
#include "framework/localization/LocalizedDict.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "framework/localization/Localization.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kLanguages = {"zh", "zht", "en"};
const std::vector<std::string> kTables = {"TavoText", "ScriptText", "UITemplateText"};

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The keys the code declares in LString (each constant's value is its own name).
std::vector<std::string> CodeKeys()
{
    const std::string header = ReadFile(std::filesystem::path(SUDOKU_SOURCE_DIR) / "framework/localization/LString.hpp");
    static const std::regex constant(R"re(static constexpr const char\* (\w+) = "(\w+)";)re");
    std::vector<std::string> keys;
    for (auto it = std::sregex_iterator(header.begin(), header.end(), constant); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1];
        if (name.rfind("Load_", 0) != 0) {
            EXPECT_EQ(name, (*it)[2].str()) << "a key constant's value differs from its name";
            keys.push_back(name);
        }
    }
    return keys;
}

/// Which table a key belongs in, by its name.
std::string TableOf(const std::string& key)
{
    static const std::vector<std::string> tavo = {"TavoPass_", "TavoAdDialog_", "QRCodeDialog_",
                                                  "GAMECLIENT_TAVOPASSLOGIN_", "UI_TAVOPASSUI_"};
    static const std::vector<std::string> screens = {
        "DifficultySelectDialog_", "GameBoard_",    "GameOverDialog_", "HallBoard_",      "LanguageSwitchBoard_",
        "PauseGameDialog_",        "ReviewDialog_", "SettingsBoard_",  "SettingBoard_",   "SettlementBoard_",
        "TutorialBoard_",          "WelcomDialog_", "HotUpdateDialog_", "MainPackgeUpdateDialog_"};
    auto starts = [&](const std::vector<std::string>& prefixes) {
        for (const auto& p : prefixes) {
            if (key.rfind(p, 0) == 0) {
                return true;
            }
        }
        return false;
    };
    return starts(tavo) ? "TavoText" : starts(screens) ? "UITemplateText" : "ScriptText";
}

std::set<std::string> Placeholders(const std::string& text)
{
    static const std::regex placeholder(R"(\{(\d+)(?:[,:][^}]*)?\})");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
        found.insert((*it)[1]);
    }
    return found;
}

struct Entry
{
    std::string table;
    std::string text;
};

class TextTablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const auto& lang : kLanguages) {
            for (const auto& table : kTables) {
                SCOPED_TRACE(lang + "/" + table);
                const auto file = std::filesystem::path(SUDOKU_RESOURCES_DIR) / lang / (table + ".json");
                ASSERT_TRUE(std::filesystem::exists(file));
                fw::JObjectPtr object;
                ASSERT_NO_THROW(object = fw::JObject::Parse(ReadFile(file)));
                ASSERT_TRUE(object) << "not a JSON object";
                for (const auto& member : *object) {
                    ASSERT_TRUE(member.Value->IsString()) << member.Name << " is not a string";
                    EXPECT_FALSE(entries[lang].contains(member.Name)) << member.Name << " is in two tables";
                    entries[lang][member.Name] = {table, member.Value->AsString()};
                }
            }
        }
    }

    std::map<std::string, std::map<std::string, Entry>> entries; // language -> key -> entry
};

TEST_F(TextTablesTest, EveryCodeKeyHasTextInItsTableInEveryLanguage)
{
    const auto keys = CodeKeys();
    ASSERT_GT(keys.size(), 100u) << "the key constants were not found";
    for (const auto& lang : kLanguages) {
        for (const auto& key : keys) {
            SCOPED_TRACE(lang + ": " + key);
            auto it = entries[lang].find(key);
            ASSERT_NE(it, entries[lang].end()) << "missing";
            EXPECT_FALSE(it->second.text.empty());
            EXPECT_EQ(it->second.table, TableOf(key));
        }
    }
}

TEST_F(TextTablesTest, LanguagesAgreeOnKeysAndPlaceholders)
{
    const auto& reference = entries["en"];
    for (const auto& lang : kLanguages) {
        EXPECT_EQ(entries[lang].size(), reference.size()) << lang;
        for (const auto& [key, entry] : entries[lang]) {
            SCOPED_TRACE(lang + ": " + key);
            EXPECT_FALSE(entry.text.empty());
            EXPECT_NE(entry.text, key) << "a text that is its own key looks untranslated";
            EXPECT_EQ(entry.text.find('\n'), std::string::npos) << "line breaks are written as $$$";
            auto other = reference.find(key);
            ASSERT_NE(other, reference.end()) << "not in the English tables";
            EXPECT_EQ(Placeholders(entry.text), Placeholders(other->second.text));
            EXPECT_EQ(entry.table, other->second.table);
        }
    }
}

// Chinese texts are written in their own script; a left-over English text would slip past the other checks.
TEST_F(TextTablesTest, ChineseTablesAreWrittenInChinese)
{
    for (const std::string lang : {"zh", "zht"}) {
        for (const auto& [key, entry] : entries[lang]) {
            SCOPED_TRACE(lang + ": " + key);
            EXPECT_TRUE(fw::LocalizedUtil::ContainChinese(entry.text)) << entry.text;
        }
    }
    // Traditional wording is not simplified text: most Chinese texts differ between the two.
    int same = 0;
    for (const auto& [key, entry] : entries["zh"]) {
        if (entries["zht"][key].text == entry.text) {
            ++same;
        }
    }
    EXPECT_LT(same, static_cast<int>(entries["zh"].size()) / 4);
}

// Through the game's own loader: the language folder, the merge of three tables, formatting.
class LoadedTablesTest : public ::testing::TestWithParam<std::tuple<fw::LanguageEnum, std::string, std::string>>
{
protected:
    void SetUp() override
    {
        engine::Log::SetStderrEnabled(false);
        engine::Application::Configure({.resourcesPath = SUDOKU_RESOURCES_DIR});
    }
    void TearDown() override
    {
        engine::Application::Configure({});
        engine::Log::SetStderrEnabled(true);
    }
    engine::Runtime runtime;
};

TEST_P(LoadedTablesTest, MistakesLabelFormatsWithoutErrors)
{
    const auto& [lang, mistakes, newline] = GetParam();
    fw::Localization::SetLanguage(lang);
    engine::LogCapture log;
    for (const auto& table : kTables) {
        EXPECT_TRUE(fw::LocalizedDict::Load(table));
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "a missing table or a key in two tables";
    EXPECT_EQ(fw::LocalizedUtil::T("UI_GAMEBOARD_UPDATEMISTAKENUMLABLE", 2, 3), mistakes);
    const std::string welcome = fw::LocalizedUtil::T("WelcomDialog_BG_Text_1");
    EXPECT_EQ(welcome.find("$$$"), std::string::npos);
    EXPECT_NE(welcome.find("\r\n"), std::string::npos);
    EXPECT_EQ(welcome.substr(0, welcome.find("\r\n")), newline);
}

INSTANTIATE_TEST_SUITE_P(Languages, LoadedTablesTest,
    ::testing::Values(std::make_tuple(fw::LanguageEnum::zh, "错误：2/3", "每天都有一道新谜题。"),
        std::make_tuple(fw::LanguageEnum::zht, "錯誤：2/3", "每天都有一道新謎題。"),
        std::make_tuple(fw::LanguageEnum::en, "Mistakes: 2/3", "A new puzzle every day.")),
    [](const auto& p) { return fw::ToString(std::get<0>(p.param)); });

} // namespace
