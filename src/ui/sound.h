#pragma once

#include <QString>

namespace kalvora::ui {

// The sounds of the program's "sound" folder, by index.
enum class Sound { Click = 0, Win = 1, Lose = 2, GameOver = 3, NewGame = 4 };

// Plays sound file number index (0 click, 1 win, 2 lose, 3 gameover, 4 newgame) from the
// "sound" folder, without waiting. A missing file or an index outside 0-4 is silent. A new
// sound cuts off one that is still playing.
void PlaySoundEffect(int index);
inline void PlaySoundEffect(Sound sound)
{
    PlaySoundEffect(static_cast<int>(sound));
}

// The file the last call started (empty when it was silent); for tests.
QString lastSoundPlayed();

// Stops whatever multimedia playback is open ("Close all"); nothing to do when none is.
void closeAllMultimedia();

// Writes one of the program's built-in sounds to a file; false on any error.
// resourceId is 134 (click), 135 (lose) or 136 (win).
bool SaveFileFromRes(int resourceId, const QString& resourceType, const QString& path);

// Writes the three built-in sounds into the folder (which must exist) on a thread of their own, so
// the window that asks for them never waits for the disk. Errors are ignored, as SaveFileFromRes's.
void writeBuiltInSoundsSoon(const QString& folder);

// Waits until the sounds that writeBuiltInSoundsSoon started are written (a sound played waits for
// them first, so it is never missing because its write was still under way).
void waitForBuiltInSounds();

} // namespace kalvora::ui
