// The sound player as a part the windows load at the first sound.
#include "app/program_parts.h"
#include "ui/sound_player.h"

#include <QtGlobal>
#include <type_traits>

extern "C" Q_DECL_EXPORT const kalvora::ui::SoundPlayer* kalvora_sound_player()
{
    static_assert(std::is_same_v<decltype(&kalvora_sound_player), kalvora::SoundEntry>);
    return kalvora::ui::effectPlayer();
}
