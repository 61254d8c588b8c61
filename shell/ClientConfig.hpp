#pragma once

#include "framework/json/IToJson.hpp"
#include "framework/json/fwd.hpp"
#include "shell/IBuildConfig.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The client's switches, identifiers and tuning values: a few base values from the encrypted
/// "ClientConfig" resource, the rest from three JSON layers filled at run time (native: the
/// host's initialisation answer; server: the analytics back-end, fed by the analytics side;
/// third: later host pushes), the higher layer winning. Typed fields are recomputed after every
/// layer change.
class ClientConfig : public IBuildConfig, public fw::IToJson
{
public:
    /// Name of the encrypted text resource.
    static constexpr std::string_view ResourceName = "ClientConfig";

    ClientConfig();
    ~ClientConfig() override;
    ClientConfig(const ClientConfig&) = delete; // the analytics side holds on to it
    ClientConfig& operator=(const ClientConfig&) = delete;

    /// Reads and decrypts the resource "ClientConfig" (missing or damaged: base values empty).
    [[nodiscard]] static std::unique_ptr<ClientConfig> Load();
    /// Decrypts the text of the configuration file and parses it leniently (empty object on failure).
    [[nodiscard]] static fw::JObjectPtr Decode(std::string_view encryptedText);

    // [SECTION] Base values from the file
    std::optional<std::string> Version;
    int VersionCode = 0;
    bool TVMode = false;
    bool Log = false;
    bool ShowFPS = false;
    std::string KelGameAppID;

    // [SECTION] Layered values
    bool SupportFeedback = true;
    bool SupportUserCenter = true;
    bool SupportQRCode = false;
    bool SupportShare = true;
    /// From the host's init answer: its share copies the text to the clipboard ("Share":
    /// "clipboard"), and its rewarded advert is a short break, not a video ("Reward": "break").
    bool ShareCopies = false;
    bool RewardIsBreak = false;
    bool SupportLeaderboard = false;
    bool SupportSNS = false;
    bool SupportMoreGame = false;
    bool SupportScan = false;
    std::optional<std::string> CheckUpdateURL;
    std::optional<std::string> FeedbackURL;
    std::string ShareURL;
    std::string TypeName = "test";
    bool CanAutoLogin = false;
    bool SupportQuit = false;
    bool SupportReview = false;
    bool UseTavo = false;
    std::string TavoAppID;
    bool IsRurozezo = false;
    bool IsConnectSNS = false;
    fw::JArrayPtr AdHideTime;
    int canShowInterAfterGame = 3;
    float firstEnterGameInterProbability = 0;
    float secondEnterGameInterProbability = 1;
    /// Whether this is a development build with the quick-finish test aid (SUDOKU_DEV_QUICK_FINISH).
    static const bool QuickFinishBuild;
    /// The quick-finish test aid: `QuickFinishBuild`, never read from the layers.
    bool quickFinishGame = QuickFinishBuild;
    bool is_open_main_package_age = true;

    /// Raised after every layer update.
    std::function<void()> OnChange;
    /// The back-end's own addresses (update check, feedback page), set by the analytics side;
    /// every update takes `CheckUpdateURL` and `FeedbackURL` from it, whatever the layers say.
    struct BackendAddresses
    {
        std::string checkUpdate;
        std::string feedback;
    };
    std::function<BackendAddresses()> Addresses;

    fw::JObjectPtr NativeConfig;
    fw::JObjectPtr ServerConfig;
    fw::JObjectPtr ThirdConfig;

    /// Takes the base values from the decoded file.
    void Set(const fw::JObjectPtr& data) override;
    /// The layered lookup: third, else server, else native (a JNone when absent everywhere).
    [[nodiscard]] fw::JTokenPtr operator[](std::string_view name) const;
    /// Recomputes the layered fields.
    void Update();
    void UpdateNativeConfig(const fw::JObjectPtr& config);
    void UpdateServerConfig(const fw::JObjectPtr& config);
    void UpdateThirdConfig(const fw::JObjectPtr& config);

    /// "TVMode", "Log", "ShowFPS" and "KelGameAppID".
    [[nodiscard]] fw::JObjectPtr ToJson() const override;

private:
    void MergeLayer(fw::JObjectPtr& layer, const fw::JObjectPtr& config);
};

} // namespace game
