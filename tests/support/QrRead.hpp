#pragma once

// Reads the QR codes in a picture file back with zbarimg (zbar-tools), for tests that check a
// code on screen says what it should.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace tests {

[[nodiscard]] inline bool HasZbar() { return std::system("command -v zbarimg >/dev/null 2>&1") == 0; }

/// The text of the codes found (one a line, trailing line breaks removed); empty when none.
[[nodiscard]] inline std::string ReadQrCodes(const std::filesystem::path& file)
{
    const std::string command = "zbarimg -q --raw -Sbinary '" + file.string() + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 256> buf{};
    while (pipe && fgets(buf.data(), buf.size(), pipe.get())) {
        out += buf.data();
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) {
        out.pop_back();
    }
    return out;
}

} // namespace tests
