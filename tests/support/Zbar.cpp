#include "tests/support/Zbar.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace tests {

bool HasZbar() { return std::system("command -v zbarimg >/dev/null 2>&1") == 0; }

std::string ReadBarcode(const std::filesystem::path& file)
{
    // -Sbinary keeps the bytes as encoded (no guessing of a text encoding); its D-Bus warnings go to stderr.
    std::string command = "zbarimg -q --raw -Sbinary '" + file.string() + "' 2>/dev/null";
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
