/*
 * Runs the encrypt and decrypt verbs of ConfigCommand on files written under the fixture's root
 * and checks the exit code and both streams. Encrypted output has to load through
 * ClientConfig::Load and decrypt back to readable JSON. Refused input has to leave the output
 * stream empty and put a message on the error stream.
 */
#include "shell/ConfigCommand.hpp"

#include "shell/ClientConfig.hpp"
#include "tests/support/GameFixture.hpp"

#include <sstream>

namespace game {
namespace {

class ConfigCommandTest : public tests::GameFixture
{
protected:
    std::string Write(const std::string& name, const std::string& text)
    {
        const auto path = root / name;
        // The stream is a temporary, so the file is flushed and closed before the path is returned
        // and the command can read it.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
};

TEST_F(ConfigCommandTest, EncryptedTextLoadsBack)
{
    const auto file = Write("plain.json", R"({"Version": "3.0", "VersionCode": 30000, "KelGameAppID": "中文"})");
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(ConfigCommand({"encrypt", file}, out, err), 0) << err.str();
    // The output goes in unchanged as the resource that Load reads, so the command and the loader
    // must agree on the format.
    WriteResource("ClientConfig.txt", out.str());
    auto config = ClientConfig::Load();
    EXPECT_EQ(config->VersionCode, 30000);
    EXPECT_EQ(config->KelGameAppID, "中文");

    const auto encrypted = Write("encrypted.txt", out.str());
    std::ostringstream plain;
    ASSERT_EQ(ConfigCommand({"decrypt", encrypted}, plain, err), 0) << err.str();
    EXPECT_NE(plain.str().find("\"VersionCode\": 30000"), std::string::npos);
}

TEST_F(ConfigCommandTest, RefusesWhatWouldNotLoad)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> args;
        int code;
    };
    // Code 2 stands for a wrong call, with no verb or an unknown one. Code 1 stands for a file
    // that is missing or whose content cannot be used.
    const Case cases[] = {
        {"no arguments", {}, 2},
        {"unknown verb", {"shred", "x"}, 2},
        {"missing file", {"encrypt", (root / "none.json").string()}, 1},
        {"not json", {"encrypt", Write("bad.json", "{\"a\": ")}, 1},
        {"not an object", {"encrypt", Write("array.json", "[1]")}, 1},
        {"not encrypted", {"decrypt", Write("plain.txt", "hello")}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(ConfigCommand(c.args, out, err), c.code);
        EXPECT_TRUE(out.str().empty());
        EXPECT_FALSE(err.str().empty());
    }
}

} // namespace
} // namespace game
