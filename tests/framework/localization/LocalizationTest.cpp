/*
 * Checks that choosing a language moves the resource prefix, the formatting culture and the JSON
 * culture together, and that the starting language comes from language.txt before the device
 * setting. The fixture tests write files below root_ and swap the device language through Device
 * before asking SystemLang. The last test has no fixture: it makes its own engine runtime and
 * compares numbers as scalar text and inside JSON.
 */
#include "framework/localization/Localization.hpp"

#include "../resources/ResourceFixture.hpp"
#include "framework/json/JsonCulture.hpp"
#include "framework/json/Json.hpp"
#include "framework/localization/Culture.hpp"
#include "tests/support/ExpectLogError.hpp"

namespace {

namespace fs = std::filesystem;
using fw::LanguageEnum;
using fw::Localization;

class LocalizationTest : public fwtest::ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
    }
    // Configures the application again with the same two folders and a new system language, so one
    // test can play several devices without rebuilding the fixture.
    void Device(const std::string& language)
    {
        engine::Application::Configure(
            {.dataPath = root_ / "data", .resourcesPath = root_ / "resources", .systemLanguage = language});
    }
};

TEST_F(LocalizationTest, SettingTheLanguageLogsSetsCultureAndPrefixAndRaisesTheEvent)
{
    std::vector<std::pair<LanguageEnum, LanguageEnum>> changes;
    // The handler writes to a local by reference, so the id is kept to take it off again. That
    // happens before the last change, which must add no third pair.
    int id = Localization::AddLanguageChanged([&](LanguageEnum o, LanguageEnum n) { changes.emplace_back(o, n); });
    engine::LogCapture log;
    Localization::SetLanguage(LanguageEnum::fr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "设置语言:fr"));
    EXPECT_EQ(Localization::CurrentPath(), "fr/");
    EXPECT_EQ(fw::LResources::CurrentPath(), "fr/");
    EXPECT_EQ(Localization::ConvertAssetPath("UI/HallBoard"), "fr/UI/HallBoard");
    EXPECT_EQ(fw::Culture::Current().Name(), "fr-FR");
    EXPECT_EQ(fw::JsonCulture::Current().decimalSeparator, ",");
    Localization::SetLanguage(LanguageEnum::fr); // raised also without a change
    Localization::RemoveLanguageChanged(id);
    Localization::SetLanguage(LanguageEnum::unkonwn);
    EXPECT_EQ(changes, (std::vector<std::pair<LanguageEnum, LanguageEnum>>{{LanguageEnum::unkonwn, LanguageEnum::fr},
                                                                           {LanguageEnum::fr, LanguageEnum::fr}}));
    EXPECT_EQ(Localization::CurrentPath(), "");
    EXPECT_EQ(fw::Culture::Current().Name(), "en-US");
    EXPECT_EQ(fw::JsonCulture::Current().decimalSeparator, ".");
}

TEST_F(LocalizationTest, LanguageTable)
{
    // The culture can't be built from the folder name: jp goes with ja-JP, kr with ko-KR and zht
    // with zh-TW.
    const struct
    {
        LanguageEnum language;
        int value;
        const char* folder;
        const char* culture;
    } rows[] = {
        {LanguageEnum::unkonwn, 0, "", "en-US"}, {LanguageEnum::zh, 1000, "zh/", "zh-CN"},
        {LanguageEnum::zht, 1001, "zht/", "zh-TW"}, {LanguageEnum::en, 2000, "en/", "en-US"},
        {LanguageEnum::fr, 3000, "fr/", "fr-FR"}, {LanguageEnum::vi, 4000, "vi/", "vi-VN"},
        {LanguageEnum::jp, 5000, "jp/", "ja-JP"}, {LanguageEnum::kr, 6000, "kr/", "ko-KR"},
        {LanguageEnum::de, 7000, "de/", "de-DE"}, {LanguageEnum::ru, 8000, "ru/", "ru-RU"},
        {LanguageEnum::pt, 9000, "pt/", "pt-PT"}, {LanguageEnum::es, 10000, "es/", "es-ES"},
        {LanguageEnum::it, 20000, "it/", "it-IT"}, {LanguageEnum::nl, 30000, "nl/", "nl-NL"},
    };
    EXPECT_EQ(fw::AllLanguages().size(), std::size(rows));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(static_cast<int>(row.language), row.value);
        // Asked before SetLanguage, while the former row's language is still current, so the
        // answer must come from the argument.
        EXPECT_EQ(Localization::LanguagePath(row.language), row.folder);
        Localization::SetLanguage(row.language);
        EXPECT_EQ(fw::Culture::Current().Name(), row.culture);
        // Parsing takes the name and the decimal value alike: zht and 1001 both give
        // LanguageEnum::zht.
        EXPECT_EQ(fw::ParseLanguageEnum(fw::ToString(row.language)), row.language);
        EXPECT_EQ(fw::ParseLanguageEnum(std::to_string(row.value)), row.language);
    }
    EXPECT_FALSE(Localization::CultureInfos(LanguageEnum::unkonwn));
    // Near misses: names are case-sensitive, culture tags aren't names, and 1 is no language's
    // value. The last number doesn't fit in 32 bits and must be refused instead of wrapping round.
    for (const char* bad : {"ZH", "", "zh-CN", "1", "unknown", "99999999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(fw::ParseLanguageEnum(bad));
    }
}

TEST_F(LocalizationTest, DeviceLanguageMapping)
{
    // Chinese is split by script or region, and the script wins: zh-Hant-CN is zht although zh-CN
    // gives zh. In the other rows the region makes no difference, and an unsupported or empty tag
    // gives unkonwn.
    const std::pair<const char*, LanguageEnum> cases[] = {
        {"zh-CN", LanguageEnum::zh},   {"zh", LanguageEnum::zh},       {"zh-Hans", LanguageEnum::zh},
        {"zh-TW", LanguageEnum::zht},  {"zh-HK", LanguageEnum::zht},   {"zh-Hant", LanguageEnum::zht},
        {"zh-Hant-CN", LanguageEnum::zht}, {"en-US", LanguageEnum::en}, {"en-GB", LanguageEnum::en},
        {"en", LanguageEnum::en},      {"fr-CA", LanguageEnum::fr},    {"vi-VN", LanguageEnum::vi},
        {"ja-JP", LanguageEnum::jp},   {"ko-KR", LanguageEnum::kr},    {"de-AT", LanguageEnum::de},
        {"ru", LanguageEnum::ru},      {"pt-BR", LanguageEnum::pt},    {"es-MX", LanguageEnum::es},
        {"it-IT", LanguageEnum::it},   {"nl-BE", LanguageEnum::nl},    {"sv-SE", LanguageEnum::unkonwn},
        {"", LanguageEnum::unkonwn},
    };
    for (const auto& [tag, expected] : cases) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(Localization::FromSystemLanguage(tag), expected);
    }
}

TEST_F(LocalizationTest, SystemLangPrefersLanguageTxt)
{
    tests::ExpectLogError claim("language.txt does not hold a language name");
    const auto file = root_ / "resources" / "StreamingAssets" / "language.txt";
    // The file may hold a name or a number, and a trailing newline is ignored. For that row the
    // expected log text ends at the colon, which leaves open how the newline is printed.
    const struct
    {
        const char* content; // null: no file
        const char* device;
        LanguageEnum expected;
        const char* logged;
    } cases[] = {
        {nullptr, "zh-TW", LanguageEnum::zht, "没有找到StreamingAsset中的语言,使用系统语言:zh-TW => zht"},
        {nullptr, "sv-SE", LanguageEnum::unkonwn, "使用系统语言:sv-SE => unkonwn"},
        {"de", "zh-CN", LanguageEnum::de, "使用StreamingAsset中的语言:de => de"},
        {"1001", "en-US", LanguageEnum::zht, "使用StreamingAsset中的语言:1001 => zht"},
        {"fr\n", "en-US", LanguageEnum::fr, "使用StreamingAsset中的语言:"},
        {"French", "en-US", LanguageEnum::en, "使用系统语言:en-US => en"}, // broken override: an error, then the device
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "(none)");
        // Clears the former row's file, or a row without content would read it. Removing a file
        // that isn't there is no error.
        fs::remove(file);
        if (c.content) {
            WriteFile(file, c.content);
        }
        // Done before the capture starts, so the error count covers SystemLang alone.
        Device(c.device);
        engine::LogCapture log;
        EXPECT_EQ(Localization::SystemLang(), c.expected);
        EXPECT_TRUE(log.Contains(c.logged));
        // The inner choice keeps a null content away from std::string, which can't be built from a
        // null pointer.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), std::string(c.content ? c.content : "") == "French" ? 1 : 0);
    }
}

TEST_F(LocalizationTest, PatchFolderLanguageFileOverridesThePackagedOne)
{
    WriteFile(root_ / "resources" / "StreamingAssets" / "language.txt", "zh");
    Patch("language", fwtest::Bytes("kr"));
    // Makes the manager list the new patch file; its name has no extension, yet it stands in for
    // language.txt.
    fw::ResManager::Ins().ReadDownloadDir();
    EXPECT_EQ(Localization::SystemLang(), LanguageEnum::kr);
}

} // namespace

namespace {

TEST(LocalizationCultureTest, ScalarTextFollowsTheLanguageWhileJsonTextStaysInvariant)
{
    engine::Log::SetStderrEnabled(false);
    engine::Runtime runtime; // the language lives in its slot; its end puts the culture back
    struct Case
    {
        LanguageEnum language;
        const char* scalar; // 1234.5 as a scalar's text
    };
    for (const Case& c : {Case{LanguageEnum::de, "1234,5"}, Case{LanguageEnum::fr, "1234,5"},
                          Case{LanguageEnum::zh, "1234.5"}, Case{LanguageEnum::unkonwn, "1234.5"}}) {
        SCOPED_TRACE(fw::ToString(c.language));
        fw::Localization::SetLanguage(c.language);
        auto record = fw::JObject::New();
        record->Set("time", 1234.5f);
        record->Set("spend", 1234.5);
        EXPECT_EQ(record->Item("time")->ToString(), c.scalar);
        EXPECT_EQ(record->Item("spend")->OptString(), c.scalar);
        // Stored and sent text never changes with the language.
        EXPECT_EQ(record->ToString(), R"({"time":1234.5,"spend":1234.5})");
        // For de this is {"time":1234.5,"text":"1234,5"}: the bare number keeps the point, the
        // string has the comma. The -1 below would show that the string wasn't read as a number.
        auto parsed = fw::JObject::Parse(R"({"time":1234.5,"text":")" + std::string(c.scalar) + R"("})");
        EXPECT_FLOAT_EQ(parsed->Item("time")->AsFloat(), 1234.5f);
        // A string holding a number in the interface's form reads back as that number.
        EXPECT_FLOAT_EQ(parsed->Item("text")->OptFloat(-1), 1234.5f);
    }
    engine::Log::SetStderrEnabled(true);
}

} // namespace
