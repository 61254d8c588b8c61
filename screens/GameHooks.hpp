#pragma once

#include "services/ads/AdPlayHooks.hpp"

namespace game {

/// The play hooks of the whole game, installed at boot: the game screen goes up on the menu
/// stack, tips on the toast, the end-of-game screens, the rating prompt, the audio manager's
/// players and the hall's group for "back"; adverts as `AdPlayHooks`. Tests of one screen
/// derive from it and record what they watch.
class GameHooks : public AdPlayHooks
{
public:
    fw::UIModBase* Stack() override;
    fw::UIGroup* HallGroup() override;
    void ShowTip(const std::string& text) override;
    void ShowPauseDialog() override;
    void ShowGameOver(const std::shared_ptr<DataGame>& game) override;
    void ShowSettlement() override;
    void ShowReview() override;
    void ShowSettings() override;
    void SetDailyAnimDate(const Date& date) override;
    void PlaySound(const std::string& path) override;
    void SetMusicMute(bool mute) override;
};

} // namespace game
