/*
 * Checks the game's texts in thirteen languages, first as JSON files on disk and then through the
 * game's own loader. TextTablesTest reads the three tables of every language into one map before
 * each test; its tests compare that map with the key constants in the source, with the English
 * texts, with the script each language is written in and with the glyphs of the default font.
 * LoadedTablesTest then loads the tables for one language at a time and looks at two finished
 * texts. Several tests first assert that enough was found, because an empty list would pass every
 * loop.
 */
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Utf8.hpp"
#include "engine/render/Fonts.hpp"
#include "framework/json/Json.hpp"
#include "framework/localization/Culture.hpp"
#include "framework/localization/LanguageEnum.hpp"
#include "framework/localization/LocalizedDict.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "framework/localization/Localization.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// These are the folder names under the resources and the keys of `entries`. A language added here
// is held against English at once, but its script or loanword check has its own list further down.
const std::vector<std::string> kLanguages = {"zh", "zht", "en", "fr", "vi", "jp", "kr", "de", "ru", "pt", "es", "it", "nl"};
const std::vector<std::string> kTables = {"TavoText", "ScriptText", "UITemplateText"};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error, so callers have to notice that themselves.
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
    // The raw string needs its own delimiter because the pattern contains a parenthesis followed
    // by a quote, which would end a plain one. The layout of the declaration is matched to the
    // letter, so constants written in another style are not found.
    static const std::regex constant(R"re(static constexpr const char\* (\w+) = "(\w+)";)re");
    std::vector<std::string> keys;
    for (auto it = std::sregex_iterator(header.begin(), header.end(), constant); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1];
        // rfind with position 0 tests for a prefix. Constants that begin with Load_ are not
        // treated as text keys and need no entry in the tables.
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
    // The prefixes decide in order: these first, then the screens, and whatever matches neither
    // belongs in ScriptText. WelcomDialog_BG_Text_1 goes to UITemplateText;
    // UI_GAMEBOARD_UPDATEMISTAKENUMLABLE matches no prefix and goes to ScriptText.
    static const std::vector<std::string> tavo = {"TavoPass_", "TavoAdDialog_", "QRCodeDialog_",
                                                  "GAMECLIENT_TAVOPASSLOGIN_", "UI_TAVOPASSUI_"};
    // A new screen whose texts go into UITemplateText needs its prefix here, or its keys are
    // expected in ScriptText.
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

// The numbers of the placeholders in a text, as a set: a translation may reorder or repeat them
// but not drop or add one. "{1} of {0:00}" gives 0 and 1.
std::set<std::string> Placeholders(const std::string& text)
{
    // The first group takes the digits. An alignment or format after a comma or colon is skipped
    // up to the closing brace, so {0} and {0:00} count as the same placeholder.
    static const std::regex placeholder(R"(\{(\d+)(?:[,:][^}]*)?\})");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
        found.insert((*it)[1]);
    }
    return found;
}

// The text together with the table it came from, so that a key in the wrong table can be told from
// one that is absent.
struct Entry
{
    std::string table;
    std::string text;
};

class TextTablesTest : public ::testing::Test
{
protected:
    // Reads all 13 * 3 = 39 files again for each test. A fatal failure here keeps GoogleTest from
    // running the test body, so the tests never work on half-read tables.
    void SetUp() override
    {
        for (const auto& lang : kLanguages) {
            for (const auto& table : kTables) {
                SCOPED_TRACE(lang + "/" + table);
                const auto file = std::filesystem::path(SUDOKU_RESOURCES_DIR) / lang / (table + ".json");
                ASSERT_TRUE(std::filesystem::exists(file));
                fw::JObjectPtr object;
                // Both outcomes are covered: an exception on malformed text, and on the next line
                // a null result.
                ASSERT_NO_THROW(object = fw::JObject::Parse(ReadFile(file)));
                ASSERT_TRUE(object) << "not a JSON object";
                for (const auto& member : *object) {
                    ASSERT_TRUE(member.Value->IsString()) << member.Name << " is not a string";
                    // Must come before the assignment, which would otherwise make every key look
                    // like a duplicate. It is not fatal: the later table's text replaces the
                    // earlier one and reading goes on.
                    EXPECT_FALSE(entries[lang].contains(member.Name)) << member.Name << " is in two tables";
                    entries[lang][member.Name] = {table, member.Value->AsString()};
                }
            }
        }
    }

    // The tests read this with operator[], which adds an empty entry for a key a language lacks
    // instead of failing. Where absence matters they use find.
    std::map<std::string, std::map<std::string, Entry>> entries; // language -> key -> entry
};

TEST_F(TextTablesTest, EveryCodeKeyHasTextInItsTableInEveryLanguage)
{
    const auto keys = CodeKeys();
    // Guards against a passing test that checked nothing: if the header moved or its declarations
    // changed form, the list would be short or empty.
    ASSERT_GT(keys.size(), 100u) << "the key constants were not found";
    for (const auto& lang : kLanguages) {
        for (const auto& key : keys) {
            SCOPED_TRACE(lang + ": " + key);
            auto it = entries[lang].find(key);
            // Fatal, because the lines below go through the iterator.
            ASSERT_NE(it, entries[lang].end()) << "missing";
            EXPECT_FALSE(it->second.text.empty());
            EXPECT_EQ(it->second.table, TableOf(key));
        }
    }
}

TEST_F(TextTablesTest, LanguagesAgreeOnKeysAndPlaceholders)
{
    // Later lookups do not move it: references into a std::map stay valid when other entries are
    // added.
    const auto& reference = entries["en"];
    for (const auto& lang : kLanguages) {
        // Equal size here, and every key found in English below, together mean that the two key
        // sets are the same.
        EXPECT_EQ(entries[lang].size(), reference.size()) << lang;
        for (const auto& [key, entry] : entries[lang]) {
            SCOPED_TRACE(lang + ": " + key);
            EXPECT_FALSE(entry.text.empty());
            EXPECT_NE(entry.text, key) << "a text that is its own key looks untranslated";
            // The loader turns $$$ into a line break, which LoadedTablesTest confirms, so a raw
            // break in the file has no place.
            EXPECT_EQ(entry.text.find('\n'), std::string::npos) << "line breaks are written as $$$";
            auto other = reference.find(key);
            ASSERT_NE(other, reference.end()) << "not in the English tables";
            // Each text is formatted with the same arguments whatever the language, so the numbers
            // in it must match the English ones.
            EXPECT_EQ(Placeholders(entry.text), Placeholders(other->second.text));
            EXPECT_EQ(entry.table, other->second.table);
        }
    }
}

// Chinese texts are written in their own script; a left-over English text would slip past the other checks.
TEST_F(TextTablesTest, ChineseTablesAreWrittenInChinese)
{
    // One Chinese character is enough for a text to pass, so Latin words and digits may stand
    // beside it.
    for (const std::string lang : {"zh", "zht"}) {
        for (const auto& [key, entry] : entries[lang]) {
            SCOPED_TRACE(lang + ": " + key);
            EXPECT_TRUE(fw::LocalizedUtil::ContainChinese(entry.text)) << entry.text;
        }
    }
    // Traditional wording is not simplified text: most Chinese texts differ between the two.
    int same = 0;
    for (const auto& [key, entry] : entries["zh"]) {
        // A key absent from the traditional table would read as an empty text and count as
        // different; the test before this one is where it shows.
        if (entries["zht"][key].text == entry.text) {
            ++same;
        }
    }
    // The limit uses whole-number division: of 400 texts at most 99 may be identical.
    EXPECT_LT(same, static_cast<int>(entries["zh"].size()) / 4);
}

/// Whether `text` (UTF-8) holds a code point in one of `ranges`.
using Ranges = std::vector<std::pair<char32_t, char32_t>>;

// Compares decoded code points, not bytes, and both ends of a range belong to it. An empty text
// holds nothing and gives false.
bool HasCodePointIn(const std::string& text, const Ranges& ranges)
{
    for (char32_t cp : engine::Utf8::Decode(text)) {
        for (const auto& [low, high] : ranges) {
            if (cp >= low && cp <= high) {
                return true;
            }
        }
    }
    return false;
}

// A text left in English, or pasted from the wrong language, slips past the key checks: every
// text of a language in its own script is written in that script, unless it is the very word
// English uses too (OK, Sudoku).
TEST_F(TextTablesTest, TablesAreWrittenInTheirOwnScript)
{
    // Unicode blocks: kana and the common ideographs for Japanese, the Hangul syllables for
    // Korean, Cyrillic for Russian. One character from any range of the language is enough.
    const std::map<std::string, Ranges> scripts = {
        {"jp", {{0x3040, 0x30FF}, {0x4E00, 0x9FFF}}},
        {"kr", {{0xAC00, 0xD7A3}}},
        {"ru", {{0x0400, 0x04FF}}},
    };
    for (const auto& [lang, ranges] : scripts) {
        for (const auto& [key, entry] : entries[lang]) {
            SCOPED_TRACE(lang + ": " + key);
            // Looking up the English text may add an entry to the English map, but the loop walks
            // another language's map and is not disturbed.
            if (entry.text != entries["en"][key].text) {
                EXPECT_TRUE(HasCodePointIn(entry.text, ranges)) << entry.text;
            }
        }
    }
    // Latin-script languages share loanwords with English, but most of their texts differ.
    for (const std::string lang : {"fr", "vi", "de", "pt", "es", "it", "nl"}) {
        int same = 0;
        for (const auto& [key, entry] : entries[lang]) {
            same += entry.text == entries["en"][key].text ? 1 : 0;
            // The reverse of the check above: a single Cyrillic, kana, ideographic or Hangul
            // character in a Latin-script text marks it as pasted from another language.
            EXPECT_FALSE(HasCodePointIn(entry.text, {{0x0400, 0x04FF}, {0x3040, 0x30FF}, {0x4E00, 0x9FFF}, {0xAC00, 0xD7A3}}))
                << lang << ": " << key << " holds a character of another script";
        }
        // Stricter than for the two Chinese tables: out of 800 texts fewer than 100 may equal the
        // English.
        EXPECT_LT(same, static_cast<int>(entries[lang].size()) / 8) << lang;
    }
    // Vietnamese is written with its tone marks.
    int marked = 0;
    for (const auto& [key, entry] : entries["vi"]) {
        // The ranges are the letters with Vietnamese tone marks, then Đ and đ, then the span that
        // holds the horned O and U. Plain accents shared with French are not counted, and short
        // words may have none of these, so only more than half of the texts must match.
        marked += HasCodePointIn(entry.text, {{0x1EA0, 0x1EF9}, {0x0110, 0x0111}, {0x01A0, 0x01B0}}) ? 1 : 0;
    }
    EXPECT_GT(marked, static_cast<int>(entries["vi"].size()) / 2);
}

// The one face every label is drawn in, and its bold, have a glyph for every character any
// table, any screen template or any culture's dates can put on screen, so no language ever
// shows a box.
TEST_F(TextTablesTest, TheFaceDrawsEveryCharacter)
{
    const int face = engine::render::Fonts::Resolve(engine::render::Fonts::kDefaultFamily);
    // Without the font files the glyph checks at the end would say nothing about the texts, so
    // both asserts are fatal.
    ASSERT_NE(engine::render::Fonts::FilePath(face), "") << "the default face is not installed";
    ASSERT_NE(engine::render::Fonts::FilePath(face, true), "") << "the default face's true bold is not installed";
    std::map<char32_t, std::string> seen; // code point -> where first met
    auto walk = [&](const std::string& text, const std::string& where) {
        for (char32_t cp : engine::Utf8::Decode(text)) {
            // emplace does not replace an existing entry, so each character keeps the first place
            // it was met, and the failure message points there.
            seen.emplace(cp, where);
        }
    };
    for (const auto& [lang, table] : entries) {
        for (const auto& [key, entry] : table) {
            walk(entry.text, lang + " " + key);
        }
    }
    // Texts written into the screen templates (the picker's language names among them).
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(SUDOKU_RESOURCES_DIR) / "UI")) {
        if (file.path().extension() != ".json") {
            continue;
        }
        // A std::function, because the lambda calls itself by name to go down the tree of template
        // nodes.
        std::function<void(const fw::JObjectPtr&)> node = [&](const fw::JObjectPtr& object) {
            if (auto components = object->Get("components")->GetArray()) {
                for (const auto& c : *components) {
                    // Only texts that name no font are drawn in the default face. One with its own
                    // font, such as an icon font, would be tested against the wrong glyphs.
                    if (c->Get("type")->OptString() == "Text" && c->Get("font")->OptString().empty()) {
                        walk(c->Get("text")->OptString(), file.path().filename().string());
                    }
                }
            }
            if (auto children = object->Get("children")->GetArray()) {
                for (const auto& child : *children) {
                    node(child->AsObject());
                }
            }
        };
        node(fw::JObject::Parse(ReadFile(file.path())));
    }
    // Month names, weekday letters and day numbers as each language's culture writes them.
    for (fw::LanguageEnum language : fw::AllLanguages()) {
        // A language without a culture entry is walked with the en-US formats.
        const fw::Culture culture(fw::Localization::CultureInfos(language).value_or("en-US"));
        for (int month = 1; month <= 12; ++month) {
            walk(culture.FormatYearMonth(2026, month), culture.Name() + " month");
            // Day 28 exists in every month, so no month needs a special case.
            walk(culture.FormatMonthDay(2026, month, 28), culture.Name() + " day");
        }
        // 4 to 10 January 2026 is a full week from Sunday to Saturday, so each weekday letter is
        // met once.
        for (int day = 4; day < 11; ++day) {
            walk(culture.FormatWeekdayLetter(2026, 1, day), culture.Name() + " weekday");
        }
        // A number above a thousand with a fraction brings in the culture's grouping and decimal
        // marks, which no table needs to contain.
        walk(culture.FormatNumber(12345.5, 1), culture.Name() + " number");
    }
    ASSERT_GT(seen.size(), 800u) << "the walk found too little to be the whole game";
    for (const auto& [cp, where] : seen) {
        // Line breaks are never drawn, so they need no glyph.
        if (cp == '\r' || cp == '\n' || cp == 0x202F) { // U+202F is drawn as U+00A0
            continue;
        }
        EXPECT_TRUE(engine::render::Fonts::HasGlyph(face, cp))
            << "U+" << std::hex << static_cast<unsigned>(cp) << " (" << where << ") has no glyph";
        // Titles and buttons take the bold face: it draws the same characters.
        EXPECT_TRUE(engine::render::Fonts::HasGlyph(face, cp, true))
            << "U+" << std::hex << static_cast<unsigned>(cp) << " (" << where << ") has no bold glyph";
    }
}

// Through the game's own loader: the language folder, the merge of three tables, formatting.
class LoadedTablesTest : public ::testing::TestWithParam<std::tuple<fw::LanguageEnum, std::string, std::string>>
{
protected:
    // The parameter is the language, the mistakes label expected for 2 of 3, and the first line
    // expected in the welcome text. The runtime is a member, so it already exists here and
    // outlasts TearDown.
    void SetUp() override
    {
        engine::Log::SetStderrEnabled(false);
        engine::Application::Configure({.resourcesPath = SUDOKU_RESOURCES_DIR});
    }
    void TearDown() override
    {
        // The application settings and the log switch are static, so they are put back for the
        // tests that follow in the same process.
        engine::Application::Configure({});
        engine::Log::SetStderrEnabled(true);
    }
    engine::Runtime runtime;
};

TEST_P(LoadedTablesTest, MistakesLabelFormatsWithoutErrors)
{
    const auto& [lang, mistakes, newline] = GetParam();
    // Has to come before Load, which takes the tables from the folder of the current language.
    fw::Localization::SetLanguage(lang);
    // Created before the tables are loaded, so that errors logged while loading are counted.
    engine::LogCapture log;
    for (const auto& table : kTables) {
        EXPECT_TRUE(fw::LocalizedDict::Load(table));
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "a missing table or a key in two tables";
    // The arguments 2 and 3 fill the two placeholders, which gives "Mistakes: 2/3" in English.
    EXPECT_EQ(fw::LocalizedUtil::T("UI_GAMEBOARD_UPDATEMISTAKENUMLABLE", 2, 3), mistakes);
    const std::string welcome = fw::LocalizedUtil::T("WelcomDialog_BG_Text_1");
    EXPECT_EQ(welcome.find("$$$"), std::string::npos);
    EXPECT_NE(welcome.find("\r\n"), std::string::npos);
    // Compares only the part before the first break, so the rest of the welcome text may be
    // reworded without touching the list below.
    EXPECT_EQ(welcome.substr(0, welcome.find("\r\n")), newline);
}

// These texts are written out by hand, so rewording either one in a table means changing it here
// too. The French label has a no-break space (U+00A0) before the colon; an ordinary space would
// not match.
INSTANTIATE_TEST_SUITE_P(Languages, LoadedTablesTest,
    ::testing::Values(std::make_tuple(fw::LanguageEnum::zh, "错误：2/3", "每天都有一道新谜题。"),
        std::make_tuple(fw::LanguageEnum::zht, "錯誤：2/3", "每天都有一道新謎題。"),
        std::make_tuple(fw::LanguageEnum::en, "Mistakes: 2/3", "A new puzzle every day."),
        std::make_tuple(fw::LanguageEnum::fr, "Erreurs\u00A0: 2/3", "Une nouvelle grille chaque jour."),
        std::make_tuple(fw::LanguageEnum::vi, "Lỗi: 2/3", "Mỗi ngày một câu đố mới."),
        std::make_tuple(fw::LanguageEnum::jp, "ミス：2/3", "毎日新しいパズルが登場します。"),
        std::make_tuple(fw::LanguageEnum::kr, "실수: 2/3", "매일 새로운 퍼즐이 나옵니다."),
        std::make_tuple(fw::LanguageEnum::de, "Fehler: 2/3", "Jeden Tag ein neues Rätsel."),
        std::make_tuple(fw::LanguageEnum::ru, "Ошибки: 2/3", "Каждый день новая головоломка."),
        std::make_tuple(fw::LanguageEnum::pt, "Erros: 2/3", "Um puzzle novo todos os dias."),
        std::make_tuple(fw::LanguageEnum::es, "Errores: 2/3", "Un puzle nuevo cada día."),
        std::make_tuple(fw::LanguageEnum::it, "Errori: 2/3", "Un nuovo schema ogni giorno."),
        std::make_tuple(fw::LanguageEnum::nl, "Fouten: 2/3", "Elke dag een nieuwe puzzel.")),
    [](const auto& p) { return fw::ToString(std::get<0>(p.param)); });

} // namespace
