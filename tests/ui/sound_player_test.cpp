/*
 * Tests how sound effects reach a player. A loader supplies the player when first needed, a
 * recorder stands in for real audio, and the multimedia player is checked for reusing one
 * QSoundEffect. writeClick puts the built-in click into the program folder's sound folder, so
 * Click has a file to play while Win, as played here, has none.
 */
#include "core/program_folder.h"
#include "support/temp_home.h"
#include "ui/sound.h"
#include "ui/sound_player.h"

#include <QApplication>
#include <QSoundEffect>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

namespace kalvora {
namespace {

namespace fs = std::filesystem;

// A player that writes down what it was asked to do.
QStringList& heard()
{
    static QStringList calls;
    return calls;
}
// Appends each call to heard(), so a test can compare the whole sequence of play and stop calls.
const ui::SoundPlayer kRecorder{[](const QString& path) { heard() << QStringLiteral("play ") + path; },
                                [] { heard() << QStringLiteral("stop"); }};

QString writeClick()
{
    const fs::path folder = ProgramFolder::root() / "sound";
    fs::create_directories(folder);
    const QString click = QString::fromStdString((folder / "click.wav").string());
    // The built-in resource is saved as click.wav. If saving fails, the test is marked failed but
    // carries on.
    EXPECT_TRUE(ui::SaveFileFromRes(134, QStringLiteral("CUSTOM"), click));
    return click;
}

TEST(SoundPlayer, IsLoadedAtTheFirstSoundOnlyAndHearsEveryOne)
{
    const QString click = writeClick();
    heard().clear();
    int loads = 0;
    ui::setSoundPlayerLoader([&loads]() -> const ui::SoundPlayer* {
        ++loads;
        return &kRecorder;
    });
    ui::closeAllMultimedia();
    ui::PlaySoundEffect(ui::Sound::Win); // no file: silent, nothing loaded
    EXPECT_EQ(loads, 0) << "loaded before any sound was played";
    ui::PlaySoundEffect(ui::Sound::Click);
    ui::PlaySoundEffect(ui::Sound::Click);
    // Closing sends the player one stop, which is the last recorded call.
    ui::closeAllMultimedia();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(heard(), QStringList({QStringLiteral("play ") + click, QStringLiteral("play ") + click,
                                    QStringLiteral("stop")}));
    // Clears the loader, which captures loads by reference, before loads goes out of scope.
    ui::setSoundPlayerLoader(nullptr);
}

TEST(SoundPlayer, WithoutAPlayerTheSoundIsSilentButStillReported)
{
    const QString click = writeClick();
    int loads = 0;
    ui::setSoundPlayerLoader([&loads]() -> const ui::SoundPlayer* {
        ++loads;
        return nullptr; // the part could not be loaded
    });
    ui::PlaySoundEffect(ui::Sound::Click);
    ui::PlaySoundEffect(ui::Sound::Click);
    ui::closeAllMultimedia();
    // A loader that returned null is not asked again for the second sound.
    EXPECT_EQ(loads, 1) << "a missing player is looked for once";
    // The sound is still reported as played, by its file path.
    EXPECT_EQ(ui::lastSoundPlayed(), click);
    ui::setSoundPlayerLoader(nullptr);
}

TEST(SoundPlayer, TheMultimediaPlayerPlaysTheBuiltInSoundAndStops)
{
    const QString click = writeClick();
    const ui::SoundPlayer* player = ui::effectPlayer();
    ASSERT_NE(player, nullptr);
    player->play(click);
    // The effect is found as a child of the application object.
    const auto effects = qApp->findChildren<QSoundEffect*>();
    ASSERT_EQ(effects.size(), 1) << "one effect, owned by the application";
    EXPECT_EQ(effects.front()->source().toLocalFile(), click);
    player->play(click);
    EXPECT_EQ(qApp->findChildren<QSoundEffect*>().size(), 1) << "the effect is reused";
    player->stop();
    EXPECT_FALSE(effects.front()->isPlaying());
    // The file is read in the background: let that finish, so the test ends with nothing pending.
    QSoundEffect* effect = effects.front();
    // Both Ready and Error mean the background load has finished; up to a minute is allowed.
    EXPECT_TRUE(QTest::qWaitFor(
        [effect] {
            return effect->status() == QSoundEffect::Ready || effect->status() == QSoundEffect::Error;
        },
        60000));
}

} // namespace
} // namespace kalvora
