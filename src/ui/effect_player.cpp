#include "sound_player.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace kalvora::ui {

namespace {

// The one sound effect; it belongs to the application object, so it goes before the multimedia
// library's own caches.
QPointer<QSoundEffect>& effect()
{
    static QPointer<QSoundEffect> sound;
    return sound;
}

void play(const QString& path)
{
    if (!effect()) {
        if (!QCoreApplication::instance())
            return;
        effect() = new QSoundEffect(QCoreApplication::instance());
    }
    effect()->stop();
    effect()->setSource(QUrl::fromLocalFile(path));
    effect()->play();
}

void stop()
{
    if (effect())
        effect()->stop();
}

} // namespace

const SoundPlayer* effectPlayer()
{
    static constexpr SoundPlayer player{&play, &stop};
    return &player;
}

} // namespace kalvora::ui
