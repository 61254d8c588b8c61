#include "startup/ModMenu.hpp"

#include "common/GameMainData.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "framework/json/JObject.hpp"
#include "framework/json/NumberText.hpp"
#include "framework/localization/Localization.hpp"
#include "framework/localization/LocalizedDict.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "services/login/LoginModule.hpp"
#include "services/native/NativeModule.hpp"
#include "services/update/UpdateManager.hpp"
#include "shell/Client.hpp"
#include "shell/HallEntry.hpp"
#include "shell/UpdatePrompts.hpp"
#include "startup/GameClient.hpp"

#include <algorithm>
#include <cctype>

namespace game {
namespace {

#ifdef SUDOKU_ENABLE_UPDATES
constexpr bool UpdatesEnabled = true;
#else
constexpr bool UpdatesEnabled = false;
#endif

constexpr std::int64_t UpdateCheckInterval = 10800; // three hours

std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::int64_t Now()
{
    return engine::Runtime::Current().WallClock().UnixSeconds();
}

} // namespace

namespace {
struct UpdateThrottle
{
    std::int64_t passUpdateTime = 0;
};
} // namespace

std::int64_t& ModMenu::passUpdateTime() { return engine::Runtime::Current().Get<UpdateThrottle>().passUpdateTime; }

std::optional<fw::LanguageEnum> ModMenu::ParseSavedLanguage(std::string_view text)
{
    const std::string wanted = Lower(text);
    for (fw::LanguageEnum language : fw::AllLanguages()) {
        if (Lower(fw::ToString(language)) == wanted) {
            return language;
        }
    }
    // A number names a language too, as the store of older versions may hold one.
    return fw::ParseLanguageEnum(text);
}

fw::LanguageEnum ModMenu::ChooseLanguage()
{
    fw::LanguageEnum lang = fw::LanguageEnum::unkonwn;
    try {
        if (auto saved = fw::PlayerPrefsAES::GetString("lang", std::nullopt)) {
            lang = ParseSavedLanguage(*saved).value_or(fw::LanguageEnum::unkonwn);
        }
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("ModMenu: saved language is unreadable: ") + error.what());
    }
    // Every language of the enumeration ships its text tables, so the device's language is
    // taken whenever it names one; anything else starts in English.
    if (lang == fw::LanguageEnum::unkonwn) {
        lang = fw::Localization::SystemLang();
    }
    if (lang == fw::LanguageEnum::unkonwn) {
        lang = fw::LanguageEnum::en;
    }
    return lang;
}

void ModMenu::Awake()
{
    // The stack takes its canvas and registers the instance.
    Cloneable::Awake();
    // The root stack answers the back key and Enter for whatever screen is up.
    ListenToKeys();
}

void ModMenu::Start()
{
    fw::Localization::Init(ChooseLanguage());
    fw::LocalizedDict::Load("TavoText");
    fw::LocalizedDict::Load("ScriptText");
    fw::LocalizedDict::Load("UITemplateText");

    GameClient& client = GameClient::Create();
    SetLoadingShown(true);
    // Updates stay off unless the build switches them on (SUDOKU_ENABLE_UPDATES).
    UpdateManager::Ins().Init(client.Config->VersionCode, UpdatesEnabled);
    engine::Handle<ModMenu> self(this);
    client.Init([self] {
        if (ModMenu* menu = self.Get()) {
            menu->OnClientInited();
        }
    });
}

void ModMenu::OnClientInited()
{
    GameMainData::BuildLevelNames();
    HallEntry::Show();
    CheckUpdateIfNeed();
    if (Client* client = Client::Ins(); client && client->Login) {
        // The answer of the automatic login changes nothing here: the only reaction the game
        // ever had (quitting on an empty answer) can never fire.
        client->Login->Login(true, [](const fw::JObjectPtr&) {});
    }
    SetLoadingShown(false);
}

void ModMenu::SetLoadingShown(bool shown)
{
    if (engine::GameObject* loading = goLoading.Get()) {
        loading->SetActive(shown);
    }
}

void ModMenu::CheckUpdateIfNeed()
{
    const std::int64_t now = Now();
    if (now - passUpdateTime() <= UpdateCheckInterval) {
        return;
    }
    Client* client = Client::Ins();
    if (!client) {
        return;
    }
    auto customData = fw::JObject::New();
    customData->Set("appId", client->Config->KelGameAppID);
    customData->Set("pkgType", client->Native->GetPkgType());
    customData->Set("udid", client->Native->GetDeviceID());
    UpdateManager::Ins().CheckUpdate(client->Config->CheckUpdateURL.value_or(""), customData, this);
}

void ModMenu::RestartIfUpdate()
{
    if (hasPatch == 2) {
        Client::RestartGame();
        hasPatch = 0;
    }
}

void ModMenu::OnPassUpdate()
{
    passUpdateTime() = Now();
    if (hasPatch == 1) {
        hasPatch = 2;
    }
    RestartIfUpdate();
}

void ModMenu::OnFindMainUpdate(const std::string& /*info*/)
{
    // The player is asked (at most once a day) before the download page opens.
    const auto& found = UpdateManager::Ins().MainPackage();
    UpdatePrompts::MainPackage(found ? found->Version : 0);
}

void ModMenu::OnFindPatchUpdate(const std::string& info, float size)
{
    engine::Log::Info("Find patch: " + info + ", " + fw::NumberText::FormatFloat(size));
    hasPatch = 1;
    UpdateManager::Ins().GotoPatchUpdate();
}

void ModMenu::OnPatchDownloadFail(const std::string& /*error*/)
{
    // Nothing of a refused patch is in use (the manager said why): no restart is due for it.
    hasPatch = 0;
}

void ModMenu::OnPatchDownloadFinish()
{
    // The player restarts from the patch dialog; without one the restart is due at once.
    if (hasPatch == 1 && !UpdatePrompts::PatchReady()) {
        hasPatch = 2;
        RestartIfUpdate();
    }
}

void ModMenu::OnError(const std::string& error)
{
    engine::Log::Error("热更新出错: " + error);
}

void ModMenu::OnApplicationPause(bool paused)
{
    if (!paused && passUpdateTime() != 0 && Client::IsInited()) {
        CheckUpdateIfNeed();
    }
}

void ModMenu::OnUIGroupCreated(fw::UIGroup& group)
{
    Cloneable::OnUIGroupCreated(group);
    if (onGroupCreated) {
        onGroupCreated(group);
    }
}

void ModMenu::OnDestroy()
{
    // The manager keeps a plain pointer to its listener; a check in flight must not call a dead menu.
    if (engine::Runtime::Exists()) {
        if (UpdateManager* updates = engine::Runtime::Current().Find<UpdateManager>()) {
            updates->ForgetListener(this);
        }
    }
    Cloneable::OnDestroy();
    fw::LocalizedDict::UnLoad();
}

} // namespace game
