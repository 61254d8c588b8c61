/*
 * Turns each click into one effect request, whatever the event data holds.
 */
#include "screens/AutoAudioBtn.hpp"

#include "screens/AudioManager.hpp"

namespace game {

void AutoAudioBtn::OnPointerClick(engine::PointerEventData& /*eventData*/) { AudioManager::PlayEffect(AudioClipPath); }

} // namespace game
