/*
 * Feeds argument lists straight to app::ParseOptions and checks the result object, without
 * starting the game. A result carries either options or an error text, so a test asserts on
 * options before reading through it. The cases cover plain values, the modes, refused input and
 * the way a script and a window influence each other.
 */
#include "app/Options.hpp"

#include <gtest/gtest.h>

namespace {

TEST(OptionsTest, AcceptsThePlayOptions)
{
    auto r = app::ParseOptions({"--headless", "--frames", "30", "--data", "/tmp/d", "--size", "1920x1080"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(r.options->frames, 30);
    EXPECT_EQ(r.options->dataDir, "/tmp/d");
    EXPECT_EQ(r.options->width, 1920);
    EXPECT_EQ(r.options->height, 1080);
}

TEST(OptionsTest, VersionIsAModeOfItsOwn)
{
    auto r = app::ParseOptions({"--version", "--data", "/tmp/d"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->mode, app::Options::Mode::Version);
    EXPECT_EQ(r.options->dataDir, "/tmp/d");
}

TEST(OptionsTest, RejectsBadInputWithAMessage)
{
    const std::vector<std::vector<std::string>> bad = {
        {"--frobnicate"}, {"--frames"}, {"--frames", "ten"}, {"--frames", "-1"},
        {"--data"},       {"--size", "big"}, {"--size", "10x10"}, {"--screenshot"},
        {"--window"}, // a window is the default; the option is for scripts
    };
    // The trace shows just the first word, so the three --frames cases share a label: a missing
    // value, a word and a negative number.
    for (const auto& args : bad) {
        SCOPED_TRACE(args[0]);
        auto r = app::ParseOptions(args);
        EXPECT_FALSE(r.options);
        EXPECT_FALSE(r.error.empty());
    }
}

TEST(OptionsTest, AScriptRunsHeadlessUnlessAWindowIsAskedFor)
{
    // Both orders must give the same answer, so headless cannot be settled at the moment --script
    // is read; a later --window still has to win.
    for (const auto& args : {std::vector<std::string>{"--script", "s.txt", "--window"},
                             std::vector<std::string>{"--window", "--script", "s.txt"}}) {
        auto r = app::ParseOptions(args);
        ASSERT_TRUE(r.options) << r.error;
        EXPECT_TRUE(r.options->window);
        EXPECT_FALSE(r.options->headless);
        EXPECT_EQ(r.options->script, "s.txt");
    }
    auto r = app::ParseOptions({"--script", "s.txt"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_FALSE(r.options->window);
    EXPECT_TRUE(r.options->headless);
}

TEST(OptionsTest, CommandsKeepTheirWordsAndTakeData)
{
    auto r = app::ParseOptions({"prefs", "get", "--data", "/tmp/d", "lang"});
    ASSERT_TRUE(r.options);
    EXPECT_EQ(r.options->mode, app::Options::Mode::Command);
    // The --data pair sits between the command's words and is taken out, leaving prefs, get, lang
    // in their order.
    EXPECT_EQ(r.options->command, (std::vector<std::string>{"prefs", "get", "lang"}));
    EXPECT_EQ(r.options->dataDir, "/tmp/d");
}

} // namespace
