/*
 * Plays its clip on every enable, or nothing when the path is empty.
 */
#include "screens/audio/PlaySfx.hpp"

#include "screens/audio/AudioManager.hpp"

namespace game {

void PlaySfx::OnEnable()
{
    if (!clip.empty()) {
        AudioManager::PlayEffect(clip);
    }
}

} // namespace game
