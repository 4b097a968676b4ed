/*
 * Plays the program's sound files through a player that is loaded only at the first sound, and
 * writes the built-in click, lose and win waves to disk on a thread of their own. PlaySoundEffect
 * first waits for any write under way, then turns the index into a path under the program folder's
 * "sound" directory, loads the player once through the handed-in loader, and records the path for
 * lastSoundPlayed. The state lives in two function-local statics: the player record and the future
 * of the write under way.
 */
#include "sound.h"

#include "sound_player.h"

#include "core/program_folder.h"
#include "core/text_file.h"
#include "core/wave_sounds.h"

#include <QFileInfo>
#include <array>
#include <future>
#include <utility>

namespace kalvora::ui {

namespace {

// Ordered as the Sound enum, so index 3 gives "gameover.wav".
constexpr std::array<const char*, 5> kSoundFiles = {"click.wav", "win.wav", "lose.wav", "gameover.wav",
                                                    "newgame.wav"};

// The sound player, loaded at the first sound so that start-up never waits for the audio system.
struct Player {
    // Emptied when it is called, so a loader that returns null is not called again until
    // setSoundPlayerLoader hands in another.
    SoundPlayerLoader load;
    const SoundPlayer* loaded = nullptr;
    // Cleared at the start of every call, so a call that stays silent leaves it empty.
    QString last;
};

Player& player()
{
    // Built at the first call, so no sound state exists before any sound is asked for.
    static Player p;
    return p;
}

// The write of the built-in sounds under way on its own thread, if any.
std::future<void>& soundsBeingWritten()
{
    static std::future<void> writing;
    return writing;
}

} // namespace

void PlaySoundEffect(int index)
{
    // Waiting first means a file whose write is still under way is not taken as missing.
    waitForBuiltInSounds();
    Player& p = player();
    // Cleared before the checks, so each early return below reports an empty last sound.
    p.last.clear();
    if (index < 0 || index >= static_cast<int>(kSoundFiles.size()))
        return;
    const QString path = QString::fromStdString(
        (ProgramFolder::root() / "sound" / kSoundFiles[static_cast<std::size_t>(index)]).string());
    if (!QFileInfo::exists(path))
        return;
    // std::exchange hands back the loader and leaves null in its place; the loader then runs once.
    // If it returns null, p.loaded stays null and p.load is empty, so later sounds are silent.
    if (!p.loaded && p.load)
        p.loaded = std::exchange(p.load, nullptr)();
    if (p.loaded)
        p.loaded->play(path);
    // Recorded even without a player, so the chosen file is still reported.
    p.last = path;
}

void setSoundPlayerLoader(SoundPlayerLoader load)
{
    // Dropping the loaded player makes the next sound load through the new loader.
    player().load = std::move(load);
    player().loaded = nullptr;
}

QString lastSoundPlayed()
{
    return player().last;
}

void closeAllMultimedia()
{
    if (player().loaded)
        player().loaded->stop();
}

bool SaveFileFromRes(int resourceId, const QString& resourceType, const QString& path)
{
    // Only "CUSTOM" resources are known; any other type fails.
    if (resourceType != QLatin1String("CUSTOM"))
        return false;
    BuiltInSound sound{};
    switch (resourceId) {
    // The ids do not follow kSoundFiles' order: 135 is lose and 136 is win.
    case 134:
        sound = BuiltInSound::Click;
        break;
    case 135:
        sound = BuiltInSound::Lose;
        break;
    case 136:
        sound = BuiltInSound::Win;
        break;
    default:
        return false;
    }
    // The program writes them again at every start: a disk sync would buy nothing.
    return writeCacheBytes(path.toStdString(), builtInWave(sound));
}

void writeBuiltInSoundsSoon(const QString& folder)
{
    // Finishing the earlier write first means two writes never run over the same files at once.
    waitForBuiltInSounds();
    // The folder is captured by value because the thread outlives this call; the three results are
    // ignored.
    soundsBeingWritten() = std::async(std::launch::async, [folder] {
        SaveFileFromRes(134, QStringLiteral("CUSTOM"), folder + QStringLiteral("/click.wav"));
        SaveFileFromRes(135, QStringLiteral("CUSTOM"), folder + QStringLiteral("/lose.wav"));
        SaveFileFromRes(136, QStringLiteral("CUSTOM"), folder + QStringLiteral("/win.wav"));
    });
}

void waitForBuiltInSounds()
{
    // valid() is false before any write and after get(), so later waits return at once.
    if (std::future<void>& writing = soundsBeingWritten(); writing.valid())
        writing.get();
}

} // namespace kalvora::ui
