#pragma once

#include "speech_engine.h"

#include <memory>

namespace kalvora::ui {

// Qt's text to speech with a Mandarin voice (library kalvora_speech), or null when the speech
// system has no engine or no Mandarin voice. Takes seconds while the speech system starts: call it
// off the thread of the windows.
std::unique_ptr<SpeechEngine> openMandarinVoice();

} // namespace kalvora::ui
