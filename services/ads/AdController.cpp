#include "services/ads/AdController.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "framework/json/NumberText.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "play/PlayHooks.hpp"
#include "play/Setting.hpp"
#include "services/ads/AdsModule.hpp"
#include "shell/Client.hpp"
#include "shell/ClientConfig.hpp"
#include "common/Date.hpp"

#include <algorithm>

namespace game {
namespace {

// The live configuration, or null before the client has one (its defaults then apply).
const ClientConfig* Config()
{
    Client* client = Client::Ins();
    return client ? client->Config.get() : nullptr;
}

// Any key, button or touch held this frame; a press released within the frame counts too,
// so a quick tap is never mistaken for idleness.
bool InputThisFrame()
{
    const engine::Input& input = engine::Runtime::Current().InputState();
    if (input.AnyKey()) {
        return true;
    }
    const auto& events = input.Events();
    return std::any_of(events.begin(), events.end(), [](const engine::InputEvent& event) {
        return event.type == engine::InputEvent::Type::PointerDown || event.type == engine::InputEvent::Type::KeyDown;
    });
}

} // namespace

float AdController::Now() { return static_cast<float>(engine::Time::time()); }

void AdController::Start()
{
    if (const ClientConfig* config = Config()) {
        canShowInterAfterGame = config->canShowInterAfterGame;
        firstEnterGameInterProbability = config->firstEnterGameInterProbability;
        secondEnterGameInterProbability = config->secondEnterGameInterProbability;
    }
    lastTime = Now();
    idleRoutine_ = StartRoutine(IdleRoutine()); // a copy's id would name its original's routine
}

void AdController::Update()
{
    if (InputThisFrame()) {
        lastTime = Now();
    }
}

// Sleeps until the idle limit could be reached rather than looking every frame, so an idle
// game can sleep too; input in between moves lastTime and the wait simply starts again.
engine::Routine AdController::IdleRoutine()
{
    while (true) {
        if (InputThisFrame()) {
            lastTime = Now();
        }
        const float left = idleShowInterTime - (Now() - lastTime);
        if (left <= 0) {
            ShowInter("per_minute");
            lastTime = Now();
            continue;
        }
        co_await engine::WaitSeconds(left);
    }
}

void AdController::ShowInter(const std::string& placement)
{
    if (const ClientConfig* config = Config()) {
        canShowInterAfterGame = config->canShowInterAfterGame;
    }
    const int entries = Setting::EnterGameNum();
    engine::Log::Info("======01>" + std::to_string(canShowInterAfterGame));
    engine::Log::Info("EnterGameNum:" + std::to_string(entries));
    if (entries <= canShowInterAfterGame) {
        engine::Log::Info("处于保护期，不显示插屏");
        return;
    }
    Client* client = Client::Ins();
    AdsModule* ads = client ? client->Ads : nullptr;
    if (!ads) {
        engine::Log::Warning("AdController: no advertising module for the interstitial " + placement);
        return;
    }
    ads->ShowInter(
        placement,
        [](const fw::JObjectPtr&) {
            PlayHooks::MusicMute(true);
            engine::Time::SetTimeScale(0);
        },
        [](const fw::JObjectPtr&) {
            engine::Time::SetTimeScale(1);
            PlayHooks::MusicMute(false);
            engine::Log::Info("--->ShowInter");
        });
}

void AdController::ShowInterForEnterGame(const std::string& /*placement*/)
{
    // Text that is no date counts as the earliest day, so it is never today.
    Date last;
    if (!Date::TryParse(fw::PlayerPrefsAES::GetString(LastEnterGameDateKey), last)) {
        last = Date();
    }
    const Date today = Date::Today();
    fw::PlayerPrefsAES::SetString(LastEnterGameDateKey, today.ToKeyText());

    const ClientConfig* config = Config();
    const bool firstToday = last != today;
    float probability = 0;
    std::string placement;
    if (firstToday) {
        engine::Log::Info("今天第一次进入游戏");
        probability = config ? config->firstEnterGameInterProbability : firstEnterGameInterProbability;
        firstEnterGameInterProbability = probability;
        placement = "first_enter_game";
    } else {
        engine::Log::Info("今天不是第一次进入游戏...");
        probability = config ? config->secondEnterGameInterProbability : secondEnterGameInterProbability;
        secondEnterGameInterProbability = probability;
        engine::Log::Info("===>SecondEnterGameInterProbability:" + fw::NumberText::FormatFloat(probability));
        placement = "second_enter_game";
    }
    const float draw = engine::Random::Value();
    if (probability < draw) {
        engine::Log::Info(firstToday ? "概率随机到不弹出广告"
                                     : "今天不是一次进入游戏的情况下，点击继续按钮弹出插屏广告的概率没有随机到可以弹出的程度");
        return;
    }
    ShowInter(placement);
}

void AdController::ResetIdleShowInterTime(bool inGame)
{
    lastTime = Now();
    idleShowInterTime = static_cast<float>(inGame ? gameBoardInterDelay : normalBoardInterDelay);
    if (idleRoutine_ != 0) {
        RestartIdleRoutine();
    }
}

void AdController::RestartIdleRoutine()
{
    if (idleRoutine_ != 0) {
        StopRoutine(idleRoutine_);
    }
    idleRoutine_ = StartRoutine(IdleRoutine());
}

} // namespace game
