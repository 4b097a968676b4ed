// The voice that reads problems aloud, as a part the windows load after start-up.
#include "app/program_parts.h"
#include "ui/speech_voice.h"

#include <QtGlobal>
#include <type_traits>

extern "C" Q_DECL_EXPORT kalvora::ui::SpeechEngine* kalvora_speech_engine()
{
    static_assert(std::is_same_v<decltype(&kalvora_speech_engine), kalvora::SpeechEntry>);
    return kalvora::ui::openMandarinVoice().release();
}
