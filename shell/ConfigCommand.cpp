/*
 * Converts a configuration file between plain JSON and its encrypted text, for use from the
 * command line. The whole file is read up front, then either checked and encrypted or trimmed and
 * decrypted. Only the result goes to `out`, while usage and errors go to `err`, so the output can
 * be redirected straight into a file.
 */
#include "shell/ConfigCommand.hpp"

#include "engine/core/SmallFile.hpp"
#include "framework/json/JObject.hpp"
#include "framework/security/DESUtil.hpp"

#include <cstddef>

namespace game {
namespace {

// The configuration is a few kilobytes; a folder, a device or a huge file is a wrong path.
constexpr std::size_t MaxFileBytes = 4 << 20;

void Usage(std::ostream& err)
{
    err << "usage: sudoku config encrypt FILE   (prints the encrypted text of a JSON file)\n"
           "       sudoku config decrypt FILE   (prints the JSON text of an encrypted file)\n";
}

} // namespace

int ConfigCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // Exactly two words are needed, so `args[1]` is read only after this test has passed.
    if (args.size() != 2 || (args[0] != "encrypt" && args[0] != "decrypt")) {
        Usage(err);
        return 2;
    }
    const std::string& path = args[1];
    const auto read = engine::ReadSmallFile(path, MaxFileBytes);
    const auto& text = read.bytes;
    if (!text) {
        err << "sudoku config " << args[0] << ": cannot read " << path << ": " << read.error << "\n";
        return 1;
    }
    try {
        if (args[0] == "encrypt") {
            // A configuration that would load as nothing is refused before it can ship.
            fw::JObjectPtr parsed;
            try {
                parsed = fw::JObject::Parse(*text);
            } catch (const std::exception& error) {
                err << "sudoku config encrypt: " << path << " is not valid JSON: " << error.what() << "\n";
                return 1;
            }
            // Parse can also return null without throwing, so that case needs its own refusal.
            if (!parsed) {
                err << "sudoku config encrypt: " << path << " does not hold a JSON object\n";
                return 1;
            }
            // The text is encrypted as read; the parsed object serves only as a check, so layout
            // and key order survive a round trip.
            out << fw::DESUtil::DefaultEncrypt(*text) << "\n";
        } else {
            std::string encrypted = *text;
            // Encrypting ends its output with a newline that is not part of the cipher text, and
            // editors may add more: "abc\r\n" is cut back to "abc" before decryption.
            while (!encrypted.empty() && (encrypted.back() == '\n' || encrypted.back() == '\r' || encrypted.back() == ' ')) {
                encrypted.pop_back();
            }
            out << fw::DESUtil::DefaultDecrypt(encrypted) << "\n";
        }
    } catch (const std::exception& error) {
        err << "sudoku config " << args[0] << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace game
