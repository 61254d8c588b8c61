#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace game {

/// The desktop's own file chooser, which the settings' export and import ask for a file.
/// The desktop build provides one in the runtime's slot; where none is provided, or it says
/// it cannot offer a choice, the fixed file in the data folder is used instead.
class FileChooser
{
public:
    enum class Outcome
    {
        Chosen,      // `file` is the player's choice
        Cancelled,   // the player closed the chooser: nothing is to happen
        Unavailable, // no chooser answered: the caller falls back to its fixed file
    };
    struct Answer
    {
        Outcome outcome = Outcome::Unavailable;
        std::filesystem::path file;
    };
    using Handler = std::function<void(const Answer&)>;

    virtual ~FileChooser() = default;

    /// Asks where to save, suggesting `name`; `done` runs once, on the main loop, never
    /// before this returns.
    virtual void SaveFile(const std::string& title, const std::string& name, Handler done) = 0;
    /// Asks for a file to open; `done` as for SaveFile.
    virtual void OpenFile(const std::string& title, Handler done) = 0;

    /// The current runtime's chooser, or null when none is provided.
    [[nodiscard]] static FileChooser* Current();
};

} // namespace game
