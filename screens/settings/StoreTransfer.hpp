#pragma once

#include "framework/security/StoreArchive.hpp"

#include <cstdint>
#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class Prefs;
}

namespace game {

/// Export and import of the player's progress: the whole preferences store as one archive
/// file (settings, statistics, history, saved games, daily marks), and back.
///
/// Secrets and the installation's own identity (the account password, the device id) never
/// leave the store; an import keeps the ones the folder already has. An import replaces the
/// store file in one rename after moving the old one aside as "prefs.db.backup-<unix time>",
/// so a failure at any step leaves the old store in place.
class StoreTransfer
{
public:
    /// The fixed file used where no file chooser is offered (inside the data folder).
    static constexpr const char* DefaultFileName = "sudoku-export.json";

    /// Keys the archive names in words (the digests of the others stay as they are).
    [[nodiscard]] static std::vector<std::string> KnownKeys();
    /// Keys that are never exported.
    [[nodiscard]] static std::vector<std::string> PrivateKeys();

    /// What an archive would bring in, checked.
    struct Plan
    {
        std::vector<fw::StoreEntry> incoming;
        std::vector<fw::StoreEntry> current;
        std::int64_t exported = 0;
    };

    /// The archive of `store`; `skipped` gets the number of entries that could not be read.
    [[nodiscard]] static std::string ArchiveOf(const engine::Prefs& store, std::int64_t now, int* skipped = nullptr);
    /// Writes the archive to `file` through a temporary file and a rename; false with `error`.
    static bool WriteArchive(const std::filesystem::path& file, const std::string& text, std::string& error);
    /// Reads and checks `file` against `store`; throws fw::ArchiveError.
    [[nodiscard]] static Plan Prepare(const engine::Prefs& store, const std::filesystem::path& file);
    /// Lines saying what an import of `plan` replaces, per kind of entry.
    [[nodiscard]] static std::vector<std::string> Describe(const Plan& plan);
    /// Replaces the store file `storeFile` (which nobody may hold open) with `plan`'s entries,
    /// keeping the private entries it holds. Returns the backup's path; throws fw::ArchiveError.
    static std::filesystem::path Apply(const std::filesystem::path& storeFile, const Plan& plan, std::int64_t now);

    /// "2026-12-25 04:30 UTC".
    [[nodiscard]] static std::string UtcText(std::int64_t unix);

    /// `sudoku export FILE`: 0 done, 1 failure (message on `err`).
    static int ExportCommand(const std::filesystem::path& folder, const std::filesystem::path& file,
                             std::ostream& out, std::ostream& err);
    /// `sudoku import FILE [--yes]`: asks on `in` unless `yes`; refuses without a terminal.
    static int ImportCommand(const std::filesystem::path& folder, const std::filesystem::path& file, bool yes,
                             bool interactive, std::istream& in, std::ostream& out, std::ostream& err);
};

} // namespace game
