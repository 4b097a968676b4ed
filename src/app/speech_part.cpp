// The voice that reads problems aloud, as a part the windows load when one first reads aloud.
#include "app/program_parts.h"
#include "ui/speech_voice.h"

#include <QtGlobal>
#include <cstdio>
#include <type_traits>

extern "C" Q_DECL_EXPORT kalvora::ui::SpeechEngine* kalvora_speech_engine()
{
    static_assert(std::is_same_v<decltype(&kalvora_speech_engine), kalvora::SpeechEntry>);
    std::unique_ptr<kalvora::ui::SpeechEngine> voice = kalvora::ui::openMandarinVoice();
    // Said once, so that a parent who misses the read-aloud buttons learns why.
    if (!voice)
        std::fputs(
            "kalvora: no Mandarin voice (speech-dispatcher with espeak-ng); problems are not read aloud\n",
            stderr);
    return voice.release();
}
