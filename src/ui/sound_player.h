#pragma once

#include <QString>
#include <functional>

namespace kalvora::ui {

// What plays the sound files. The windows hand in a way to load it, which runs at the first sound,
// so that starting the program does not wait for the audio libraries. Without one, sounds are
// silent (their files are still chosen and reported by lastSoundPlayed()).
struct SoundPlayer {
    void (*play)(const QString& path);
    void (*stop)();
};
using SoundPlayerLoader = std::function<const SoundPlayer*()>;
void setSoundPlayerLoader(SoundPlayerLoader load);

// The player built on Qt Multimedia (library kalvora_sound): one sound effect that belongs to
// the application object.
const SoundPlayer* effectPlayer();

} // namespace kalvora::ui
