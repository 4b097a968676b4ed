/*
 * Maps each marked-answer cheer to its sound effect; Cheer::None plays nothing.
 */
#include "cheer_sound.h"

#include "ui/sound.h"

namespace kalvora::practice {

void playCheer(Cheer cheer)
{
    switch (cheer) {
    case Cheer::Win:
        ui::PlaySoundEffect(ui::Sound::Win);
        break;
    case Cheer::Lose:
        ui::PlaySoundEffect(ui::Sound::Lose);
        break;
    case Cheer::None:
        break;
    }
}

} // namespace kalvora::practice
