#include "sound.h"

#include "core/program_folder.h"
#include "core/text_file.h"
#include "core/wave_sounds.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>
#include <array>

namespace kalvora::ui {

namespace {

constexpr std::array<const char*, 5> kSoundFiles = {"click.wav", "win.wav", "lose.wav", "gameover.wav",
                                                    "newgame.wav"};

// The one sound player; created on first use so that start-up never waits for the audio system.
// It belongs to the application object, so it goes before the multimedia library's own caches.
struct Player {
    QPointer<QSoundEffect> effect;
    QString last;
};

Player& player()
{
    static Player p;
    return p;
}

} // namespace

void PlaySoundEffect(int index)
{
    Player& p = player();
    p.last.clear();
    if (index < 0 || index >= static_cast<int>(kSoundFiles.size()))
        return;
    const QString path =
        QString::fromStdString((ProgramFolder::root() / "sound" / kSoundFiles[static_cast<std::size_t>(index)]).string());
    if (!QFileInfo::exists(path))
        return;
    if (!p.effect)
        p.effect = new QSoundEffect(QCoreApplication::instance());
    p.effect->stop();
    p.effect->setSource(QUrl::fromLocalFile(path));
    p.effect->play();
    p.last = path;
}

QString lastSoundPlayed() { return player().last; }

void closeAllMultimedia()
{
    if (player().effect)
        player().effect->stop();
}

bool SaveFileFromRes(int resourceId, const QString& resourceType, const QString& path)
{
    if (resourceType != QLatin1String("CUSTOM"))
        return false;
    BuiltInSound sound{};
    switch (resourceId) {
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
    return writeBytes(path.toStdString(), builtInWave(sound));
}

} // namespace kalvora::ui
