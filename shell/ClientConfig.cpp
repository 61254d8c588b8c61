/*
 * Holds the game's settings in two groups: base values read once from an encrypted text resource,
 * and switches looked up in three JSON layers. Load decrypts the resource and passes it to Set for
 * the base values. Later the Update...Config methods merge new data into one layer, recompute the
 * typed fields through Update and then notify OnChange. A lookup asks the third layer first, then
 * the server's, then the native one, whatever order the data arrived in.
 */
#include "shell/ClientConfig.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "framework/json/JArray.hpp"
#include "framework/json/JObject.hpp"
#include "framework/resources/UResources.hpp"
#include "framework/security/DESUtil.hpp"

#include <cctype>
#include <utility>

namespace game {

#ifdef SUDOKU_DEV_QUICK_FINISH
const bool ClientConfig::QuickFinishBuild = true;
#else
// With this value Update sets quickFinishGame back to false on each run, even if other code had
// turned it on.
const bool ClientConfig::QuickFinishBuild = false;
#endif

namespace {

// The text of the resource, or none when it is missing or not a text.
std::optional<std::string> LoadText(std::string_view name)
{
    // The cast yields null both for a null asset and for one of another type, so a single test
    // covers both cases.
    auto asset = std::dynamic_pointer_cast<engine::TextAsset>(fw::UResources::Load(std::string(name), engine::AssetType::Text));
    if (!asset) {
        return std::nullopt;
    }
    return asset->text();
}

} // namespace

// The layers start as empty objects rather than null, because lookups and merges dereference them
// without a test.
ClientConfig::ClientConfig()
    : NativeConfig(fw::JObject::New()), ServerConfig(fw::JObject::New()), ThirdConfig(fw::JObject::New())
{
}

ClientConfig::~ClientConfig() = default;

std::unique_ptr<ClientConfig> ClientConfig::Load()
{
    auto config = std::make_unique<ClientConfig>();
    fw::JObjectPtr data;
    if (auto text = LoadText(ResourceName)) {
        data = Decode(*text);
    } else {
        engine::Log::Warning("ClientConfig: resource \"ClientConfig\" not found; base values stay empty");
        data = fw::JObject::New();
    }
    config->Set(data);
    return config;
}

// A text that fails to decrypt is logged and gives an empty object, so start-up goes on with the
// fallback values in Set instead of stopping on an exception.
fw::JObjectPtr ClientConfig::Decode(std::string_view encryptedText)
{
    // Editors add a final line break; the cipher text itself never holds white space.
    while (!encryptedText.empty() && std::isspace(static_cast<unsigned char>(encryptedText.back()))) {
        encryptedText.remove_suffix(1);
    }
    std::string plain;
    try {
        plain = fw::DESUtil::DefaultDecrypt(encryptedText);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("ClientConfig: cannot decrypt the configuration file: ") + error.what());
        return fw::JObject::New();
    }
    return fw::JObject::OptParse(plain);
}

void ClientConfig::Set(const fw::JObjectPtr& data)
{
    const fw::JObject& d = data ? *data : *fw::JObject::New();
    // These base values bypass the layers: Update does not write them, and operator[] does not
    // find them unless a layer carries the same key. A missing key gives the fallback passed here.
    Version = d.Item("Version")->OptString("");
    VersionCode = d.Item("VersionCode")->OptInt(0);
    TVMode = d.Item("TVMode")->OptBool(false);
    Log = d.Item("Log")->OptBool(false);
    ShowFPS = d.Item("ShowFPS")->OptBool(false);
    KelGameAppID = d.Item("KelGameAppID")->OptString("");
}

// The first valid value wins. If the native layer says "A" for share_url and the server layer "B",
// the result is "B", and a later native change to "C" does not alter that.
fw::JTokenPtr ClientConfig::operator[](std::string_view name) const
{
    if (auto value = ThirdConfig->Item(name); value && value->IsValid()) {
        return value;
    }
    if (auto value = ServerConfig->Item(name); value && value->IsValid()) {
        return value;
    }
    return NativeConfig->Item(name);
}

void ClientConfig::Update()
{
    // Each field is its own fallback, so a key that no layer holds leaves the present value, be it
    // the default or one from an earlier update.
    auto boolean = [this](bool& field, std::string_view key) { field = (*this)[key]->OptBool(field); };
    auto text = [this](std::string& field, std::string_view key) { field = (*this)[key]->OptString(field); };

    boolean(SupportFeedback, "SupportFeedback");
    boolean(SupportUserCenter, "SupportUserCenter");
    boolean(SupportQRCode, "SupportQRCode");
    boolean(SupportShare, "SupportShare");
    boolean(SupportLeaderboard, "SupportLeaderboard");
    boolean(SupportSNS, "SupportSNS");
    boolean(SupportMoreGame, "SupportMoreGame");
    boolean(SupportScan, "SupportScan");
    // When a provider is set, both addresses come from it on each update and not from the layers;
    // without one they keep their values.
    if (Addresses) {
        BackendAddresses addresses = Addresses();
        CheckUpdateURL = std::move(addresses.checkUpdate);
        FeedbackURL = std::move(addresses.feedback);
    }
    text(ShareURL, "share_url");
    text(TypeName, "TypeName");
    boolean(CanAutoLogin, "CanAutoLogin");
    boolean(SupportQuit, "SupportQuit");
    boolean(SupportReview, "SupportReview");
    boolean(UseTavo, "UseTavo");
    text(TavoAppID, "TavoAppID");
    boolean(IsRurozezo, "IsRurozezo");
    boolean(IsConnectSNS, "IsConnectSNS");
    // Unlike its neighbours, this field passes no fallback, so it is replaced on each update by
    // whatever the lookup yields.
    AdHideTime = (*this)["AdHideTime"]->GetArray();
    canShowInterAfterGame = (*this)["canShowInterAfterGame"]->OptInt(canShowInterAfterGame);
    firstEnterGameInterProbability =
        (*this)["firstEnterGameInterProbability"]->OptFloat(firstEnterGameInterProbability);
    secondEnterGameInterProbability =
        (*this)["secondEnterGameInterProbability"]->OptFloat(secondEnterGameInterProbability);
    // A test aid that lets the player win at once: a build setting, never a configuration layer,
    // where a server answer could switch it on for every player.
    quickFinishGame = QuickFinishBuild;
    boolean(is_open_main_package_age, "is_open_main_package_age");
}

// Fields are recomputed before OnChange runs, so its receiver sees the new values. A null config
// changes no layer and no field, yet OnChange is still called.
void ClientConfig::MergeLayer(fw::JObjectPtr& layer, const fw::JObjectPtr& config)
{
    if (config) {
        layer->Merge(*config);
        Update();
    }
    if (OnChange) {
        OnChange();
    }
}

void ClientConfig::UpdateNativeConfig(const fw::JObjectPtr& config)
{
    MergeLayer(NativeConfig, config);
}

void ClientConfig::UpdateServerConfig(const fw::JObjectPtr& config)
{
    MergeLayer(ServerConfig, config);
}

void ClientConfig::UpdateThirdConfig(const fw::JObjectPtr& config)
{
    MergeLayer(ThirdConfig, config);
}

// Writes four of the base values under the keys that Set reads; the version fields and the layers
// are left out.
fw::JObjectPtr ClientConfig::ToJson() const
{
    auto json = fw::JObject::New();
    json->Set("TVMode", TVMode);
    json->Set("Log", Log);
    json->Set("ShowFPS", ShowFPS);
    json->Set("KelGameAppID", KelGameAppID);
    return json;
}

} // namespace game
