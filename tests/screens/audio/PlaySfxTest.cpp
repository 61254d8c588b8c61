/*
 * Checks that the component plays its clip on the manager's effects player whenever its object is
 * switched on, and does nothing without a manager.
 */
#include "screens/audio/PlaySfx.hpp"

#include "engine/core/GameObject.hpp"
#include "screens/audio/AudioManager.hpp"
#include "tests/screens/AudioFixture.hpp"

namespace {

class PlaySfxTest : public tests::AudioFixture
{
};

TEST_F(PlaySfxTest, PlaysEachTimeItIsSwitchedOn)
{
    auto& manager = game::AudioManager::Create();
    auto& sfx = *manager.SfxPlayer->Source();
    auto& object = engine::GameObject::Create("Reward");
    // Switched off before the component is added, so that its clip is set by the time it is first
    // enabled.
    object.SetActive(false);
    object.AddComponent<game::PlaySfx>().clip = "Audio/sound_dc_unlock_cup";
    EXPECT_EQ(sfx.OneShotsPlaying(), 0);
    object.SetActive(true);
    EXPECT_EQ(sfx.OneShotsPlaying(), 1);
    // No frame passes in between, so the first sound is still counted beside the second.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(sfx.OneShotsPlaying(), 2);
}

TEST_F(PlaySfxTest, WithoutAManagerNothingHappens)
{
    auto& object = engine::GameObject::Create("Reward");
    object.SetActive(false);
    object.AddComponent<game::PlaySfx>().clip = "Audio/sound_win";
    object.SetActive(true); // no crash, nothing to play on
    EXPECT_EQ(game::AudioManager::Ins, nullptr);
}

} // namespace
