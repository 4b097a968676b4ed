// Windows at a larger size: the largest window that the automatic size fits to the screen, the
// size chooser of the main menu, and the sharpness of the windows drawn at 200 %.
#include "app/main_menu_window.h"
#include "app/window_scaling.h"
#include "app/window_table.h"
#include "app/window_walk.h"
#include "core/program_folder.h"
#include "ui/art/art.h"
#include "ui/picture_button.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

using namespace kalvora;

namespace {

// The print preview takes nine tenths of the screen whatever the size, so it fits any screen.
bool sizedByTheScreen(std::string_view name)
{
    return name == "PrnPrv";
}

TEST(WindowScale, TheLargestWindowIsTheOneTheAutomaticSizeFits)
{
    int widest = 0, tallest = 0;
    for (const ui::WindowEntry& entry : windowTable()) {
        if (sizedByTheScreen(entry.name))
            continue;
        const std::unique_ptr<ui::FormWindow> window(entry.create());
        EXPECT_LE(window->width(), kLargestWindow.width) << entry.name;
        EXPECT_LE(window->height(), kLargestWindow.height) << entry.name;
        widest = std::max(widest, window->width());
        tallest = std::max(tallest, window->height());
    }
    EXPECT_EQ(widest, kLargestWindow.width);
    EXPECT_EQ(tallest, kLargestWindow.height);
    // What the automatic size then draws at on the common screens (free areas without a panel).
    EXPECT_DOUBLE_EQ(automaticScale({1920, 1080}, kLargestWindow), 1.5);
    EXPECT_DOUBLE_EQ(automaticScale({1366, 768}, kLargestWindow), 1.0);
    EXPECT_DOUBLE_EQ(automaticScale({2560, 1440}, kLargestWindow), 2.0);
}

// The main menu with a restart that only counts.
struct MenuWithRestart {
    int restarts = 0;
    std::unique_ptr<start> menu;
    MenuWithRestart()
    {
        setRestarter([this] { ++restarts; });
        menu = std::make_unique<start>();
        menu->show();
    }
    ~MenuWithRestart() { setRestarter(nullptr); }
    void click(const char* name)
    {
        auto* button = menu->findChild<ui::PictureButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

TEST(WindowScale, TheMainMenuKeepsTheChosenSizeAndStartsAgainOnlyForAnotherScale)
{
    std::filesystem::remove(ProgramFolder::root() / "window-size.cfg");
    {
        MenuWithRestart run;
        // This run draws at 100 % (no scale was applied); the offscreen screen is 800 × 600, too
        // small for more: 大 is kept, but draws at 100 % all the same.
        run.click("sizeLarge");
        EXPECT_EQ(readWindowSize(), WindowSize::Large);
        EXPECT_EQ(run.restarts, 0);
        run.click("sizeLarge");
        EXPECT_EQ(run.restarts, 0);
        run.click("sizeStandard");
        EXPECT_EQ(readWindowSize(), WindowSize::Standard);
    }
    {
        // A new menu shows the kept choice pressed in, and the others as buttons to press.
        MenuWithRestart run;
        const auto picture = [&](const char* name) {
            return run.menu->findChild<ui::PictureButton*>(QString::fromLatin1(name))->grab().toImage();
        };
        const QImage standard = picture("sizeStandard");
        run.click("sizeAuto");
        EXPECT_EQ(readWindowSize(), WindowSize::Automatic);
        EXPECT_NE(picture("sizeStandard"), standard);
        EXPECT_EQ(run.restarts, 0);
    }
}

// ---------------------------------------------------------------------------------------------
// Sharpness, measured over the places the art module paints (the picture buttons, the labels that
// show a picture, the background's banner), since the texts of the controls beside them are sharp
// at any size and would hide a blurred picture. A picture painted small and scaled up is either
// blurred (smooth scaling) or blocky (each pixel repeated, as Qt draws a small picture without
// smoothing), so two measures are taken, each blind to one of the two:
// - edge sharpness, the mean absolute Laplacian (four neighbours): a blurred edge spreads its step
//   over more pixels and has a smaller second difference; a blocky one keeps hard steps and passes;
// - detail inside a 100 % pixel, the mean difference between the device pixels that share one
//   100 % pixel: none at all in a blocky picture, some in a smooth one.

QImage grey(const QImage& image)
{
    return image.convertToFormat(QImage::Format_Grayscale8);
}

// The area of a place in a picture drawn at twice the size, within the picture.
QRect doubled(const QRect& place, const QImage& picture, int margin)
{
    return QRect(place.topLeft() * 2, place.size() * 2)
        .intersected(picture.rect().adjusted(margin, margin, -margin, -margin));
}

double edgeSharpness(const QImage& picture, const std::vector<QRect>& places)
{
    const QImage g = grey(picture);
    double sum = 0, pixels = 0;
    for (const QRect& place : places) {
        const QRect area = doubled(place, g, 1);
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const uchar* above = g.constScanLine(y - 1);
            const uchar* line = g.constScanLine(y);
            const uchar* below = g.constScanLine(y + 1);
            for (int x = area.left(); x <= area.right(); ++x)
                sum += std::abs(4 * int(line[x]) - line[x - 1] - line[x + 1] - above[x] - below[x]);
        }
        pixels += double(area.width()) * area.height();
    }
    return pixels == 0 ? 0 : sum / pixels;
}

double detailInsidePixels(const QImage& picture, const std::vector<QRect>& places)
{
    const QImage g = grey(picture);
    double sum = 0, pairs = 0;
    for (const QRect& place : places) {
        const QRect area = doubled(place, g, 0);
        for (int y = area.top() & ~1; y + 1 <= area.bottom(); y += 2) {
            const uchar* upper = g.constScanLine(y);
            const uchar* lower = g.constScanLine(y + 1);
            for (int x = area.left() & ~1; x + 1 <= area.right(); x += 2) {
                sum += std::abs(int(upper[x]) - upper[x + 1]) + std::abs(int(lower[x]) - lower[x + 1]) +
                       std::abs(int(upper[x]) - lower[x]) + std::abs(int(upper[x + 1]) - lower[x + 1]);
                pairs += 4;
            }
        }
    }
    return pairs == 0 ? 0 : sum / pairs;
}

// A picture painted at 100 % and scaled up to 200 % (bilinear).
QImage scaledUp(const QImage& picture)
{
    return picture.scaled(picture.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The places of a window face that the art module paints, in the window's logical pixels.
std::vector<QRect> picturePlaces(const test::WindowFace& face)
{
    std::vector<QRect> places;
    for (QWidget* control : face.window.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<QLabel*>(control);
        const bool picture =
            qobject_cast<ui::PictureButton*>(control) || (label && !label->pixmap().isNull());
        if (picture && control->isVisible())
            places.push_back(QRect(control->mapTo(&face.window, QPoint()), control->size())
                                 .intersected(face.window.rect()));
    }
    const art::PaintedPlaces painted = art::paintedPlaces(face.window.background());
    if (!painted.banner.isEmpty())
        places.push_back(painted.banner);
    if (places.empty())
        places.push_back(face.window.rect());
    return places;
}

// The margins, against the 100 % picture scaled up smoothly. Painted at 200 % the windows' pictures
// have 2.1 to 3.2 times its edge sharpness (scaled up smoothly: 0.9 to 1.05) and 0.82 to 2.4 times
// its detail inside a pixel (scaled up blocky: none; painted at 100 % and drawn by Qt at 200 %: 0
// to 0.65).
constexpr double kSharperEdges = 1.25;
constexpr double kDetailInside = 0.72;

int runProgram(const QString& words)
{
    return std::system(
        ("env -u QT_SCALE_FACTOR '" KALVORA_EXECUTABLE "' " + words.toStdString() + " >/dev/null 2>&1")
            .c_str());
}

TEST(WindowScale, EveryWindowAt200PercentIsSharperThanIts100PercentPictureScaledUp)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString standard = folder.filePath(QStringLiteral("100")),
                  large = folder.filePath(QStringLiteral("200"));
    ASSERT_EQ(runProgram(QStringLiteral("--snapshot '%1'").arg(standard)), 0);
    ASSERT_EQ(runProgram(QStringLiteral("--snapshot '%1' --scale 2").arg(large)), 0);

    int faces = 0;
    test::forEachWindowFace([&](const test::WindowFace& face) {
        if (sizedByTheScreen(face.name.toStdString()))
            return;
        const std::string name = face.label().toStdString();
        const QImage small(QDir(standard).filePath(face.label() + QStringLiteral(".png")));
        const QImage big(QDir(large).filePath(face.label() + QStringLiteral(".png")));
        ASSERT_FALSE(small.isNull()) << name;
        ASSERT_EQ(big.size(), small.size() * 2) << name;
        const std::vector<QRect> places = picturePlaces(face);
        const QImage smooth = scaledUp(small);
        const double edges = edgeSharpness(big, places), smoothEdges = edgeSharpness(smooth, places);
        const double inside = detailInsidePixels(big, places),
                     smoothInside = detailInsidePixels(smooth, places);
        EXPECT_GE(edges, kSharperEdges * smoothEdges) << name << ": " << edges << " vs " << smoothEdges;
        EXPECT_GE(inside, kDetailInside * smoothInside) << name << ": " << inside << " vs " << smoothInside;
        // Each measure tells the scaled bitmap it is made for: the 200 % picture halved and scaled up
        // smoothly again is blurred, the 100 % picture with each pixel repeated is blocky.
        const QImage blurred =
            scaledUp(big.scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        EXPECT_LT(edgeSharpness(blurred, places), kSharperEdges * smoothEdges) << name;
        const QImage blocky = small.scaled(small.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        EXPECT_LT(detailInsidePixels(blocky, places), kDetailInside * smoothInside) << name;
        ++faces;
    });
    EXPECT_GE(faces, static_cast<int>(windowTable().size()) - 1);
}

} // namespace
