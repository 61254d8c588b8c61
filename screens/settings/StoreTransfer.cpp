/*
 * Moves the player's progress between a preferences store and an archive file, for the settings
 * screen and for the export and import commands. Export collects the entries without the private
 * ones and writes them through a temporary file. Import has two halves: Prepare checks the file
 * and returns a plan without changing the store, and Apply builds a complete new store beside the
 * old one and swaps them by renaming. Nothing else may have the store open during Apply: the
 * screen closes it first, and the command holds the folder's lock.
 */
#include "screens/settings/StoreTransfer.hpp"

#include "common/Date.hpp"
#include "common/Defines.hpp"
#include "engine/core/InstanceLock.hpp"
#include "engine/prefs/Prefs.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "play/GameHistory.hpp"
#include "services/ads/AdController.hpp"
#include "services/login/LoginModule.hpp"

#include <ctime>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <system_error>

namespace game {
namespace {

namespace fs = std::filesystem;

// The days whose daily entries the archive names: the catalogue's years with room around them.
constexpr int kFirstDailyYear = 2020;
// Both end years are included: 2020 to 2040 is 21 years or 7671 days, and with two keys a day
// KnownKeys adds 15342 names.
constexpr int kLastDailyYear = 2040;

// The order must match kKindNames and Other must stay last, because Describe counts up to Other
// and uses the value as an index.
enum class Kind
{
    Settings,
    Statistics,
    History,
    SavedGames,
    DailyMarks,
    Other,
};

constexpr const char* kKindNames[] = {"settings", "statistics", "game history", "saved games", "daily marks", "other"};

// A text shorter than the prefix is compared whole and comes out unequal, so no length check is
// needed.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

Kind KindOf(const fw::StoreEntry& e)
{
    if (e.kind != fw::StoreEntry::Kind::Encrypted) {
        return Kind::Settings; // the plain store holds aids, volumes and the theme
    }
    // An encrypted entry may come without its plain key, and then nothing tells which group it
    // belongs to.
    if (!e.key) {
        return Kind::Other;
    }
    const std::string& key = *e.key;
    if (StartsWith(key, "Statis_")) {
        return Kind::Statistics;
    }
    if (key == GameHistory::StoreKey || key == GameHistory::StartedKey) {
        return Kind::History;
    }
    if (key == Defines::SavedRandomGameKey || StartsWith(key, Defines::SavedDailyGameKeyPrefix)) {
        return Kind::SavedGames;
    }
    if (StartsWith(key, Defines::SavedDailyGameFinishKeyPrefix)) {
        return Kind::DailyMarks;
    }
    // What is left has a known key that fits no group above, such as "lang".
    return Kind::Settings;
}

std::string Counted(const std::vector<fw::StoreEntry>& entries, Kind kind)
{
    int count = 0;
    std::size_t games = 0;
    for (const auto& e : entries) {
        if (KindOf(e) != kind) {
            continue;
        }
        ++count;
        // All games sit inside one entry, so they are counted by parsing it. With both history
        // keys present and 12 games played, the text reads "2 entries (12 games)"; a history that
        // cannot be parsed counts as 0 games.
        if (e.key && *e.key == GameHistory::StoreKey) {
            try {
                games = GameHistory::Parse(e.value).size();
            } catch (const std::exception&) {
            }
        }
    }
    std::string text = std::to_string(count) + (count == 1 ? " entry" : " entries");
    if (kind == Kind::History) {
        text += " (" + std::to_string(games) + (games == 1 ? " game)" : " games)");
    }
    return text;
}

} // namespace

std::string StoreTransfer::UtcText(std::int64_t unix)
{
    std::time_t t = static_cast<std::time_t>(unix);
    std::tm tm{};
    // Converts without the local time zone, so 0 gives "1970-01-01 00:00 UTC" on any machine.
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &tm);
    return text;
}

namespace {

// Adds to the whole name instead of replacing the extension: "a.db" with "-wal" becomes
// "a.db-wal".
fs::path WithSuffix(const fs::path& file, const std::string& suffix) { return fs::path(file.string() + suffix); }

void RemoveStoreFiles(const fs::path& file)
{
    std::error_code ec;
    // The empty suffix is the store itself; the other two are the log and shared-memory files
    // SQLite keeps beside a database. A file that is not there is no error.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(WithSuffix(file, suffix), ec);
    }
}

} // namespace

// The plain keys given to StoreArchive::Read, needed because encrypted entries are stored under
// the name PlayerPrefsAES::EntryName makes. An encrypted preference added elsewhere belongs in
// this list too.
std::vector<std::string> StoreTransfer::KnownKeys()
{
    std::vector<std::string> keys = {
        "HighlightDisplayArea", "ShowTime", "isFirstInDaily", "EnterGameNum", "CommentCancleNum", "AlreadyComment",
        "CompleteGameNum", "Win_Cups_Num", "Game_Win_Times", "Zero_Mistake_Win_Times", "Continuous_Win_Times",
        "Continuous_Win_Times_Cache", "Last_Win_Date", "LastMainUpdateTime", "lang",
        std::string(GameHistory::StoreKey), std::string(GameHistory::StartedKey),
        std::string(Defines::SavedRandomGameKey), AdController::LastEnterGameDateKey,
        std::string(LoginModule::TAVOPASS_USERNAME), "TavoPass_UserAgree",
    };
    for (const char* name : {"Easy", "Medium", "Hard", "Expert", "Daily"}) {
        keys.push_back(std::string("Statis_") + name);
    }
    // Goes day by day and ends on the first day of the year after the last, so leap days are
    // included.
    for (Date day{kFirstDailyYear, 1, 1}; day.year <= kLastDailyYear; day = day.AddDays(1)) {
        keys.push_back(Defines::GetSaveDayGameKeyForDate(day));
        keys.push_back(Defines::GetSaveDayGameFinishKeyForDate(day));
    }
    return keys;
}

// Three steps rely on this list: ArchiveOf leaves these keys out, Prepare refuses a file that
// holds one, and Apply carries the old store's values over. A new secret has to be added here to
// get all three.
std::vector<std::string> StoreTransfer::PrivateKeys()
{
    // The password and any token are secrets; the device id names this installation, and a
    // copy on a second machine would make two devices one.
    return {"TavoPass_Password", "TavoPass_Token", "Token", std::string(Defines::SettingUDID)};
}

std::string StoreTransfer::ArchiveOf(const engine::Prefs& store, std::int64_t now, int* skipped)
{
    auto snapshot = fw::StoreArchive::Read(store, KnownKeys(), PrivateKeys());
    // Unreadable entries are not in the text; a caller that wants to report them passes a pointer,
    // others may pass null.
    if (skipped) {
        *skipped = static_cast<int>(snapshot.unreadable.size());
    }
    return fw::StoreArchive::ToText(snapshot.entries, now);
}

bool StoreTransfer::WriteArchive(const fs::path& file, const std::string& text, std::string& error)
{
    // Written beside the target and renamed at the end, so a failed write leaves an earlier
    // archive at that path as it was.
    const fs::path temp = WithSuffix(file, ".part");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing first brings errors in buffered output, such as a full disk, to light before
        // the check, which also catches a file that could not be opened. The enclosing block
        // closes the stream before the rename.
        out.flush();
        if (!out) {
            error = "cannot write " + temp.string();
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    // The archive holds the player's data in the clear: only the player may read it.
    std::error_code ec;
    fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write, ec);
    fs::rename(temp, file, ec);
    if (ec) {
        error = "cannot write " + file.string() + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

StoreTransfer::Plan StoreTransfer::Prepare(const engine::Prefs& store, const fs::path& file)
{
    std::error_code ec;
    // A directory exists as well, so the test is for a regular file.
    if (!fs::is_regular_file(file, ec)) {
        throw fw::ArchiveError("there is no file " + file.string());
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open sets the fail state without the end-of-file flag, and the text would otherwise
    // just be empty.
    if (!in.good() && !in.eof()) {
        throw fw::ArchiveError("cannot read " + file.string());
    }
    Plan plan;
    plan.incoming = fw::StoreArchive::FromText(text, &plan.exported);
    const std::vector<std::string> privateKeys = PrivateKeys();
    std::set<std::string> privateNames;
    for (const auto& key : privateKeys) {
        // An entry can be stored under its plain key or under its encrypted name, so both are
        // refused.
        privateNames.insert(key);
        privateNames.insert(fw::PlayerPrefsAES::EntryName(key));
    }
    for (const auto& e : plan.incoming) {
        // Apply takes private values only from an existing old store. Without this check a file
        // could supply them for a folder that has none.
        if (privateNames.contains(e.name)) {
            throw fw::ArchiveError("the file holds a private entry (" + e.name + ") that no export writes");
        }
    }
    // Read only so that Describe can compare; Apply works from the incoming entries alone.
    plan.current = fw::StoreArchive::Read(store, KnownKeys(), privateKeys).entries;
    return plan;
}

std::vector<std::string> StoreTransfer::Describe(const Plan& plan)
{
    std::vector<std::string> lines;
    lines.push_back("The file was exported " + UtcText(plan.exported) + ".");
    for (int k = 0; k <= static_cast<int>(Kind::Other); ++k) {
        const Kind kind = static_cast<Kind>(k);
        // Gives lines such as "statistics: 5 entries now, replaced by 3 entries".
        lines.push_back(std::string(kKindNames[k]) + ": " + Counted(plan.current, kind) + " now, replaced by " +
                        Counted(plan.incoming, kind));
    }
    return lines;
}

fs::path StoreTransfer::Apply(const fs::path& storeFile, const Plan& plan, std::int64_t now)
{
    // Until the first rename below the old store is only read from, so a failure before that
    // leaves it in place.
    const fs::path temp = WithSuffix(storeFile, ".import");
    // Files left by an interrupted import would otherwise be opened here and their entries mixed
    // with the new ones.
    RemoveStoreFiles(temp);
    std::error_code ec;
    const bool hadStore = fs::exists(storeFile, ec);
    {
        // The block ends before the renames so that both stores are closed by then.
        engine::Prefs fresh(temp);
        if (fresh.File().empty()) {
            throw fw::ArchiveError("cannot make a new store beside " + storeFile.string());
        }
        fw::StoreArchive::Write(fresh, plan.incoming);
        if (hadStore) {
            // The folder's own secrets and identity stay as they were.
            engine::Prefs old(storeFile);
            for (const auto& key : PrivateKeys()) {
                // Either form of the name may be in use; the stored string is copied under the
                // same name, without being decrypted.
                for (const std::string& name : {key, fw::PlayerPrefsAES::EntryName(key)}) {
                    if (old.HasKey(name)) {
                        fresh.SetString(name, old.GetString(name));
                    }
                }
            }
        }
        if (!fresh.Flush()) {
            RemoveStoreFiles(temp);
            throw fw::ArchiveError("cannot write the new store beside " + storeFile.string());
        }
    }
    // The time keeps backups of separate imports apart, as in a name ending ".backup-1700000000".
    fs::path backup = WithSuffix(storeFile, ".backup-" + std::to_string(now));
    if (hadStore) {
        // Moved aside rather than overwritten: the old store must be out of the way under its own
        // name before the new one takes its place.
        fs::rename(storeFile, backup, ec);
        if (ec) {
            RemoveStoreFiles(temp);
            throw fw::ArchiveError("cannot keep the old store as " + backup.string() + ": " + ec.message());
        }
        // A cleanly closed store leaves no log behind; a stale one must not be read with the new file.
        fs::remove(WithSuffix(storeFile, "-wal"), ec);
        fs::remove(WithSuffix(storeFile, "-shm"), ec);
    } else {
        // An empty path tells the caller that there was no old store to keep.
        backup.clear();
    }
    fs::rename(temp, storeFile, ec);
    if (ec) {
        if (hadStore) {
            // The way back has its own error code, so the message below still gives the reason the
            // new store could not be put in place.
            std::error_code back;
            fs::rename(backup, storeFile, back);
        }
        RemoveStoreFiles(temp);
        throw fw::ArchiveError("cannot put the new store in place: " + ec.message());
    }
    return backup;
}

int StoreTransfer::ExportCommand(const fs::path& folder, const fs::path& file, std::ostream& out, std::ostream& err)
{
    const fs::path storeFile = folder / engine::Prefs::FileName;
    std::error_code ec;
    // Opening a store makes a missing file, which Apply relies on, so a wrong folder has to be
    // caught before that.
    if (!fs::exists(storeFile, ec)) {
        err << "export: no preferences store at " << storeFile.string() << '\n';
        return 1;
    }
    std::string text;
    int skipped = 0;
    try {
        engine::Prefs store(storeFile);
        if (store.File().empty()) {
            err << "export: cannot open the preferences store at " << storeFile.string() << '\n';
            return 1;
        }
        text = ArchiveOf(store, static_cast<std::int64_t>(std::time(nullptr)), &skipped);
    } catch (const std::exception& e) {
        err << "export: " << e.what() << '\n';
        return 1;
    }
    std::string error;
    if (!WriteArchive(file, text, error)) {
        err << "export: " << error << '\n';
        return 1;
    }
    // Entries left out are reported on the error stream, but the export still counts as done and
    // returns 0.
    if (skipped > 0) {
        err << "export: left out " << skipped << " entries that cannot be decrypted\n";
    }
    out << "Exported the progress in " << folder.string() << " to " << file.string()
        << " (the file holds your data unencrypted; keep it private)\n";
    return 0;
}

int StoreTransfer::ImportCommand(const fs::path& folder, const fs::path& file, bool yes, bool interactive,
                                 std::istream& in, std::ostream& out, std::ostream& err)
{
    std::error_code ec;
    // An import may go into a folder that does not exist yet; it is made first so that there is
    // something to lock.
    fs::create_directories(folder, ec);
    engine::InstanceLock::Refusal refusal;
    // Kept in a local until the function returns, so it covers the plan, the question and the
    // swap.
    auto lock = engine::InstanceLock::Acquire(folder, &refusal);
    if (!lock) {
        if (refusal.holder != 0) {
            err << "import: the game is running with " << folder.string() << " (process " << refusal.holder
                << "); close it first\n";
        } else {
            err << "import: the data folder " << folder.string() << " cannot be used: " << refusal.reason << '\n';
        }
        return 1;
    }
    const fs::path storeFile = folder / engine::Prefs::FileName;
    Plan plan;
    try {
        // Where there is no store yet, the plan is compared with an in-memory one, so a refused or
        // declined import leaves no new store file behind.
        engine::Prefs store(fs::exists(storeFile, ec) ? storeFile : fs::path(":memory:"));
        plan = Prepare(store, file);
    } catch (const fw::ArchiveError& e) {
        err << "import: refused, nothing changed: " << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        err << "import: refused, nothing changed: " << e.what() << '\n';
        return 1;
    }
    out << "Importing " << file.string() << " into " << folder.string() << ":\n";
    for (const auto& line : Describe(plan)) {
        out << "  " << line << '\n';
    }
    if (!yes) {
        // Without a terminal nobody can answer, so the import stops unless it was confirmed in
        // advance.
        if (!interactive) {
            err << "import: not confirmed, nothing changed (run it on a terminal, or add --yes)\n";
            return 1;
        }
        out << "Replace the progress in this folder with the file's? [y/N] " << std::flush;
        std::string answer;
        std::getline(in, answer);
        // Only these three answers go ahead; an empty line, the end of input or "YES" changes
        // nothing. Declining returns 1, so a script can tell that nothing was imported.
        if (answer != "y" && answer != "Y" && answer != "yes") {
            out << "Nothing changed.\n";
            return 1;
        }
    }
    try {
        const fs::path backup = Apply(storeFile, plan, static_cast<std::int64_t>(std::time(nullptr)));
        out << "Imported " << plan.incoming.size() << " entries.";
        if (!backup.empty()) {
            out << " The old store is kept as " << backup.string() << '.';
        }
        out << '\n';
    } catch (const std::exception& e) {
        err << "import: failed, the old store is unchanged: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace game
