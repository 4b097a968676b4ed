// The speech service, the 读题 button it hides and shows, and a sentence spoken by espeak-ng into a
// wave file.
#include "core/read_aloud.h"
#include "support/listening_voice.h"
#include "ui/art/art.h"
#include "ui/art_button.h"
#include "ui/picture_button.h"
#include "ui/speech.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace kalvora;

namespace {

using test::ListeningVoice;

// Fixture giving each test a parent window and the list a ListeningVoice fills. The Speech
// instance outlives each test, so TearDown drops the engine; otherwise a voice bound to this
// test's heard_ would remain after heard_ is gone.
class SpeechService : public ::testing::Test {
  protected:
    void TearDown() override { ui::Speech::instance().setEngine(nullptr); }

    // The problem function is called when the button is pressed, so a test can change the shown
    // text between clicks.
    ui::PictureButton* makeButton(std::function<QString()> problem)
    {
        return ui::readAloudButton(&window_, QRect(10, 10, 100, 40), art::Theme::Sky, std::move(problem));
    }

    QWidget window_;
    std::vector<QString> heard_;
};

TEST_F(SpeechService, ThePressSpeaksTheShownProblemAsATeacherReadsIt)
{
    ui::Speech::instance().setEngine(std::make_unique<ListeningVoice>(heard_));
    QString shown = QStringLiteral("43+26=");
    // Captures shown by reference, so each click reads its current value.
    ui::PictureButton* button = makeButton([&shown] { return shown; });
    window_.show();
    ASSERT_TRUE(button->isVisible());
    EXPECT_EQ(button->objectName(), QString::fromLatin1(ui::kReadAloudButtonName));
    EXPECT_EQ(button->property(ui::kCaptionProperty).toString(), QStringLiteral("读题"));

    // The two non-empty problems come out as spoken sentences with the numbers in words; the
    // third, empty click adds nothing.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    shown = QStringLiteral("3又1/4");
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    // Nothing to read: the voice is not bothered with an empty sentence.
    shown.clear();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_EQ(heard_, (std::vector<QString>{QStringLiteral("四十三加二十六等于多少？"),
                                            QStringLiteral("三又四分之一")}));
}

TEST_F(SpeechService, WithoutAVoiceTheButtonIsHiddenAndAPressSaysNothing)
{
    // With no engine set, the button stays hidden after show, and say is dropped.
    ui::Speech::instance().setEngine(nullptr);
    ui::PictureButton* button = makeButton([] { return QStringLiteral("1+1="); });
    window_.show();
    EXPECT_FALSE(button->isVisible());
    ui::Speech::instance().say(QStringLiteral("一加一"));
    EXPECT_TRUE(heard_.empty());
}

// The program's loader runs off the windows' thread; the buttons appear once it has found a voice,
// and a loader that finds none leaves them hidden.
TEST_F(SpeechService, TheVoiceIsLookedForOffTheWindowsThread)
{
    std::atomic<bool> ranElsewhere = false;
    QThread* windowsThread = QThread::currentThread();
    // The loader records which thread it ran on. ranElsewhere is atomic because it is written
    // there and read here.
    ui::Speech::instance().setEngineLoader([&]() -> std::unique_ptr<ui::SpeechEngine> {
        ranElsewhere = QThread::currentThread() != windowsThread;
        return std::make_unique<ListeningVoice>(heard_);
    });
    ui::PictureButton* button = makeButton([] { return QStringLiteral("5>3"); });
    window_.show();
    // Right after show the loader has not finished, so the button is still hidden.
    EXPECT_FALSE(button->isVisible()) << "the button waits for the voice";
    // Waits up to a minute for the loader to finish and the button to appear.
    QTRY_VERIFY_WITH_TIMEOUT(button->isVisible(), 60000);
    EXPECT_TRUE(ranElsewhere);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_EQ(heard_, std::vector<QString>{QStringLiteral("五大于三")});

    std::atomic<bool> looked = false;
    // A second loader that finds no voice. The search flag is set while it runs and cleared
    // afterwards, and the new button stays hidden.
    ui::Speech::instance().setEngineLoader([&]() -> std::unique_ptr<ui::SpeechEngine> {
        looked = true;
        return nullptr;
    });
    QWidget other;
    ui::PictureButton* hidden =
        ui::readAloudButton(&other, QRect(0, 0, 100, 40), art::Theme::Sky, [] { return QString(); });
    other.show();
    // A search is under way right after the second window shows.
    EXPECT_TRUE(ui::Speech::instance().searching());
    QTRY_VERIFY_WITH_TIMEOUT(!ui::Speech::instance().searching(), 60000);
    EXPECT_TRUE(looked);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_FALSE(ui::Speech::instance().hasVoice());
}

TEST_F(SpeechService, TheSpeakerPictureIsPaintedAndTheCaptionFits)
{
    const QImage speaker = art::speaker(64).toImage();
    int inked = 0;
    // Counts pixels that are more than half opaque.
    for (int y = 0; y < speaker.height(); ++y)
        for (int x = 0; x < speaker.width(); ++x)
            inked += qAlpha(speaker.pixel(x, y)) > 128;
    // Between one eighth and three quarters of the 64×64 square, so 512 < inked < 3072. The
    // picture is therefore neither blank nor a filled block.
    EXPECT_GT(inked, 64 * 64 / 8);
    EXPECT_LT(inked, 64 * 64 * 3 / 4);
    const art::ButtonLook look{.caption = QStringLiteral("读题"),
                               .size = QSize(80, 32),
                               .theme = art::Theme::Sky,
                               .emoji = QString::fromLatin1(art::kSpeakerPicture)};
    EXPECT_TRUE(art::captionFits(look));
}

// ---- A sentence spoken by espeak-ng's Mandarin voice into a wave file ---------------------------

struct Wave {
    // Set from the fmt chunk; stays 0 when none is read, like channels.
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
};

// The 16-bit PCM samples of a RIFF wave file; an empty Wave when it is not one.
Wave readWave(const QByteArray& bytes)
{
    Wave wave;
    // A RIFF file begins with "RIFF", a 4-byte size, then "WAVE"; its chunks start at byte 12.
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return wave;
    // memcpy takes the bytes in host order; RIFF fields are stored little-endian.
    auto u32 = [&](qsizetype at) {
        std::uint32_t v = 0;
        std::memcpy(&v, bytes.constData() + at, 4);
        return v;
    };
    auto u16 = [&](qsizetype at) {
        std::uint16_t v = 0;
        std::memcpy(&v, bytes.constData() + at, 2);
        return v;
    };
    qsizetype at = 12;
    int bits = 0;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        // espeak-ng writing to a file leaves the data chunk's size open; the rest of the file is data.
        qsizetype size = u32(at + 4);
        // Any size larger than the bytes left is cut down to them, so reading never runs past the
        // end.
        if (size > bytes.size() - at - 8)
            size = bytes.size() - at - 8;
        // Inside fmt, channels sit at offset 2, the sample rate at 4 and bits per sample at 14,
        // all counted from the chunk's body, which begins 8 bytes after at.
        if (id == "fmt " && size >= 16) {
            wave.channels = u16(at + 10);
            wave.sampleRate = static_cast<int>(u32(at + 12));
            bits = u16(at + 22);
        } else if (id == "data" && bits == 16) {
            // size / 2 samples; an odd trailing byte is dropped.
            wave.samples.resize(static_cast<std::size_t>(size / 2));
            std::memcpy(wave.samples.data(), bytes.constData() + at + 8, wave.samples.size() * 2);
            return wave;
        }
        // Chunks are padded to an even length, so an odd size skips one extra byte: a size of 5
        // moves at on by 14.
        at += 8 + size + (size & 1);
    }
    // No 16-bit data chunk was found: an empty Wave with sampleRate 0, which the test's checks
    // reject.
    return {};
}

double rms(const std::vector<std::int16_t>& samples)
{
    double sum = 0;
    for (const std::int16_t s : samples)
        sum += static_cast<double>(s) * s;
    // The root mean square of the samples; 0 for an empty list, which avoids dividing by zero.
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

TEST(SpokenSentence, EspeakNgMandarinSpeaksTheReadProblemIntoAWaveFile)
{
    const QString espeak = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
    if (espeak.isEmpty())
        GTEST_SKIP() << "espeak-ng is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("problem.wav"));
    const QString sentence = QString::fromStdString(readAloud("43＋26＝（　）"));
    // The full-width problem text must read as the same sentence the button test expects for
    // 43+26=.
    ASSERT_EQ(sentence, QStringLiteral("四十三加二十六等于多少？"));

    QProcess speak;
    // -v cmn selects the Mandarin voice, and -w writes the wave to path instead of playing it.
    speak.start(espeak, {QStringLiteral("-v"), QStringLiteral("cmn"), QStringLiteral("-w"), path, sentence});
    ASSERT_TRUE(speak.waitForFinished(120000)) << speak.errorString().toStdString();
    ASSERT_EQ(speak.exitCode(), 0) << speak.readAllStandardError().toStdString();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Wave wave = readWave(file.readAll());
    ASSERT_GT(wave.sampleRate, 0);
    ASSERT_EQ(wave.channels, 1);
    // For example, 44100 samples at 22050 Hz last 2 seconds.
    const double seconds = static_cast<double>(wave.samples.size()) / wave.sampleRate;
    // Twelve syllables take well over a second; silence or a click would not.
    EXPECT_GT(seconds, 1.0);
    EXPECT_LT(seconds, 30.0);
    // Speech is loud against silence: the whole file's RMS, and the loudest tenth of a second's.
    EXPECT_GT(rms(wave.samples), 300.0);
    // Windows of a tenth of a second, such as 2205 samples at 22050 Hz; a last partial window is
    // left out.
    const std::size_t window = static_cast<std::size_t>(wave.sampleRate / 10);
    double loudest = 0;
    for (std::size_t start = 0; start + window <= wave.samples.size(); start += window)
        loudest =
            std::max(loudest, rms({wave.samples.begin() + static_cast<std::ptrdiff_t>(start),
                                   wave.samples.begin() + static_cast<std::ptrdiff_t>(start + window)}));
    // Checks the loudest tenth of a second against a fixed threshold, besides the whole-file check
    // above.
    EXPECT_GT(loudest, 1500.0);
}

} // namespace
