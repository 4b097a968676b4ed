/*
 * Checks the program's memory release by watching how much of the mapped font files stays
 * resident, using the kernel's per-mapping accounting in /proc/self/smaps. The same text is drawn
 * before and after each release, and the two drawings must match pixel for pixel.
 */
#include "ui/art/art.h"
#include "ui/memory.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace kalvora {
namespace {

// Resident kilobytes of this process's font file mappings, from the kernel's own accounting.
long fontFileResidentKiB()
{
    std::ifstream smaps("/proc/self/smaps");
    long total = 0;
    bool inFont = false;
    for (std::string line; std::getline(smaps, line);) {
        // Mapping header lines begin with a hex address range. The flag is set when that mapping's
        // path ends in a font extension, and the Rss line below it is then added.
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 16) {
            inFont = false;
            for (const char* ending : {".ttf", ".ttc", ".otf", ".otc"})
                inFont = inFont || line.ends_with(ending);
        } else if (inFont && line.starts_with("Rss:")) {
            // stol skips the blanks after "Rss:" and stops at " kB".
            total += std::stol(line.substr(4));
        }
    }
    return total;
}

QImage text(const QString& words)
{
    QImage image(400, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(art::uiFont(28, true));
    painter.drawText(image.rect(), Qt::AlignCenter, words);
    return image;
}

TEST(Memory, FontPagesAreHandedBackAndTextsDrawTheSameAfterwards)
{
    const QString words = QStringLiteral("小朋友口算练习：乘法除法加法减法");
    const QImage before = text(words);
    const long held = fontFileResidentKiB();
    ASSERT_GT(held, 0) << "no font file is mapped; the interface font is missing";
    ui::releaseMemoryNow();
    // At least half of the resident font pages must be handed back.
    EXPECT_LT(fontFileResidentKiB(), held / 2) << "held " << held << " KiB before";
    EXPECT_EQ(text(words), before);
}

TEST(Memory, TheReleaseAfterAWindowGoesRunsOnceForManyWindows)
{
    ui::setUpMemoryUse();
    EXPECT_EQ(QPixmapCache::cacheLimit(), 4 * 1024);
    text(QStringLiteral("再来一次"));
    // Several requests pile up before the event loop runs. A single processEvents must then
    // release the font pages.
    for (int i = 0; i < 5; ++i)
        ui::releaseMemorySoon();
    const long held = fontFileResidentKiB();
    ASSERT_GT(held, 0);
    QApplication::processEvents();
    EXPECT_LT(fontFileResidentKiB(), held / 2);
}

} // namespace
} // namespace kalvora
