#pragma once

#include "screens/settings/FileChooser.hpp"

#include <atomic>
#include <string>
#include <thread>

namespace engine {
class HostRegistry;
}

namespace app {

/// The desktop portal's file chooser (org.freedesktop.portal.FileChooser: SaveFile, OpenFile)
/// over the session bus. The portal answers a call with a request object at once and the
/// player's choice later, as that request's Response signal; the wait runs on a thread of its
/// own with its own connection, and the answer reaches the game through `answers` on the main
/// loop, so no frame waits for the player. No bus, no portal or no answer to the call within
/// `callTimeoutMs`: Unavailable, and the caller uses its fixed file.
class PortalFileChooser final : public game::FileChooser
{
public:
    explicit PortalFileChooser(engine::HostRegistry& answers, int callTimeoutMs = 3000);
    ~PortalFileChooser() override;
    PortalFileChooser(const PortalFileChooser&) = delete;
    PortalFileChooser& operator=(const PortalFileChooser&) = delete;

    void SaveFile(const std::string& title, const std::string& name, Handler done) override;
    void OpenFile(const std::string& title, Handler done) override;

    /// The local path of a "file://" URI (percent escapes decoded); empty for any other URI.
    [[nodiscard]] static std::string PathOfUri(const std::string& uri);

private:
    void Ask(bool save, std::string title, std::string name, Handler done);
    Answer Run(bool save, const std::string& title, const std::string& name, const std::string& token);

    engine::HostRegistry& answers_;
    int callTimeoutMs_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> busy_{false};
    std::thread worker_;
    int asked_ = 0;
};

} // namespace app
