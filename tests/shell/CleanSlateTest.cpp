// The game's process-wide state lives in the runtime's slots: whatever one runtime leaves
// behind, the next one starts as a fresh process would, with nothing to reset by hand.

#include "common/GameMainData.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "framework/json/JObject.hpp"
#include "framework/localization/Localization.hpp"
#include "play/PlayHooks.hpp"
#include "services/ads/AdsModule.hpp"
#include "services/analytics/KelGameCenter.hpp"
#include "services/login/TavoPassLogin.hpp"
#include "services/update/UpdateManager.hpp"
#include "shell/HallEntry.hpp"
#include "shell/UpdatePrompts.hpp"
#include "startup/ModMenu.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace game {
namespace {

// Answers true, unlike the hooks of a fresh runtime, so PlayHooks::QuickFinish() reveals whether
// this object is still installed.
class QuickHooks : public PlayHooks
{
public:
    bool QuickFinishGame() override { return true; }
};

struct Case
{
    const char* name;
    std::function<void()> dirty;  // leaves state behind in the first runtime
    // Called once in each runtime and may change state itself. The hall case, for example, makes a
    // request of its own and expects the count to be exactly 1, which holds only if no earlier
    // request or show is left.
    std::function<bool()> fresh;  // true when the next runtime shows none of it
};

// Each case is run in a pair of runtimes, one after the other. A new piece of process-wide state
// is covered by adding a row with a dirty and a fresh function.
TEST(CleanSlateTest, ANewRuntimeStartsWithNoneOfTheLastOnesState)
{
    // Set outside any runtime, so the test has to put it back itself at the end.
    engine::Log::SetStderrEnabled(false);
    const Case cases[] = {
        {"hall requests and its show", [] { HallEntry::SetShow([] {}); HallEntry::Show(); },
         [] { HallEntry::Show(); return HallEntry::Requests() == 1; }},
        {"update dialogs", [] { UpdatePrompts::SetPatchReady([] {}); }, [] { return !UpdatePrompts::PatchReady(); }},
        {"update check throttle", [] { ModMenu::passUpdateTime() = 1700000000; },
         [] { return ModMenu::passUpdateTime() == 0; }},
        {"update manager", [] { UpdateManager::Ins().Init(10203, true); },
         [] { return !UpdateManager::Ins().IsEnable() && UpdateManager::Ins().VersionCode() == 0; }},
        {"level names", [] { GameMainData::LevelNames()[GameDifficulty::Easy] = "Leicht"; },
         [] { return GameMainData::LevelName(GameDifficulty::Easy) == "Easy"; }},
        {"installed play hooks", [] { PlayHooks::Install(std::make_unique<QuickHooks>()); },
         [] { return !PlayHooks::QuickFinish(); }},
        {"interface language", [] { fw::Localization::SetLanguage(fw::LanguageEnum::zh); },
         [] { return fw::Localization::Language() == fw::LanguageEnum::unkonwn; }},
        {"reporter's address and subscribers", [] {
             KelGameCenter::SetBaseURL("https://example.org");
             KelGameCenter::AddConfigInited([](const fw::JObjectPtr&) {});
         },
         [] {
             // No subscriber left from before: the first id is handed out again.
             const int id = KelGameCenter::AddConfigInited([](const fw::JObjectPtr&) {});
             // Takes its own subscriber out again, so the probe leaves none behind.
             KelGameCenter::RemoveConfigInited(id);
             return KelGameCenter::BaseURL() != "https://example.org" && id == 1;
         }},
        {"account of the run", [] { TavoPassLogin::Token() = "t-1"; TavoPassLogin::isBindCard() = true; },
         [] { return TavoPassLogin::Token().empty() && !TavoPassLogin::isBindCard(); }},
        {"account screens", [] { TavoPassHooks::Current().ShowTip = [](const std::string&) {}; },
         [] { return !TavoPassHooks::Current().ShowTip; }},
        {"house-advert screens", [] { AdsModule::Screens().Wait = [](bool) {}; },
         [] { return !AdsModule::Screens().Wait; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The inner block destroys this runtime before the next is built; the two must not
            // overlap, or the second would not stand for a new start.
            engine::Runtime first;
            c.dirty();
            // Guards against a row that proves nothing: if dirty had no effect, or fresh could not
            // see it, the check in the next runtime would pass for the wrong reason.
            ASSERT_FALSE(c.fresh()) << "the case must leave something behind in its own runtime";
        }
        // Nothing is reset between the two runtimes; being newly constructed is all that may clear
        // the state.
        engine::Runtime next;
        EXPECT_TRUE(c.fresh());
    }
    engine::Log::SetStderrEnabled(true);
}

} // namespace
} // namespace game
