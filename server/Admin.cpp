/*
 * Runs one maintenance command against the database in a data folder and reports through two
 * streams and an exit code. RunAdmin splits the arguments into plain words and options, opens the
 * store, joins the first two words into a command name and compares it with the known commands in
 * turn. Results go to `out`, mostly as tab-separated lines, and complaints go to `err`. The exit
 * code is 0 on success, 2 for a malformed command line and 1 when the request was understood but
 * could not be carried out.
 */
#include "server/Admin.hpp"

#include "common/patch/PatchRules.hpp"
#include "server/Http.hpp"
#include "server/Store.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace server {

namespace {

// Words keep their order, options are keyed without the dashes. Reading an option with operator[]
// yields an empty string when it was not given, so a missing option and an empty one are treated
// alike.
struct Parsed
{
    std::vector<std::string> words;
    std::map<std::string, std::string> options;
};

// Options may stand anywhere among the words: `adverts --type view add` gives the words "adverts",
// "add" and the option type = "view". When an option is repeated, the last value wins.
bool Parse(const std::vector<std::string>& args, Parsed& parsed, std::ostream& err)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) == 0) {
            if (i + 1 >= args.size()) {
                err << "option " << arg << " needs a value\n";
                return false;
            }
            // The value is taken as it stands, even if it begins with dashes; advancing `i` here
            // keeps it from being read again as a word or an option.
            parsed.options[arg.substr(2)] = args[++i];
        } else {
            parsed.words.push_back(arg);
        }
    }
    return true;
}

// Failure is told by `error`, not by the result, because an empty file also returns an empty
// string. On success `error` is left untouched, so it must be empty when passed in.
std::string ReadFile(const std::filesystem::path& file, std::size_t limit, std::string& error)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "not a regular file: " + file.string();
        return {};
    }
    // The size is checked before anything is read, so an oversized file is not loaded; one of
    // exactly `limit` bytes passes. If the size cannot be read, file_size returns the largest
    // possible value and the file is refused here too.
    if (std::filesystem::file_size(file, ec) > limit) {
        error = "larger than " + std::to_string(limit) + " bytes: " + file.string();
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Goes by the leading bytes, so a file's extension has no influence. An empty result means neither
// format; the result is stored with the advert and later sent as the picture's content type.
std::string ImageType(const std::string& bytes)
{
    if (bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0) {
        return "image/png";
    }
    if (bytes.rfind("\xff\xd8\xff", 0) == 0) {
        return "image/jpeg";
    }
    return {};
}

int Usage(std::ostream& err, const std::string& text)
{
    err << "sudoku-server: " << text << "\n";
    return 2;
}

// The options, the link and the picture are checked in turn, and the store is written only after
// all have passed. The new advert's id is printed so that it can be used in scripts.
int AddAdvert(Store& store, Parsed& p, std::ostream& out, std::ostream& err)
{
    std::string type = p.options["type"];
    std::string url = p.options["url"];
    if ((type != "install" && type != "view") || url.empty() || p.options["image"].empty()) {
        return Usage(err, "adverts add --type install|view --url URL --image FILE [--app APPID]");
    }
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        err << "the advert link must be an http(s) address\n";
        return 1;
    }
    std::string error;
    std::string image = ReadFile(p.options["image"], 4 * 1024 * 1024, error);
    if (!error.empty()) {
        err << error << "\n";
        return 1;
    }
    std::string imageType = ImageType(image);
    if (imageType.empty()) {
        err << "the picture is neither PNG nor JPEG: " << p.options["image"] << "\n";
        return 1;
    }
    // Type 1 is "install" and 2 is "view". An empty app id is allowed and makes the advert
    // eligible for every app.
    std::int64_t id = store.AddAdvert({0, type == "install" ? 1 : 2, url, p.options["app"], imageType, image});
    out << id << "\n";
    return 0;
}

// A patch file is a resource: pictures and sounds included, none is near this.
constexpr std::size_t MaxPatchFileBytes = 32 * 1024 * 1024;

// Accepts the text only if all of it is a number: "12" gives 12, while "12a" stops after two of
// three characters and gives -1. Empty and overflowing text makes stoll throw and gives -1 as
// well, which callers reject by asking for a positive value.
std::int64_t Number(const std::string& text)
{
    try {
        std::size_t used = 0;
        std::int64_t value = std::stoll(text, &used);
        return used == text.size() ? value : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

// All files are read and checked in memory first and handed to the store in a single call, so one
// bad file stops the command before anything is published.
int PublishPatch(Store& store, Parsed& p, std::ostream& out, std::ostream& err)
{
    const std::string usage =
        "patches publish --app APPID --version CODE --patch N [--notice TEXT] FILE...";
    const std::int64_t version = Number(p.options["version"]);
    const std::int64_t patchVersion = Number(p.options["patch"]);
    // The first two words are "patches" and "publish", so three words mean at least one file.
    if (p.options["app"].empty() || version <= 0 || patchVersion <= 0 || p.words.size() < 3) {
        return Usage(err, usage);
    }
    std::vector<PatchFile> files;
    for (std::size_t i = 2; i < p.words.size(); ++i) {
        const std::filesystem::path path = p.words[i];
        PatchFile file;
        file.name = path.filename().string();
        // The game writes each file under this name into its patch folder: a name that could
        // point anywhere else is refused here already, as the game refuses it too.
        if (!patch::IsSafeName(file.name)) {
            err << "not a plain patch file name (letters, digits and _ ! . -, not hidden): " << file.name << "\n";
            return 1;
        }
        // Folders have been cut off by now, so a/icon.png and b/icon.png clash here although their
        // paths differ.
        for (const PatchFile& other : files) {
            if (other.name == file.name) {
                err << "two files named " << file.name << "\n";
                return 1;
            }
        }
        std::string error;
        file.bytes = ReadFile(path, MaxPatchFileBytes, error);
        if (!error.empty()) {
            err << error << "\n";
            return 1;
        }
        file.appId = p.options["app"];
        file.versionCode = version;
        file.patchVersion = patchVersion;
        file.notice = p.options["notice"];
        // Digest and size are taken from the very bytes that get stored, so what the update check
        // lists agrees with what is downloaded.
        file.md5 = patch::Digest(file.bytes);
        file.size = static_cast<std::int64_t>(file.bytes.size());
        files.push_back(std::move(file));
    }
    if (!store.AddPatchVersion(files)) {
        err << "patch version " << patchVersion << " of " << p.options["app"] << " " << version
            << " is published already; publish the changed files as a new patch version\n";
        return 1;
    }
    for (const PatchFile& file : files) {
        out << file.name << '\t' << file.size << '\t' << file.md5 << "\n";
    }
    return 0;
}

} // namespace

// Looks at the first word only: "adverts foo" passes here and is turned down by RunAdmin. A new
// group of commands has to be added in both places.
bool IsAdminCommand(const std::string& word)
{
    return word == "adverts" || word == "events" || word == "accounts" || word == "releases" || word == "feedback" ||
        word == "config" || word == "patches";
}

int RunAdmin(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    Parsed p;
    if (!Parse(args, p, err)) {
        return 2;
    }
    if (p.options["data"].empty()) {
        return Usage(err, "admin commands need --data DIR");
    }
    std::filesystem::path file = std::filesystem::path(p.options["data"]) / "backend.db";
    std::error_code ec;
    // The error_code overload returns false instead of throwing, so a missing or unreadable folder
    // ends in a plain message.
    if (!std::filesystem::is_directory(p.options["data"], ec)) {
        err << "no data folder at " << p.options["data"] << "\n";
        return 1;
    }
    std::unique_ptr<Store> store = OpenSqliteStore(file.string());
    // A single word stays alone and no words give an empty command; both fall through to the
    // "unknown command" answer at the end.
    std::string command = p.words.size() >= 2 ? p.words[0] + " " + p.words[1] : (p.words.empty() ? "" : p.words[0]);
    if (command == "adverts add") {
        return AddAdvert(*store, p, out, err);
    }
    if (command == "adverts list") {
        for (const Advert& advert : store->ListAdverts(false)) {
            out << advert.id << '\t' << (advert.type == 1 ? "install" : "view") << '\t' << advert.url << '\t'
                << (advert.appId.empty() ? "*" : advert.appId) << "\n";
        }
        return 0;
    }
    if (command == "events count") {
        out << store->CountEvents() << "\n";
        return 0;
    }
    if (command == "accounts list") {
        for (const Account& account : store->ListAccounts()) {
            out << account.openId << '\t' << account.username << '\t' << (account.visitor ? "visitor" : "user") << '\t'
                << (account.identityPassed ? "identity-checked" : "unchecked") << "\n";
        }
        return 0;
    }
    if (command == "releases add") {
        std::int64_t version = 0;
        try {
            version = std::stoll(p.options["version"]);
        } catch (const std::exception&) {
            // A missing or non-numeric version becomes 0, which the check below refuses together
            // with the other missing options.
            version = 0;
        }
        if (p.options["app"].empty() || version <= 0 || p.options["url"].empty()) {
            return Usage(err, "releases add --app APPID --version CODE --url URL [--info TEXT]");
        }
        store->AddRelease({p.options["app"], version, p.options["url"], p.options["info"]});
        return 0;
    }
    if (command == "patches publish") {
        return PublishPatch(*store, p, out, err);
    }
    if (command == "patches list") {
        for (const PatchFile& published : store->ListPatches()) {
            out << published.appId << '\t' << published.versionCode << '\t' << published.patchVersion << '\t'
                << published.name << '\t' << published.size << '\t' << published.md5 << "\n";
        }
        return 0;
    }
    if (command == "feedback list") {
        for (const Feedback& item : store->ListFeedback("")) {
            out << item.id << '\t' << item.appId << '\t' << item.udid << '\t' << item.message << '\t' << item.reply
                << "\n";
        }
        return 0;
    }
    // The words are "feedback", "reply", ID and TEXT, so the text must arrive as one quoted
    // argument; any other count ends as an unknown command.
    if (command == "feedback reply" && p.words.size() == 4) {
        std::int64_t id = 0;
        try {
            id = std::stoll(p.words[2]);
        } catch (const std::exception&) {
            return Usage(err, "feedback reply ID TEXT");
        }
        if (!store->ReplyFeedback(id, p.words[3])) {
            err << "no feedback " << id << "\n";
            return 1;
        }
        return 0;
    }
    if (command == "config set-client" && p.words.size() == 3) {
        std::string error;
        std::string text = ReadFile(p.words[2], 256 * 1024, error);
        // Checked before storing because the analytics side replaces a setting that is not a JSON
        // object with an empty one, which would hide the mistake. The text itself is stored
        // unchanged.
        if (!error.empty() || !ParseObject(text)) {
            err << (error.empty() ? "not a JSON object: " + p.words[2] : error) << "\n";
            return 1;
        }
        store->SetSetting("client_config", text);
        return 0;
    }
    if (command == "config heartbeat" && p.words.size() == 3) {
        try {
            int seconds = std::stoi(p.words[2]);
            if (seconds < 0) {
                // Thrown so that a negative number gets the same usage answer as text that is no
                // number or does not fit an int.
                throw std::out_of_range("negative");
            }
            store->SetSetting("heartbeat", std::to_string(seconds));
            return 0;
        } catch (const std::exception&) {
            return Usage(err, "config heartbeat SECONDS (0 or more)");
        }
    }
    // Also reached by a known command given the wrong number of words, such as "config heartbeat"
    // without its seconds.
    return Usage(err, "unknown command: " + command);
}

} // namespace server
