// Every window can be used with the keyboard alone and read by a screen reader: Tab reaches every
// button, the focused control wears a ring in its window's colours, Enter and Space press a
// button, Esc leaves the window, and every button has a name. Held over every window of the window
// table in every face the gallery shows, so a window added later is checked by itself; the kit's
// own workings are shown on a small window first.

#include "app/window_table.h"
#include "app/window_walk.h"
#include "ui/answer_box.h"
#include "ui/art_button.h"
#include "ui/controls.h"
#include "ui/form_window.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <set>
#include <vector>

using namespace kalvora;

// Texts in failures as the texts they are.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

std::string where(const QString& window, const QObject* control)
{
    return (window + QLatin1Char(' ') + control->objectName() + QLatin1Char('(') +
            QString::fromLatin1(control->metaObject()->className()) + QLatin1Char(')'))
        .toStdString();
}

// Makes the window the one the keyboard types into, as a click on it would.
void activate(QWidget& window)
{
    QApplication::setActiveWindow(&window);
    ASSERT_EQ(QApplication::activeWindow(), &window);
}

// Presses a key where the keyboard is: the focused control, or the window when none is.
void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused != nullptr && focused->window() == &window ? focused : &window, key, modifiers);
}

// Every control Tab stops at, pressing Tab from the window until the focus comes round again.
std::vector<QWidget*> tabRound(QWidget& window)
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    std::vector<QWidget*> reached;
    const auto limit = window.findChildren<QWidget*>().size() + 2;
    for (qsizetype i = 0; i < limit; ++i) {
        press(window, Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (focused == nullptr || focused == &window || (!reached.empty() && focused == reached.front()))
            break;
        reached.push_back(focused);
    }
    return reached;
}

// The buttons a child can press in this face: picture buttons and Qt's own buttons, enabled and on
// screen.
std::vector<QWidget*> pressableButtons(QWidget& window)
{
    std::vector<QWidget*> buttons;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const bool button = qobject_cast<ui::PictureButton*>(w) || qobject_cast<QAbstractButton*>(w);
        if (button && w->isVisibleTo(&window) && w->isEnabled() && !w->size().isEmpty())
            buttons.push_back(w);
    }
    return buttons;
}

QString accessibleText(QWidget* control, QAccessible::Text text)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    return face == nullptr ? QString() : face->text(text);
}

int channelDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// The band of a place's edge, `width` pixels deep, as the window shows it with and without the
// control focused: how much of it changed plainly, and how much of it turned to the ring's ink.
struct RingSeen {
    double changed = 0;
    double inInk = 0;
};

RingSeen ringSeen(QWidget& window, QWidget* control, const QRect& band, int width)
{
    control->clearFocus();
    QApplication::processEvents();
    const QImage without = window.grab(band).toImage().convertToFormat(QImage::Format_RGB32);
    control->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage with = window.grab(band).toImage().convertToFormat(QImage::Format_RGB32);
    const QColor ink = ui::focusColours(control).ink;
    int edge = 0, changed = 0, inInk = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            if (x >= width && y >= width && x < with.width() - width && y < with.height() - width)
                continue;
            ++edge;
            if (channelDistance(with.pixel(x, y), without.pixel(x, y)) >= 90)
                ++changed;
            if (channelDistance(with.pixel(x, y), ink.rgb()) <= 60)
                ++inInk;
        }
    if (edge == 0)
        return {};
    return {double(changed) / edge, double(inInk) / edge};
}

// How plainly a ring stands out, on its weakest side, from what lies just outside it (the window
// beside the control) and just inside it (the control under or within it). Across the middle of each
// side of the band the ring is drawn in, the ring's pixels are held against the pixel just outside
// the band and the pixel just inside it; a two-tone ring counts when one of its lines stands out
// from each.
struct RingContrast {
    double outside = 21;
    double inside = 21;
};

RingContrast ringContrast(QWidget& window, QWidget* control, const QRect& band, int width)
{
    control->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage with = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint toPixels(with.width() / window.width(), with.height() / window.height());
    const auto pixel = [&](QPoint p) { return with.pixel(p.x() * toPixels.x(), p.y() * toPixels.y()); };
    const QRect inWindow = window.rect();
    const QPoint middle = band.center();
    // Each side: the first pixel of the ring (on the band's edge) and the step inwards.
    const std::pair<QPoint, QPoint> sides[] = {{{band.left(), middle.y()}, {1, 0}},
                                               {{band.right(), middle.y()}, {-1, 0}},
                                               {{middle.x(), band.top()}, {0, 1}},
                                               {{middle.x(), band.bottom()}, {0, -1}}};
    RingContrast weakest;
    for (const auto& [edge, step] : sides) {
        const QPoint outside = edge - step;
        const QPoint inside = edge + step * width;
        if (!inWindow.contains(outside) || !inWindow.contains(inside))
            continue;
        double fromOutside = 1, fromInside = 1;
        for (int depth = 0; depth < width; ++depth) {
            const QRgb ring = pixel(edge + step * depth);
            fromOutside = std::max(fromOutside, ui::contrastRatio(ring, pixel(outside)));
            fromInside = std::max(fromInside, ui::contrastRatio(ring, pixel(inside)));
        }
        weakest.outside = std::min(weakest.outside, fromOutside);
        weakest.inside = std::min(weakest.inside, fromInside);
    }
    return weakest;
}

// The band a control's ring is drawn in: a picture button rings its own edge, any other control is
// ringed just outside it.
QRect ringBand(const QWidget& window, QWidget* control)
{
    const QRect place(control->mapTo(&window, QPoint(0, 0)), control->size());
    if (qobject_cast<ui::PictureButton*>(control))
        return place;
    const int w = ui::kFocusRingWidth;
    return place.adjusted(-w, -w, w, w);
}

// ---------------------------------------------------------------------------------------------
// The kit on a small window: a caption names a button, reading order, Enter and Space, Esc.

class Sample final : public ui::FormWindow {
  public:
    Sample() : FormWindow(QStringLiteral("sample"), 6000, 4500)
    {
        setBackground(
            art::background({.size = size(), .theme = art::Theme::Mint, .title = QStringLiteral("练习")}));
        // Made out of reading order, so that the order Tab takes is the kit's own.
        lowerRight = ui::artButton(this, QStringLiteral("lowerRight"), QRect(250, 220, 100, 40),
                                   {.caption = QStringLiteral("退出"), .theme = art::Theme::Peach});
        lowerLeft = ui::artButton(this, QStringLiteral("lowerLeft"), QRect(20, 224, 100, 40),
                                  {.caption = QStringLiteral("开始"), .theme = art::Theme::Sky});
        picture = ui::artButton(this, QStringLiteral("picture"), QRect(20, 100, 40, 40),
                                {.theme = art::Theme::Sunny, .emoji = QStringLiteral("❓"), .round = true});
        list = new QListWidget(this);
        list->setGeometry(200, 100, 150, 90);
        answer = new ui::AnswerBox(QStringLiteral("Text1"), this);
        answer->setGeometry(100, 160, 80, 30);
    }
    ui::PictureButton* lowerRight;
    ui::PictureButton* lowerLeft;
    ui::PictureButton* picture;
    QListWidget* list;
    ui::AnswerBox* answer;
};

TEST(KeyboardKit, TabGoesRoundInReadingOrderWithTheAnswerBoxFirst)
{
    Sample window;
    window.show();
    activate(window);
    // The keyboard starts where a child types, not on a button.
    EXPECT_EQ(QApplication::focusWidget(), window.answer);
    const std::vector<QWidget*> expected = {window.answer, window.picture, window.list, window.lowerLeft,
                                            window.lowerRight};
    EXPECT_EQ(tabRound(window), expected);
    // Shift+Tab goes the other way round; a hidden or disabled control is passed by.
    window.answer->setFocus();
    press(window, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), window.lowerRight);
    window.picture->hide();
    window.list->setEnabled(false);
    const std::vector<QWidget*> fewer = {window.answer, window.lowerLeft, window.lowerRight};
    EXPECT_EQ(tabRound(window), fewer);
}

TEST(KeyboardKit, EnterAndSpacePressAFocusedButtonAndAScreenReaderCanToo)
{
    Sample window;
    window.show();
    activate(window);
    QSignalSpy pressed(window.lowerLeft, &ui::PictureButton::clicked);
    window.lowerLeft->setFocus(Qt::TabFocusReason);
    press(window, Qt::Key_Return);
    press(window, Qt::Key_Space);
    press(window, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(pressed.count(), 3);
    // Other keys are the window's: a digit does not press the button.
    press(window, Qt::Key_5);
    EXPECT_EQ(pressed.count(), 3);

    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window.lowerLeft);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("开始"));
    ASSERT_NE(face->actionInterface(), nullptr);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pressed.count(), 4);

    // A disabled button is not pressed, by keys or by a screen reader.
    window.lowerLeft->setEnabled(false);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    window.lowerLeft->click();
    EXPECT_EQ(pressed.count(), 4);
}

TEST(KeyboardKit, ATooltipDescribesAButtonAndACaptionNamesIt)
{
    Sample window;
    EXPECT_EQ(window.lowerRight->accessibleName(), QStringLiteral("退出"));
    EXPECT_EQ(window.lowerRight->accessibleDescription(), QStringLiteral("退出"));
    window.lowerRight->setToolTip(QStringLiteral("退出练习，回到主菜单"));
    EXPECT_EQ(window.lowerRight->accessibleDescription(), QStringLiteral("退出练习，回到主菜单"));
    // A caption painted anew renames the button and keeps the tooltip's description.
    ui::paintArtButton(window.lowerRight, {.caption = QStringLiteral("离开"), .theme = art::Theme::Peach});
    EXPECT_EQ(window.lowerRight->accessibleName(), QStringLiteral("离开"));
    EXPECT_EQ(window.lowerRight->accessibleDescription(), QStringLiteral("退出练习，回到主菜单"));
    // A picture without a caption gets its words where it is made; a description given by hand
    // outlasts a later tooltip.
    EXPECT_TRUE(window.picture->accessibleName().isEmpty());
    window.picture->describe(QStringLiteral("使用帮助"), QStringLiteral("打开帮助"));
    window.picture->setToolTip(QStringLiteral("帮助"));
    EXPECT_EQ(window.picture->accessibleName(), QStringLiteral("使用帮助"));
    EXPECT_EQ(window.picture->accessibleDescription(), QStringLiteral("打开帮助"));
}

TEST(KeyboardKit, EscPressesTheLeaveButtonOnlyWhileItCanBePressed)
{
    Sample window;
    window.setLeaveButton(window.lowerRight);
    window.show();
    activate(window);
    QSignalSpy left(window.lowerRight, &ui::PictureButton::clicked);
    press(window, Qt::Key_Escape); // from the answer box, which keeps Enter for answering
    EXPECT_EQ(left.count(), 1);
    window.lowerRight->setEnabled(false);
    press(window, Qt::Key_Escape);
    EXPECT_EQ(left.count(), 1);
    EXPECT_TRUE(window.isVisible());
}

TEST(KeyboardKit, TheRingFollowsTheFocusOntoAnyControl)
{
    Sample window;
    window.show();
    activate(window);
    const auto rings = [&] {
        std::vector<QWidget*> found;
        for (QWidget* w : window.findChildren<QWidget*>())
            if (ui::isFocusRing(w) && w->isVisible())
                found.push_back(w);
        return found;
    };
    window.list->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(rings().size(), 1u);
    EXPECT_TRUE(rings().front()->geometry().contains(window.list->geometry()));
    // It moves with its control, and is gone when a picture button (which paints its own) is focused.
    window.list->move(window.list->pos() + QPoint(-30, 0));
    EXPECT_TRUE(rings().front()->geometry().contains(window.list->geometry()));
    window.lowerLeft->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(rings().empty());
    const RingSeen seen =
        ringSeen(window, window.answer, window.answer->geometry().adjusted(-5, -5, 5, 5), 5);
    EXPECT_GT(seen.changed, 0.6);
}

TEST(KeyboardKit, ContrastIsReckonedAsTheGuidelinesDo)
{
    const struct {
        QRgb a, b;
        double ratio;
    } cases[] = {
        {qRgb(0, 0, 0), qRgb(255, 255, 255), 21.0},  {qRgb(255, 255, 255), qRgb(0, 0, 0), 21.0},
        {qRgb(90, 90, 90), qRgb(90, 90, 90), 1.0},   {qRgb(118, 118, 118), qRgb(255, 255, 255), 4.54},
        {qRgb(255, 0, 0), qRgb(255, 255, 255), 4.0}, {qRgb(0, 0, 255), qRgb(0, 0, 0), 2.44},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ui::contrastRatio(c.a, c.b), c.ratio, 0.01) << std::hex << c.a << " " << c.b;
}

TEST(KeyboardKit, TheRingStandsOutOnAnyButtonAndBackground)
{
    Sample window;
    window.show();
    activate(window);
    // A blue, a peach and a yellow button on the window's mint background, and the answer box.
    for (QWidget* control : std::initializer_list<QWidget*>{window.lowerLeft, window.lowerRight,
                                                            window.picture, window.answer}) {
        const RingContrast seen =
            ringContrast(window, control, ringBand(window, control), ui::kFocusRingWidth);
        EXPECT_GE(seen.outside, 3.0) << control->objectName().toStdString();
        EXPECT_GE(seen.inside, 3.0) << control->objectName().toStdString();
    }
}

// ---------------------------------------------------------------------------------------------
// Every window of the table.

TEST(KeyboardGuards, TabReachesEveryButtonOfEveryWindow)
{
    int buttons = 0;
    test::forEachWindowFace([&](const test::WindowFace& face) {
        activate(face.window);
        const std::vector<QWidget*> reached = tabRound(face.window);
        const std::set<QWidget*> seen(reached.begin(), reached.end());
        EXPECT_EQ(seen.size(), reached.size()) << face.label().toStdString() << ": Tab came round early";
        for (QWidget* button : pressableButtons(face.window)) {
            ++buttons;
            EXPECT_TRUE(seen.contains(button)) << where(face.label(), button) << " is not reached by Tab";
        }
    });
    EXPECT_GT(buttons, 200);
}

TEST(KeyboardGuards, EveryButtonHasAChineseNameAndADescription)
{
    int named = 0;
    test::forEachWindowFace([&](const test::WindowFace& face) {
        for (QWidget* button : pressableButtons(face.window)) {
            ++named;
            const QString name = accessibleText(button, QAccessible::Name);
            EXPECT_FALSE(name.trimmed().isEmpty()) << where(face.label(), button);
            EXPECT_TRUE(test::foreignWords(name).isEmpty())
                << where(face.label(), button) << ": " << name.toStdString();
            if (qobject_cast<ui::PictureButton*>(button)) {
                EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->role(), QAccessible::Button)
                    << where(face.label(), button);
                const QString description = accessibleText(button, QAccessible::Description);
                EXPECT_FALSE(description.trimmed().isEmpty()) << where(face.label(), button);
                EXPECT_TRUE(test::foreignWords(description).isEmpty())
                    << where(face.label(), button) << ": " << description.toStdString();
            }
        }
    });
    EXPECT_GT(named, 200);
}

TEST(KeyboardGuards, TheFocusedControlWearsARingInItsWindowsInk)
{
    int ringed = 0;
    test::forEachWindowFace([&](const test::WindowFace& face) {
        activate(face.window);
        for (QWidget* control : face.window.tabStops()) {
            const bool paintsOwn = qobject_cast<ui::PictureButton*>(control) != nullptr;
            const QRect band = ringBand(face.window, control);
            const RingSeen seen = ringSeen(face.window, control, band.intersected(face.window.rect()),
                                           paintsOwn ? 3 : ui::kFocusRingWidth);
            ++ringed;
            // Much of the edge plainly changes (a round button's ring leaves the corners), much of it
            // to the window's ink.
            EXPECT_GE(seen.changed, 0.35) << where(face.label(), control);
            EXPECT_GE(seen.inInk, 0.3) << where(face.label(), control);
            // And it stands out 3:1 both from the window beside it and from the control it marks.
            const RingContrast contrast = ringContrast(face.window, control, band, ui::kFocusRingWidth);
            EXPECT_GE(contrast.outside, 3.0) << where(face.label(), control) << " against the window";
            EXPECT_GE(contrast.inside, 3.0) << where(face.label(), control) << " against the control";
        }
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
    });
    EXPECT_GT(ringed, 200);
}

// Windows where Esc means something else than leaving, with why.
struct EscException {
    const char* window;
    const char* reason;
};
const EscException kEscStays[] = {
    {"start", "the main menu's way out ends the program at once; a stray key must not end it"},
};

// What became of leaving a window: the windows on screen afterwards (by name), and whether the
// program ended.
struct AfterLeaving {
    std::set<QString> shown;
    bool ended = false;
    bool operator==(const AfterLeaving&) const = default;
};

// Opens the window as it opens in use, leaves it by `leave` and cleans up what leaving showed, so
// that the next window starts alone. Leaving may delete the window, so it is not walked with the
// others. False when `leave` finds no way to leave.
bool leaveWindow(const ui::WindowEntry& entry, const std::function<bool(ui::FormWindow&)>& leave,
                 AfterLeaving& after)
{
    bool ended = false;
    ui::Navigator::instance().setProgramEnding([&ended] { ended = true; });
    const QWidgetList before = QApplication::topLevelWidgets();
    QPointer<ui::FormWindow> window(entry.create());
    window->show();
    QApplication::processEvents();
    activate(*window);
    const bool left = leave(*window);
    QApplication::processEvents();
    after = {};
    after.ended = ended;
    std::vector<QPointer<ui::FormWindow>> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<ui::FormWindow*>(w); form && !before.contains(w)) {
            if (form->isVisible())
                after.shown.insert(form->objectName());
            shown.emplace_back(form);
        }
    for (const QPointer<ui::FormWindow>& w : shown)
        delete w.data(); // one window may own another
    ui::Navigator::instance().setProgramEnding({});
    return left;
}

QString nameOf(const ui::WindowEntry& entry)
{
    return QString::fromUtf8(entry.name.data(), static_cast<qsizetype>(entry.name.size()));
}

TEST(KeyboardGuards, EscLeavesEveryWindow)
{
    ui::Navigator::instance().setWindowTable(windowTable());
    int left = 0;
    for (const ui::WindowEntry& entry : windowTable()) {
        const QString name = nameOf(entry);
        const bool stays =
            std::any_of(std::begin(kEscStays), std::end(kEscStays),
                        [&](const EscException& e) { return name == QLatin1String(e.window); });
        AfterLeaving after;
        leaveWindow(
            entry,
            [](ui::FormWindow& window) {
                press(window, Qt::Key_Escape);
                return true;
            },
            after);
        ++left;
        if (stays)
            EXPECT_TRUE(after.shown.contains(name) && !after.ended) << name.toStdString();
        else // the window is gone, or the program ends as the window's way out ends it
            EXPECT_TRUE(!after.shown.contains(name) || after.ended) << name.toStdString() << " stays on Esc";
    }
    EXPECT_GT(left, 30);
}

// The button of a window that says it leaves, as its name tells.
ui::PictureButton* leaveButtonOf(ui::FormWindow& window)
{
    static const QStringList leaving = {QStringLiteral("退出"), QStringLiteral("关闭"),
                                        QStringLiteral("返回"), QStringLiteral("离开")};
    for (QWidget* stop : window.tabStops())
        if (auto* button = qobject_cast<ui::PictureButton*>(stop))
            if (std::any_of(leaving.begin(), leaving.end(),
                            [&](const QString& word) { return button->accessibleName().startsWith(word); }))
                return button;
    return nullptr;
}

TEST(KeyboardGuards, EscDoesWhatTheLeaveButtonDoes)
{
    ui::Navigator::instance().setWindowTable(windowTable());
    int compared = 0;
    for (const ui::WindowEntry& entry : windowTable()) {
        const QString name = nameOf(entry);
        if (std::any_of(std::begin(kEscStays), std::end(kEscStays),
                        [&](const EscException& e) { return name == QLatin1String(e.window); }))
            continue;
        AfterLeaving byButton;
        if (!leaveWindow(
                entry,
                [](ui::FormWindow& window) {
                    ui::PictureButton* button = leaveButtonOf(window);
                    if (button != nullptr)
                        button->click();
                    return button != nullptr;
                },
                byButton))
            continue;
        AfterLeaving byEsc;
        leaveWindow(
            entry,
            [](ui::FormWindow& window) {
                press(window, Qt::Key_Escape);
                return true;
            },
            byEsc);
        ++compared;
        EXPECT_EQ(byEsc.ended, byButton.ended) << name.toStdString();
        EXPECT_EQ(QStringList(byEsc.shown.begin(), byEsc.shown.end()).join(QLatin1Char(' ')),
                  QStringList(byButton.shown.begin(), byButton.shown.end()).join(QLatin1Char(' ')))
            << name.toStdString();
    }
    EXPECT_GT(compared, 20);
}

} // namespace
