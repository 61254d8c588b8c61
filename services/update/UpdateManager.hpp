#pragma once

#include "framework/json/fwd.hpp"
#include "services/update/IUpdateListener.hpp"
#include "services/update/PatchIndex.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class UpdateType
{
    NoUpdate = 0,
    MainPak = 1,
    Patch = 2,
};

/// The application and content-patch update manager, one per runtime (`Ins` reaches its slot).
///
/// Disabled (as the start-up runs it unless the build switches it on), every operation
/// returns at once without calling the listener. Enabled, it asks the update address whether
/// a new main package or patch version exists, downloads patches into the patch folder and
/// uses a patch only once its size and MD5 digest match the index.
class UpdateManager
{
public:
    /// The installed patch index, beside the patch folder in the data folder.
    static constexpr const char* LocalIndexFileName = "PatchIndex.json";

    /// A new main package: its version code, download page and notice.
    struct MainPakInfo
    {
        int Version = 0;
        std::string URL;
        std::string Info;
    };

    [[nodiscard]] static UpdateManager& Ins();

    /// Stores `enable`; when enabled also the version code and the installed patch index.
    void Init(int versionCode, bool enable);
    /// Disabled: returns at once and calls nothing. Enabled: posts {"P": version, patch version
    /// and `customData`'s members} to `url` (https, or http on this machine) and reports the
    /// answer through `listener`.
    void CheckUpdate(const std::string& url, const fw::JObjectPtr& customData, IUpdateListener* listener);
    /// Opens the held main package's download page in the browser.
    void GoToMainUpdate();
    /// Downloads, one after another, the patches the new index adds or changes (every patch
    /// when no update type says Patch), checks each against its size and digest, and only when
    /// all arrived moves them into the patch folder and installs the new index.
    void GotoPatchUpdate();
    /// The listener forgets `listener` (called when it is destroyed).
    void ForgetListener(const IUpdateListener* listener);

    [[nodiscard]] bool IsEnable() const { return isEnable; }
    [[nodiscard]] int VersionCode() const { return versionCode; }
    /// The installed patch version; -1 without a local patch index.
    [[nodiscard]] int PatchVersionCode() const { return _patchIndexLocal ? _patchIndexLocal->PatchVersion : -1; }
    [[nodiscard]] UpdateType LastUpdateType() const { return _updateType; }
    [[nodiscard]] const std::optional<PatchIndex>& LocalIndex() const { return _patchIndexLocal; }
    /// The last check's main package, when it found one.
    [[nodiscard]] const std::optional<MainPakInfo>& MainPackage() const { return _mainPakIndexFromServer; }
    /// How many checks reached an enabled manager (for tests: a disabled one counts none).
    [[nodiscard]] int ChecksStarted() const { return checksStarted; }

    [[nodiscard]] static std::filesystem::path LocalIndexPath();
    /// Whether the installed patch files match `index` in size and digest.
    [[nodiscard]] static bool Verify(const PatchIndex& index);

    /// Back to a fresh process's state (answers still on their way are dropped); for tests.
    void Reset();

    // Fields of the plug-in framework's manager.
    bool isEnable = false;
    int versionCode = 0;
    std::string CheckUpdateUrl;
    fw::JObjectPtr CustomData;
    IUpdateListener* Listener = nullptr;

private:
    void OnCheckAnswer(const std::string& body);
    void DownloadNext(std::vector<PatchEntry> queue, std::size_t done, std::size_t total, PatchIndex target);
    /// Moves the arrived files into the patch folder, removes the files the new version drops and
    /// writes the new index.
    bool Install(const std::vector<PatchEntry>& arrived, const PatchIndex& target, std::string& error);
    void Error(const std::string& error);

    std::optional<PatchIndex> _patchIndexLocal;
    std::optional<PatchIndex> _patchIndexNew;
    std::optional<MainPakInfo> _mainPakIndexFromServer;
    UpdateType _updateType = UpdateType::NoUpdate;
    int checksStarted = 0;
    // Answers of an earlier generation (before a Reset) are dropped.
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};

} // namespace game
