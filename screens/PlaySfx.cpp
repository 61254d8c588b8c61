/*
 * Requests its clip on every enable; an empty path requests nothing.
 */
#include "screens/PlaySfx.hpp"

#include "screens/AudioManager.hpp"

namespace game {

void PlaySfx::OnEnable()
{
    if (!clip.empty()) {
        AudioManager::PlayEffect(clip);
    }
}

} // namespace game
