/*
 * Checks that a button click plays the button's clip on the effects player, overlapping earlier
 * clicks and leaving the music player alone.
 */
#include "screens/audio/AutoAudioBtn.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "screens/audio/AudioManager.hpp"
#include "tests/screens/AudioFixture.hpp"

namespace {

class AutoAudioBtnTest : public tests::AudioFixture
{
};

TEST_F(AutoAudioBtnTest, ClickPlaysItsClipOnTheEffectsPlayer)
{
    auto& manager = game::AudioManager::Create();
    auto& button = engine::GameObject::Create("Button").AddComponent<game::AutoAudioBtn>();
    EXPECT_EQ(button.AudioClipPath, "Audio/button");
    engine::PointerEventData click;
    button.OnPointerClick(click);
    // The path is read at the click, so changing it later affects the next one.
    button.AudioClipPath = "Audio/sound_win";
    button.OnPointerClick(click);
    EXPECT_EQ(manager.SfxPlayer->Source()->OneShotsPlaying(), 2) << "rapid clicks overlap";
    EXPECT_EQ(manager.MusicPlayer->Source()->OneShotsPlaying(), 0);

    // The count stays at 2: the earlier clicks still sound, and a click at volume zero adds none.
    manager.SfxPlayer->SetVol(0.0f);
    button.OnPointerClick(click);
    EXPECT_EQ(manager.SfxPlayer->Source()->OneShotsPlaying(), 2);
}

} // namespace
