/*
 * Exercises the program's Qt user-interface services under a live QApplication and GoogleTest:
 * picture buttons, the digit-only answer box, sound files and playback, the frameless form window,
 * emoji art, option pointers, the window navigator and Qt's own translations. The sound tests work
 * on the real sound folder under ProgramFolder::root(), so one test's files can remain for the
 * next. The navigator tests share the single Navigator instance and its window table, and they
 * close every window they open. Deletions are run with the local deleteLater helper before a test
 * checks whether a QPointer has gone null.
 */
#include "core/program_folder.h"
#include "core/wave_sounds.h"
#include "support/disk_faults.h"
#include "support/files.h"
#include "support/temp_home.h"
#include "ui/answer_box.h"
#include "ui/art/art.h"
#include "ui/controls.h"
#include "ui/form_window.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"
#include "ui/sound.h"
#include "ui/translations.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QRawFont>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

using namespace kalvora;
namespace fs = std::filesystem;

TEST(PictureButton, ShowsPressedWhileHeldAndClicksOnlyWhenReleasedOver)
{
    // The parent gives the button a shown window so that mouse events and the cursor apply; the
    // button covers local pixels 0..49.
    QWidget parent;
    parent.resize(200, 200);
    ui::PictureButton button(QStringLiteral("Picture9"), QRect(10, 10, 50, 50), &parent);
    QSignalSpy clicks(&button, &ui::PictureButton::clicked);
    parent.show();

    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(button.showsPressed());
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(button.showsPressed());
    EXPECT_EQ(clicks.count(), 1);

    // Released outside the button: normal picture again, no click.
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    // (120, 120) in button coordinates lies outside the 50 by 50 button, so the release only
    // restores the normal picture.
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(120, 120));
    EXPECT_FALSE(button.showsPressed());
    EXPECT_EQ(clicks.count(), 1);

    // The right button shows the pressed picture but does not click.
    QTest::mousePress(&button, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(button.showsPressed());
    QTest::mouseRelease(&button, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
    // The hand cursor marks an enabled button; the next test checks that a disabled one drops it.
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
}

TEST(PictureButton, ADisabledButtonIsFadedTakesNoClickAndShowsNoHandOrHover)
{
    QWidget parent;
    parent.resize(200, 200);
    ui::PictureButton button(QStringLiteral("Picture9"), QRect(10, 10, 50, 50), &parent);
    QPixmap picture(50, 50);
    picture.fill(QColor(200, 30, 30));
    button.setPicture(picture);
    QSignalSpy clicks(&button, &ui::PictureButton::clicked);
    QSignalSpy hovers(&button, &ui::PictureButton::hovered);
    parent.show();
    // A solid red picture makes the fade measurable at one pixel; this grab is the reference that
    // re-enabling must match exactly.
    const QImage enabled = button.grab().toImage();

    // ui::setUsable and setEnabled are one switch: both fade the button's own picture.
    ui::setUsable(&button, false);
    EXPECT_FALSE(button.isEnabled());
    // No graphics effect is installed, so the fade must come from the button's own painting.
    EXPECT_EQ(button.graphicsEffect(), nullptr);
    const QImage disabled = button.grab().toImage();
    const QColor faded = disabled.pixelColor(25, 25);
    // Fading both lightens the red by more than 40 lightness and cuts its saturation to under
    // half.
    EXPECT_GT(faded.lightness(), QColor(200, 30, 30).lightness() + 40) << faded.name().toStdString();
    EXPECT_LT(faded.hslSaturation(), QColor(200, 30, 30).hslSaturation() / 2);
    EXPECT_NE(button.cursor().shape(), Qt::PointingHandCursor);
    // A disabled button gets a synthetic enter event and a click, and neither the hovered nor the
    // clicked signal may fire.
    QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    QApplication::sendEvent(&button, &enter);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(hovers.count(), 0);

    button.setUsable(true);
    // Re-enabling must give back the very pixels of the enabled grab, not merely a similar
    // picture.
    EXPECT_EQ(button.grab().toImage(), enabled);
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(hovers.count(), 1);
}

TEST(AnswerBox, TakesDigitsBackspaceAndEnterOnly)
{
    ui::AnswerBox box(QStringLiteral("Text1"), nullptr);
    QSignalSpy entered(&box, &ui::AnswerBox::entered);
    // From "1a2 -3.x" only the digits 1, 2 and 3 are kept, giving "123".
    QTest::keyClicks(&box, QStringLiteral("1a2 -3.x"));
    EXPECT_EQ(box.text(), QStringLiteral("123"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("12"));
    // With the cursor at the end, Delete has nothing to remove and Space is refused, so the text
    // stays "12".
    QTest::keyClick(&box, Qt::Key_Delete);
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_EQ(box.text(), QStringLiteral("12"));
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Enter);
    // Return and Enter each emit entered once, which makes two.
    EXPECT_EQ(entered.count(), 2);

    // Pasting: digits are taken, anything else is refused whole.
    QApplication::clipboard()->setText(QStringLiteral("45"));
    box.paste();
    EXPECT_EQ(box.text(), QStringLiteral("1245"));
    QApplication::clipboard()->setText(QStringLiteral("6-7"));
    // "6-7" is refused as a whole rather than pasted as "67", so the text stays "1245".
    box.paste();
    EXPECT_EQ(box.text(), QStringLiteral("1245"));
}

TEST(AnswerBox, FullWidthDigitsFromAnInputMethodBecomeDigits)
{
    ui::AnswerBox box(QStringLiteral("Text1"), nullptr);
    // An input method in full-width mode commits "３７"; a full-width key press types "８".
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("\uFF13\uFF17"));
    QApplication::sendEvent(&box, &commit);
    EXPECT_EQ(box.text(), QStringLiteral("37"));
    // The cursor ends after the two committed digits, as it would after typing them.
    EXPECT_EQ(box.cursorPosition(), 2);
    // A key press with no key code whose text is a full-width digit is turned into its plain digit
    // as well.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\uFF18"));
    QApplication::sendEvent(&box, &press);
    EXPECT_EQ(box.text(), QStringLiteral("378"));
    QInputMethodEvent letters;
    letters.setCommitString(QStringLiteral("\uFF21\uFF22")); // full-width letters stay out
    QApplication::sendEvent(&box, &letters);
    EXPECT_EQ(box.text(), QStringLiteral("378"));

    // A pasted number with blanks around it, in full-width digits, is taken as its digits.
    box.clear();
    // The leading space and the trailing ideographic space are trimmed, leaving the full-width
    // digits for 4 and 5.
    QApplication::clipboard()->setText(QStringLiteral(" \uFF14\uFF15\u3000"));
    box.paste();
    EXPECT_EQ(box.text(), QStringLiteral("45"));
    // The box is not cleared first: an accepted "4 5" would give "4545", so the unchanged "45"
    // shows that the inner blank refuses the whole paste.
    QApplication::clipboard()->setText(QStringLiteral("4 5"));
    box.paste();
    EXPECT_EQ(box.text(), QStringLiteral("45"));
}

TEST(Sound, SilentWithoutFileOrIndexAndSaveFileFromResWritesTheBuiltInBytes)
{
    const fs::path sound = ProgramFolder::root() / "sound";
    // With the sound folder gone, playing index 0 records no file path.
    fs::remove_all(sound);
    ui::PlaySoundEffect(0);
    EXPECT_TRUE(ui::lastSoundPlayed().isEmpty()) << "no sound folder: silence";
    // SaveFileFromRes does not create the folder.
    EXPECT_FALSE(ui::SaveFileFromRes(134, QStringLiteral("CUSTOM"),
                                     QString::fromStdString((sound / "click.wav").string())));

    fs::create_directories(sound);
    const QString click = QString::fromStdString((sound / "click.wav").string());
    ASSERT_TRUE(ui::SaveFileFromRes(134, QStringLiteral("CUSTOM"), click));
    // An unknown resource number fails, and it leaves the click file written just before as it
    // was.
    EXPECT_FALSE(ui::SaveFileFromRes(999, QStringLiteral("CUSTOM"), click));
    std::ifstream in(sound / "click.wav", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes, builtInWave(BuiltInSound::Click));
    // The written bytes begin with a RIFF WAVE header: "RIFF" at offset 0, then after the 4-byte
    // size field "WAVE" and the "fmt " chunk tag.
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");

    ui::PlaySoundEffect(ui::Sound::Click);
    EXPECT_EQ(ui::lastSoundPlayed(), click);
    // -1 and 5 are outside the sound indices; 3 and 4 name files this test never writes, so each
    // plays nothing and records an empty path.
    for (int index : {-1, 5, 3, 4}) { // out of range, or files nobody wrote
        ui::PlaySoundEffect(index);
        EXPECT_TRUE(ui::lastSoundPlayed().isEmpty()) << index;
    }
    ui::closeAllMultimedia(); // nothing open: nothing happens
}

TEST(Sound, AFullDiskLeavesTheOldSoundsWhole)
{
    const fs::path sound = ProgramFolder::root() / "sound";
    fs::create_directories(sound);
    const QString win = QString::fromStdString((sound / "win.wav").string());
    const QString lose = QString::fromStdString((sound / "lose.wav").string());
    // Removing lose.wav first lets the test show that a failed save creates no file.
    fs::remove(sound / "lose.wav");
    ASSERT_TRUE(ui::SaveFileFromRes(136, QStringLiteral("CUSTOM"), win));
    {
        // The FullDisk object makes writes fail only while it is in scope.
        const test::FullDisk full;
        EXPECT_FALSE(ui::SaveFileFromRes(136, QStringLiteral("CUSTOM"), win));
        EXPECT_FALSE(ui::SaveFileFromRes(135, QStringLiteral("CUSTOM"), lose));
    }
    // The failed rewrite leaves the earlier copy of win.wav byte for byte as it was.
    EXPECT_EQ(test::fileBytes(sound / "win.wav"), builtInWave(BuiltInSound::Win));
    EXPECT_FALSE(fs::exists(sound / "lose.wav")) << "no 0-byte sound is left";
    // The count of two relies on click.wav left in the folder by the sound test above, together
    // with win.wav.
    EXPECT_EQ(std::distance(fs::directory_iterator(sound), fs::directory_iterator()), 2)
        << "click and win only";
}

TEST(BuiltInSounds, AreDistinctShortPcmWaves)
{
    std::set<std::string> seen;
    for (BuiltInSound s : {BuiltInSound::Click, BuiltInSound::Win, BuiltInSound::Lose}) {
        const std::string& wave = builtInWave(s);
        // A canonical WAVE header takes 44 bytes, so each wave must carry sample data after it.
        ASSERT_GT(wave.size(), 44u);
        // In that header, offset 20 holds the audio format, where 1 means PCM, and offset 34 holds
        // the bits per sample.
        EXPECT_EQ(static_cast<unsigned char>(wave[20]), 1) << "PCM";
        EXPECT_EQ(static_cast<unsigned char>(wave[34]), 16) << "16-bit";
        EXPECT_LT(wave.size(), 64u * 1024u) << "short";
        seen.insert(wave);
    }
    // Three distinct waves in the set mean no two built-in sounds share the same bytes.
    EXPECT_EQ(seen.size(), 3u);
}

TEST(FormWindow, DragsByBackgroundKeepingTheGrabPoint)
{
    ui::FormWindow window(QStringLiteral("dragTest"), 3000, 3000);
    auto* child = new QWidget(&window);
    child->setGeometry(0, 0, 20, 20);
    window.show();
    window.move(100, 100);
    const QPoint start = window.pos();

    // The press grabs the window at local (50, 60); the move reports the global point start plus
    // (80, 100), so keeping the grab point moves the window by (30, 40).
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(50, 60));
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 60), QPointF(start + QPoint(50 + 30, 60 + 40)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &move);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(80, 100));
    EXPECT_EQ(window.pos(), start + QPoint(30, 40));

    // A press on a control does not drag the window.
    const QPoint before = window.pos();
    // (5, 5) lies on the 20 by 20 child, so this press starts no drag and the later move leaves
    // the window where it was.
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent move2(QEvent::MouseMove, QPointF(5, 5), QPointF(before + QPoint(300, 300)), Qt::NoButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(&window, &move2);
    EXPECT_EQ(window.pos(), before);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    // The window is frameless and ends up 200 by 200.
    EXPECT_EQ(window.size(), QSize(200, 200));
}

TEST(Art, CataloguesAreLargeDistinctAndInTheEmojiFont)
{
    const QRawFont emojiFont = QRawFont::fromFont(art::emojiFont(32));
    ASSERT_TRUE(emojiFont.isValid());
    const std::pair<art::Catalog, int> needs[] = {
        {art::Catalog::Objects, 310}, {art::Catalog::Prizes, 100}, {art::Catalog::Small, 248}};
    for (const auto& [catalog, least] : needs) {
        std::set<QString> glyphs;
        for (int i = 0; i < art::catalogSize(catalog); ++i) {
            const QString glyph = art::catalogGlyph(catalog, i);
            // Only the first code point of each glyph is checked against the emoji font.
            EXPECT_TRUE(emojiFont.supportsCharacter(glyph.toUcs4().front())) << glyph.toStdString();
            glyphs.insert(glyph);
        }
        EXPECT_GE(static_cast<int>(glyphs.size()), least);
        // The glyph count must reach the catalogue's minimum, and since the set drops repeats, it
        // must also equal the catalogue size.
        EXPECT_EQ(static_cast<int>(glyphs.size()), art::catalogSize(catalog)) << "no repeats";
    }
}

TEST(Pointer, StandsInTheGapBesideItsOptionAndShrinksToAGapTooNarrow)
{
    QWidget window;
    window.resize(400, 100);
    // wide spans x 100..159 and narrow starts at 172, leaving a 12-pixel gap from 160 to 171; far
    // starts at 300 with open space to its left.
    auto* wide = new ui::PictureButton(QStringLiteral("wide"), QRect(100, 20, 60, 30), &window);
    auto* narrow = new ui::PictureButton(QStringLiteral("narrow"), QRect(172, 20, 60, 30), &window);
    auto* far = new ui::PictureButton(QStringLiteral("far"), QRect(300, 20, 60, 30), &window);
    auto* pointer = new QLabel(&window);
    pointer->resize(24, 24);

    ui::pointAt(pointer, wide);
    EXPECT_TRUE(ui::isPointer(pointer));
    // 75 + 24 puts the pointer's right edge at 98, one pixel clear of wide at 100; its centre at y
    // 34 lines it up with the option.
    EXPECT_EQ(pointer->geometry(), QRect(75, 22, 24, 24)); // full size, level with the option
    // Only 12 pixels between two options: the pointer shrinks into them.
    ui::pointAt(pointer, narrow);
    // In the 12-pixel gap the pointer shrinks to 10 by 10 at x 161..170, one pixel from each
    // option, and it stays centred on y 34.
    EXPECT_EQ(pointer->geometry(), QRect(161, 29, 10, 10));
    EXPECT_FALSE(pointer->geometry().intersects(wide->geometry()));
    // And grows back where there is room.
    ui::pointAt(pointer, far);
    EXPECT_EQ(pointer->size(), QSize(24, 24));
    // Back at full size, the pointer's right edge is at 298, one pixel left of far.
    EXPECT_EQ(pointer->geometry().right(), 298);
    // A pointer on the right of its option.
    ui::pointAt(pointer, wide, ui::PointerSide::Right);
    // To the right of wide the pointer falls into the same 12-pixel gap before narrow, so it gets
    // the same shrunken rectangle.
    EXPECT_EQ(pointer->geometry(), QRect(161, 29, 10, 10));
    // A backdrop that holds the option is not in the way; a hidden control neither.
    auto* panel = new QLabel(&window);
    panel->setGeometry(90, 10, 150, 50);
    narrow->hide();
    // The panel overlaps wide but wholly holds it, and narrow is hidden, so neither counts as in
    // the way: the pointer keeps full size at x 161.
    ui::pointAt(pointer, wide, ui::PointerSide::Right);
    EXPECT_EQ(pointer->size(), QSize(24, 24));
    EXPECT_EQ(pointer->x(), 161);
}

TEST(Art, EveryPictureAChildCountsShowsOneThing)
{
    // Pictures that show a pair, a bunch or a pile: a child counting them counts the things in them.
    const QString several =
        QStringLiteral("🍒🎎🧦🧤🥜🍡📚🎏🐾🍇🫐🫘🍟🍿🍢🥞🥓🧆🍻🥂🍴🥢🍱🌾🍂"
                       "🍃"
                       "🎭🪆👣👀💐🎶📑🖇🧊💕🍣🫒🍶🍽👯👫👬👭👪🎊");
    // The first code point of each catalogue glyph is compared against the code points of these
    // listed pictures.
    const QList<uint> known = several.toUcs4();
    for (const art::Catalog catalog : {art::Catalog::Objects, art::Catalog::Small})
        for (int i = 0; i < art::catalogSize(catalog); ++i) {
            const QString glyph = art::catalogGlyph(catalog, i);
            EXPECT_FALSE(known.contains(glyph.toUcs4().front()))
                << "catalogue " << static_cast<int>(catalog) << " picture " << i << " "
                << glyph.toStdString();
        }
}

TEST(Art, PicturesArePaintedNotBlank)
{
    // Every second pixel in each direction is sampled, and the number of distinct colours is
    // returned; a blank or flat picture gives only a few.
    const auto coloured = [](const QPixmap& picture) {
        const QImage image = picture.toImage();
        std::set<QRgb> colours;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                colours.insert(image.pixel(x, y));
        return colours.size();
    };
    EXPECT_GT(coloured(art::catalogPicture(art::Catalog::Objects, 0, 48)), 10u);
    EXPECT_GT(coloured(art::button({.caption = QStringLiteral("标准练习"), .size = QSize(160, 50)}, false)),
              10u);
    const QImage normal =
        art::button({.caption = QStringLiteral("开始"), .size = QSize(80, 30)}, false).toImage();
    const QImage pressed =
        art::button({.caption = QStringLiteral("开始"), .size = QSize(80, 30)}, true).toImage();
    // The pressed picture of the same button must differ from the normal one.
    EXPECT_NE(normal, pressed);
    // All 45 pairs of the small digits 0 to 9 are compared, so no two digits may paint alike.
    for (int d = 0; d < 10; ++d)
        for (int e = d + 1; e < 10; ++e)
            EXPECT_NE(art::digit(d, art::DigitSize::Small).toImage(),
                      art::digit(e, art::DigitSize::Small).toImage());
}

namespace {

// Each table window has one picture button named Picture1, which the double-click test looks up.
ui::FormWindow* plainWindow(const char* name)
{
    auto* window = new ui::FormWindow(QString::fromLatin1(name), 3000, 2000);
    new ui::PictureButton(QStringLiteral("Picture1"), QRect(10, 10, 80, 40), window);
    return window;
}

// Each name maps to a factory; the navigator tests open windows by these names.
const ui::WindowEntry kPlainWindows[] = {
    {"child", [] { return plainWindow("child"); }},
    {"opener", [] { return plainWindow("opener"); }},
    {"start", [] { return plainWindow("start"); }},
};

// Runs the pending deletions, also those that a deletion itself asked for.
void deleteLater()
{
    // Three rounds cover deletions that post further deletions up to two levels deep.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(Navigator, AWindowOpenedOnTopClosesWithItsOpener)
{
    auto& navigator = ui::Navigator::instance();
    navigator.setWindowTable(kPlainWindows);
    QPointer<ui::FormWindow> opener = navigator.open("opener");
    QPointer<ui::FormWindow> child = navigator.open("child", opener);
    ASSERT_TRUE(child && child->isVisible());

    // Hiding the opener keeps the child; closing it for good closes the child too.
    opener->hide();
    EXPECT_TRUE(child->isVisible());
    opener->show();
    opener->close();
    deleteLater();
    EXPECT_TRUE(opener.isNull());
    EXPECT_TRUE(child.isNull());

    // Only the latest opener counts.
    QPointer<ui::FormWindow> first = navigator.open("opener");
    QPointer<ui::FormWindow> menu = navigator.open("start");
    child = navigator.open("child", first);
    // Opening "child" again with menu as opener makes menu its opener: closing first then leaves
    // the child shown, and closing menu destroys it.
    navigator.open("child", menu);
    first->close();
    deleteLater();
    ASSERT_FALSE(child.isNull());
    EXPECT_TRUE(child->isVisible());
    menu->close();
    deleteLater();
    EXPECT_TRUE(child.isNull());
}

TEST(FormWindow, ClosedByTheDesktopTheMainMenuComesBackWhenNothingElseIsShown)
{
    auto& navigator = ui::Navigator::instance();
    navigator.setWindowTable(kPlainWindows);
    QPointer<ui::FormWindow> window = navigator.open("opener");
    ASSERT_NE(window->windowHandle(), nullptr);
    QCloseEvent fromDesktop; // what Alt+F4 or the window list sends to the window
    // The close event goes to the native QWindow rather than the widget, and the posted events it
    // causes are run before deletion.
    QCoreApplication::sendEvent(window->windowHandle(), &fromDesktop);
    QCoreApplication::sendPostedEvents(window);
    deleteLater();
    EXPECT_TRUE(window.isNull());
    // Once the last window is gone the navigator brings up the "start" window; the test closes it
    // again so that later tests begin with no windows.
    QPointer<ui::FormWindow> menu = navigator.find("start");
    ASSERT_FALSE(menu.isNull());
    EXPECT_TRUE(menu->isVisible());
    menu->close();
    deleteLater();
}

TEST(FormWindow, TheRestOfTheDoubleClickThatOpenedAWindowIsNotTaken)
{
    auto* hints = QGuiApplication::styleHints();
    const int interval = hints->mouseDoubleClickInterval();
    // An interval far longer than the test runs, however loaded the machine: the click falls
    // inside it.
    hints->setMouseDoubleClickInterval(60000);
    auto& navigator = ui::Navigator::instance();
    navigator.setWindowTable(kPlainWindows);
    QPointer<ui::FormWindow> window = navigator.open("opener");
    auto* button = window->findChild<ui::PictureButton*>(QStringLiteral("Picture1"));
    QSignalSpy clicks(button, &ui::PictureButton::clicked);
    // A click that falls inside the double-click interval after the window appeared is swallowed,
    // so no clicked signal fires.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_TRUE(window->justAppeared());
    // The interval has passed: with none left, the window no longer counts as just appeared.
    hints->setMouseDoubleClickInterval(0);
    // justAppeared is checked against the current interval, so setting the interval to 0 ends the
    // just-appeared state without waiting.
    EXPECT_FALSE(window->justAppeared());
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
    // The old interval is put back, and the window is deleted directly, since the navigator did
    // not close it.
    hints->setMouseDoubleClickInterval(interval);
    delete window.data();
}

TEST(Translations, QtsOwnButtonsSpeakChinese)
{
    // installQtTranslations must succeed, or the checks below would fail only because no
    // translation is loaded.
    ASSERT_TRUE(ui::installQtTranslations());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("确定"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
}
