// The picture menus name each window as the window names itself, and a window left by Esc or its
// leave button goes back to the menu it was opened from.

#include "app/window_table.h"
#include "ui/art_button.h"
#include "ui/form_window.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <set>

using namespace kalvora;

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

void closeAll()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<ui::FormWindow*>(w))
            delete w;
    QApplication::processEvents();
}

// The Kalvora windows on screen, by name.
std::set<QString> shownWindows()
{
    std::set<QString> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<ui::FormWindow*>(w) && w->isVisible())
            shown.insert(w->objectName());
    return shown;
}

ui::FormWindow* shownWindow(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<ui::FormWindow*>(w);
            form && form->isVisible() && w->objectName() == name)
            return form;
    return nullptr;
}

class Menus : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ui::Navigator::instance().setWindowTable(windowTable());
        ui::Navigator::instance().setProgramEnding([] {});
        closeAll();
    }
    void TearDown() override
    {
        closeAll();
        ui::Navigator::instance().setProgramEnding({});
    }

    // Opens the menu as the program does: the main menu first, the others from it.
    ui::FormWindow* openMenu(const char* menu, const char* fromMainMenu)
    {
        closeAll();
        ui::FormWindow* start = ui::Navigator::instance().open("start");
        if (fromMainMenu == nullptr)
            return start;
        start->findChild<ui::PictureButton*>(QString::fromLatin1(fromMainMenu))->click();
        QApplication::processEvents();
        return shownWindow(QString::fromLatin1(menu));
    }
};

struct Menu {
    const char* name;
    const char* button; // the main menu's button that opens it; none for the main menu
};
constexpr Menu kMenus[] = {{"start", nullptr}, {"xzFORM", "Image1"}, {"GAMESTART", "Image4"}};

// Buttons of a menu that do something rather than open a window of their own: going back, and
// the main menu's way to the tiny window that stands for it while it is out of the way.
bool isAction(const QString& caption)
{
    return caption.startsWith(QStringLiteral("返回")) || caption == QStringLiteral("最小化");
}

TEST_F(Menus, EveryCaptionIsTheNameOfTheWindowItOpens)
{
    int compared = 0;
    for (const Menu& menu : kMenus) {
        ui::FormWindow* shown = openMenu(menu.name, menu.button);
        ASSERT_NE(shown, nullptr) << menu.name;
        QStringList buttons;
        for (auto* button : shown->findChildren<ui::PictureButton*>())
            if (button->property(ui::kCaptionProperty).isValid())
                buttons << button->objectName();
        for (const QString& name : buttons) {
            ui::FormWindow* again = openMenu(menu.name, menu.button);
            auto* button = again->findChild<ui::PictureButton*>(name);
            // A button with no caption on it is named for a screen reader by what it opens.
            const QString caption = button->accessibleName();
            // The term button shows the child's school term, a setting's value like the size
            // buttons beside it, rather than the name of the window where it is chosen.
            if (isAction(caption) || name == QStringLiteral("termButton"))
                continue;
            const std::set<QString> before = shownWindows();
            button->click();
            QApplication::processEvents();
            std::set<QString> opened;
            for (const QString& window : shownWindows())
                if (!before.contains(window))
                    opened.insert(window);
            if (opened.empty())
                continue; // a button of the menu itself (the board's speed, the window size)
            ASSERT_EQ(opened.size(), 1u) << menu.name << " " << name.toStdString();
            const QString title = shownWindow(*opened.begin())->windowTitle();
            ++compared;
            // The caption is the window's name, or its leading words where the whole name would
            // not fit the button; never another word for it.
            EXPECT_GE(caption.size(), 2) << menu.name << " " << name.toStdString();
            EXPECT_TRUE(title.startsWith(caption))
                << menu.name << " " << name.toStdString() << ": " << caption.toStdString() << " opens "
                << title.toStdString();
        }
    }
    EXPECT_GE(compared, 25);
}

// A window opened from a menu, and the menu it goes back to when left.
struct Return {
    const char* menu;
    const char* mainMenuButton; // opens the menu from the main menu; none when the main menu opens it
    const char* button;         // the menu's button that opens the window
    const char* window;
    const char* backTo;
};
constexpr Return kReturns[] = {
    {"xzFORM", "Image1", "Image4", "Form1", "xzFORM"},
    {"xzFORM", "Image1", "Image8", "BIJCGAME", "xzFORM"},
    {"xzFORM", "Image1", "Picture2", "RFUIUIJM", "xzFORM"},
    {"xzFORM", "Image1", "Picture5", "znlxFORM", "xzFORM"},
    {"GAMESTART", "Image4", "Picture1", "zmYx", "GAMESTART"},
    {"GAMESTART", "Image4", "Picture2", "NJTIBLBK", "GAMESTART"},
    {"GAMESTART", "Image4", "Picture4", "FFuu1", "GAMESTART"},
    {"start", nullptr, "Image2", "mnkc", "start"},
    {"start", nullptr, "Image9", "fzTXform", "start"},
};

ui::PictureButton* leaveButtonOf(ui::FormWindow& window)
{
    for (QWidget* stop : window.tabStops())
        if (auto* button = qobject_cast<ui::PictureButton*>(stop))
            for (const char* word : {"退出", "关闭", "返回", "离开"})
                if (button->accessibleName().startsWith(QString::fromUtf8(word)))
                    return button;
    return nullptr;
}

TEST_F(Menus, AWindowGoesBackToTheMenuItWasOpenedFrom)
{
    for (const Return& r : kReturns)
        for (const bool byEscape : {true, false}) {
            const std::string label = std::string(r.window) + (byEscape ? " by Esc" : " by its leave button");
            ui::FormWindow* menu = openMenu(r.menu, r.mainMenuButton);
            ASSERT_NE(menu, nullptr) << label;
            menu->findChild<ui::PictureButton*>(QString::fromLatin1(r.button))->click();
            QApplication::processEvents();
            ui::FormWindow* window = shownWindow(QString::fromLatin1(r.window));
            ASSERT_NE(window, nullptr) << label;
            QApplication::setActiveWindow(window);
            if (byEscape) {
                QTest::keyClick(window, Qt::Key_Escape);
            } else {
                ui::PictureButton* leave = leaveButtonOf(*window);
                ASSERT_NE(leave, nullptr) << label;
                leave->click();
            }
            QApplication::processEvents();
            EXPECT_EQ(shownWindows(), std::set<QString>{QString::fromLatin1(r.backTo)}) << label;
        }
}

} // namespace
