/*
 * Tests the art module's on-disk picture cache and when a button's pressed picture gets painted.
 * keptRoot and keptFiles look inside the cache folder the program writes under. keptBackground
 * imitates a fresh process: it clears Qt's in-memory pixmap cache, paints while a KeepOnDisk is
 * alive, then forces the pending write. The fixture deletes the cache folder before each test, so
 * each of its tests starts with nothing kept.
 */
#include "core/text_file.h"
#include "support/temp_home.h"
#include "ui/art/art.h"
#include "ui/art/kept_pictures.h"
#include "ui/art_button.h"
#include "ui/picture_button.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace kalvora {
namespace {

QString keptRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/kalvora");
}

QStringList keptFiles()
{
    QStringList files;
    // Sub-folders are searched because kept pictures sit in a folder below the root.
    for (QDirIterator it(keptRoot(), {QStringLiteral("*.pic")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        files << it.next();
    return files;
}

art::Background scene()
{
    return {.size = QSize(300, 200), .theme = art::Theme::Mint, .title = QStringLiteral("测试 Kalvora")};
}

// Paints (or reads) the background with the pictures kept on disk, as a fresh process would.
QImage keptBackground()
{
    // Without this clear, the background could come straight from memory and never touch the disk.
    QPixmapCache::clear();
    const art::KeepOnDisk keep;
    const QImage image = art::background(scene()).toImage().convertToFormat(QImage::Format_ARGB32);
    art::writeKeptPicturesNow(); // what the write timer would do half a second later
    return image;
}

class KeptPictures : public ::testing::Test {
  protected:
    void SetUp() override { QDir(keptRoot()).removeRecursively(); }
};

TEST_F(KeptPictures, AKeptPictureReadsBackAsPaintedAndOnlyWhileKeeping)
{
    QPixmapCache::clear();
    // The reference is painted with no KeepOnDisk alive, so it cannot have come from a kept file.
    const QImage painted = art::background(scene()).toImage().convertToFormat(QImage::Format_ARGB32);
    art::writeKeptPicturesNow();
    EXPECT_TRUE(keptFiles().isEmpty()) << "nothing is kept without a KeepOnDisk";
    {
        QPixmapCache::clear();
        const art::KeepOnDisk keep;
        art::background(scene());
        EXPECT_TRUE(keptFiles().isEmpty()) << "the write waits, so the window is not held up";
    }

    // The sync count must not change across a cache write.
    const std::uint64_t syncs = diskSyncCount();
    EXPECT_EQ(keptBackground(), painted);
    EXPECT_EQ(diskSyncCount(), syncs) << "a cache is written without a disk sync";
    ASSERT_EQ(keptFiles().size(), 1);
    const QString file = keptFiles().front();
    // The modification time is noted so the second read can show the file was left untouched.
    const QDateTime written = QFileInfo(file).lastModified();

    // Read back: the same pixels, and the file is not written again.
    EXPECT_EQ(keptBackground(), painted);
    EXPECT_EQ(QFileInfo(file).lastModified(), written);
}

TEST_F(KeptPictures, TheWriteTimerHandsThePicturesToTheWriterThread)
{
    QPixmapCache::clear();
    QImage painted;
    {
        const art::KeepOnDisk keep;
        painted = art::background(scene()).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // Only the event loop runs here: the timer fires and the writer thread writes the file.
    QTRY_COMPARE(keptFiles().size(), 1);
    art::writeKeptPicturesNow(); // the write that made the file visible may still be closing it
    EXPECT_EQ(keptBackground(), painted);
}

TEST_F(KeptPictures, ADamagedOrForeignFileIsPaintedAnewAndReplaced)
{
    // Writes the single kept file, whose intact bytes are then the expected content after every
    // repair.
    const QImage painted = keptBackground();
    ASSERT_EQ(keptFiles().size(), 1);
    const QString file = keptFiles().front();
    const QByteArray sound = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(sound.isEmpty());

    // A failing ASSERT inside this lambda returns only from the lambda, so the loop still goes on
    // to the next case.
    const auto damage = [&](const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    QByteArray wrongKey = sound;
    wrongKey[40] = static_cast<char>(wrongKey[40] ^ 0x55); // inside the key that follows the header
    QByteArray wrongMagic = sound;
    wrongMagic[0] = 'X';
    // An intact header and key over pixels that are noise.
    QByteArray noise = sound;
    // Overwrites the second half with bytes computed from each index.
    for (qsizetype i = noise.size() / 2; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    QByteArray oneByte = sound;
    // One bit flipped near the end, in the pixels; even this must count as damage.
    oneByte[oneByte.size() - 5] = static_cast<char>(oneByte[oneByte.size() - 5] ^ 1);
    // Seven cases: empty, cut in half, one byte too many, a changed key, a changed first byte,
    // noisy pixels and one flipped bit. Each must give back the painted pixels and leave the file
    // byte-equal to the intact one.
    for (const QByteArray& bytes :
         {QByteArray(), sound.left(sound.size() / 2), sound + "x", wrongKey, wrongMagic, noise, oneByte}) {
        damage(bytes);
        EXPECT_EQ(keptBackground(), painted) << "a file of " << bytes.size() << " bytes";
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), sound) << "the damaged file is replaced";
    }
}

TEST_F(KeptPictures, PicturesOfAnotherBuildAreRemovedWhenThisOneKeepsItsOwn)
{
    // A sibling folder named like another build's pictures folder, holding one empty stray file.
    const QString other = keptRoot() + QStringLiteral("/pictures-0123456789abcdef");
    ASSERT_TRUE(QDir().mkpath(other));
    QFile stale(other + QStringLiteral("/old.pic"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    keptBackground();
    // Keeping a picture for this build removes the other folder entirely, leaving only this
    // build's one file.
    EXPECT_FALSE(QFileInfo::exists(other));
    EXPECT_EQ(keptFiles().size(), 1);
}

TEST(KeptPicturesAtRatios, APictureKeptForOneSizeIsNeverShownAtAnother)
{
    const QString generation = QStringLiteral("ratio test");
    const QString key = QStringLiteral("ratio|picture");
    const QSize size(30, 20);
    // The same key is kept twice: red at ratio 1 in a 30×20 pixmap, and blue at ratio 2 in a 60×40
    // one. keyAtRatio keeps the two entries apart.
    for (const qreal ratio : {1.0, 2.0}) {
        QPixmap picture(QSize(qCeil(size.width() * ratio), qCeil(size.height() * ratio)));
        picture.fill(ratio == 1.0 ? Qt::red : Qt::blue);
        art::keepPicture(generation, art::keyAtRatio(key, ratio), picture);
    }
    art::writeKeptPicturesNow();
    for (const qreal ratio : {1.0, 2.0}) {
        const std::optional<QPixmap> kept =
            art::readKeptPicture(generation, art::keyAtRatio(key, ratio), size, ratio);
        ASSERT_TRUE(kept.has_value()) << ratio;
        EXPECT_EQ(kept->devicePixelRatio(), ratio);
        EXPECT_EQ(kept->deviceIndependentSize(), QSizeF(size));
        EXPECT_EQ(kept->toImage().pixelColor(0, 0), ratio == 1.0 ? QColor(Qt::red) : QColor(Qt::blue));
    }
    // Another ratio's key, or this key read as if painted at another ratio: not taken.
    EXPECT_FALSE(art::readKeptPicture(generation, art::keyAtRatio(key, 1.5), size, 1.5).has_value());
    // The ratio-1 key asked for at ratio 2 is refused, even though a file for that key exists.
    EXPECT_FALSE(art::readKeptPicture(generation, art::keyAtRatio(key, 1.0), size, 2.0).has_value());
}

TEST(ArtButton, ThePressedPictureIsPaintedOnTheFirstPressOnly)
{
    QWidget parent;
    parent.resize(200, 200);
    // Cleared so that the lookups below can only find pictures this button painted.
    QPixmapCache::clear();
    art::ButtonLook look{.caption = QStringLiteral("开始"), .theme = art::Theme::Sky};
    ui::PictureButton* button =
        ui::artButton(&parent, QStringLiteral("Image1"), QRect(10, 10, 120, 60), look);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // The button's actual size is copied into look because the cache key includes width and
    // height.
    look.size = button->size();
    const auto cached = [](const art::ButtonLook& l, bool pressed) {
        // The art module's cache holds a picture once it was painted; find it through a fresh
        // painting's key by comparing pixels.
        QPixmap found;
        // Rebuilds the cache key for the current painting ratio, with "p" for pressed and "n" for
        // normal. find reports whether that picture is held.
        return QPixmapCache::find(
            art::keyAtRatio(QStringLiteral("button|%1|%2|%3|%4|%5|s|%6")
                                .arg(l.caption, l.emoji)
                                .arg(static_cast<int>(l.theme))
                                .arg(l.size.width())
                                .arg(l.size.height())
                                .arg(pressed ? QStringLiteral("p") : QStringLiteral("n")),
                            art::paintingRatio()),
            &found);
    };
    // Showing the button paints only its normal picture.
    EXPECT_TRUE(cached(look, false));
    EXPECT_FALSE(cached(look, true)) << "painted before anyone pressed the button";
    button->clearFocus(); // the picture alone, without the keyboard's focus ring
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    // repaint paints immediately rather than through the event loop, so the pressed picture is in
    // the cache before the check.
    button->repaint();
    EXPECT_TRUE(cached(look, true));
    const QImage shown = button->grab().toImage();
    // The grabbed widget must equal the pressed picture scaled to the button's size.
    EXPECT_EQ(shown, art::button(look, true).scaled(button->size()).toImage());
    // Ends the press so that it does not outlast the test.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
}

} // namespace
} // namespace kalvora
