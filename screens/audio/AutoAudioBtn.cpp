/*
 * Sends the button's clip path to the effects player on each click.
 */
#include "screens/audio/AutoAudioBtn.hpp"

#include "screens/audio/AudioManager.hpp"

namespace game {

void AutoAudioBtn::OnPointerClick(engine::PointerEventData& /*eventData*/) { AudioManager::PlayEffect(AudioClipPath); }

} // namespace game
