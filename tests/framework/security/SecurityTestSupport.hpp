/*
 * Gives the security tests their shared ground: temporary folders, whole-file reading and writing,
 * byte and text conversion, shell commands and a fixture with a ready store. The fixture builds
 * its resources and data folders inside a temporary one, copies the committed key records there,
 * points the application at both and then opens the store. Tests may therefore change or delete
 * records without touching the committed files. The store is closed in TearDown, before the
 * fixture's destruction removes the folder.
 */
#pragma once

#include "engine/core/Application.hpp"
#include "engine/prefs/Prefs.hpp"
#include "framework/json/JObject.hpp"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdlib.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fw::test {

namespace fs = std::filesystem;

/// A fresh folder under /tmp, removed with the object.
struct TempDir
{
    TempDir()
    {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/security-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr) {
            ADD_FAILURE() << "mkdtemp failed";
            return;
        }
        path = made;
    }
    ~TempDir()
    {
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete; // owns the folder
    TempDir& operator=(const TempDir&) = delete;

    fs::path path;
};

// A file that cannot be opened reads as an empty string, because the stream iterators are at their
// end from the start.
inline std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any earlier content. The parent folder must already exist, as a stream does not create
// folders.
inline void WriteFile(const fs::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string Hex(std::string_view bytes)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    // The unsigned type keeps the shift result within 0 to 15. Byte 0xEF gives indexes 14 and 15,
    // hence "ef".
    for (unsigned char c : bytes) {
        text.push_back(Digits[c >> 4]);
        text.push_back(Digits[c & 0x0F]);
    }
    return text;
}

inline std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

inline std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

/// Runs a shell command and returns its standard output; `status` gets its exit code.
inline std::string RunCommand(const std::string& command, int& status)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return output;
    }
    char buffer[4096];
    std::size_t got = 0;
    // Appending by count keeps zero bytes in the output, which appending as a C string would cut
    // off.
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        output.append(buffer, got);
    }
    const int raw = pclose(pipe);
    // pclose returns a wait status, not the exit code itself. A command ended by a signal has no
    // exit code and yields -1, the same as a pipe that could not be opened.
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}

/// Output of a command that must succeed.
inline std::string MustRun(const std::string& command)
{
    int status = 0;
    auto output = RunCommand(command, status);
    EXPECT_EQ(status, 0) << command;
    return output;
}

/// Without the line break a command may or may not end its output with.
inline std::string Chomp(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

// The shell itself exits with a nonzero code when it cannot find the command, so absence shows up
// as false.
inline bool HaveOpenSslCommand()
{
    int status = 0;
    RunCommand("openssl version >/dev/null 2>&1", status);
    return status == 0;
}

struct KeyText
{
    std::string key;
    std::string iv;
};

/// A committed key record, read here independently of the code under test.
inline KeyText CommittedRecord(const std::string& name)
{
    const auto record = JObject::Parse(ReadFile(fs::path(SUDOKU_RESOURCES_DIR) / (name + ".json")));
    if (!record) {
        ADD_FAILURE() << name << " is not a JSON object";
        return {};
    }
    return {record->Item("key")->AsString(), record->Item("iv")->AsString()};
}

// The values are pasted in unescaped, so they must not contain quotes or backslashes if the result
// is to be valid JSON.
inline std::string RecordJson(std::string_view key, std::string_view iv)
{
    return "{\"key\": \"" + std::string(key) + "\", \"iv\": \"" + std::string(iv) + "\"}";
}

/// A data folder with its own store and a resources folder holding given key records.
class StoreFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resources = temp.path / "resources";
        data = temp.path / "data";
        fs::create_directories(resources);
        UseCommittedKeys();
        engine::Application::Configure({.identifier = "security-test", .dataPath = data, .resourcesPath = resources});
        engine::Prefs::Open(data / engine::Prefs::FileName);
    }
    void TearDown() override { engine::Prefs::Close(); }

    // Overwriting lets a test call this again to restore records it has replaced or removed.
    void UseCommittedKeys()
    {
        for (const char* name : {"AESKey", "DESKey"}) {
            fs::copy_file(fs::path(SUDOKU_RESOURCES_DIR) / (std::string(name) + ".json"),
                resources / (std::string(name) + ".json"), fs::copy_options::overwrite_existing);
        }
    }
    void WriteRecord(const std::string& name, std::string_view json) { WriteFile(resources / (name + ".json"), json); }
    void RemoveRecord(const std::string& name) { fs::remove(resources / (name + ".json")); }

    // Built with the fixture, so the path is ready before SetUp runs.
    TempDir temp;
    fs::path resources;
    fs::path data;
};

} // namespace fw::test
