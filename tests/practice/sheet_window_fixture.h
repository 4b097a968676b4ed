#pragma once

// A shown drill window on an empty saved-work folder, with a stand-in main menu to leave to, and
// the few ways the window tests reach its controls.

#include "core/program_folder.h"
#include "support/controls.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

#include <filesystem>

namespace kalvora::test {

template <typename Window, const char* SavedWorkFolder> class SheetWindow : public testing::Test {
  protected:
    void SetUp() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(ProgramFolder::root() / SavedWorkFolder, ignored);
        static const ui::WindowEntry table[] = {
            {"start", [] { return new ui::FormWindow(QStringLiteral("start"), 3000, 2000); }}};
        ui::Navigator::instance().setWindowTable(table);
        ui::Messages::clearRecorded();
        window = new Window();
        window->show();
        QApplication::setActiveWindow(window);
    }
    void TearDown() override
    {
        if (window)
            delete window.data();
        if (auto* menu = ui::Navigator::instance().find("start"))
            delete menu;
    }

    template <typename T = ui::PictureButton> T* control(const QString& name)
    {
        return findControl<T>(window, name);
    }
    void click(const char* name) { clickControl<ui::PictureButton>(window, QString::fromLatin1(name)); }
    QString text(const char* name) { return control<QLabel>(QString::fromLatin1(name))->text(); }
    // A regular file where the saved-work folder belongs, so that every save fails.
    void blockSavedWorkFolder() const
    {
        const auto folder = ProgramFolder::root() / SavedWorkFolder;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        std::FILE* file = std::fopen(folder.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
    }
    // The leave button closes the window and shows the main menu.
    void expectLeavingShowsTheMainMenu(const char* leaveButton)
    {
        click(leaveButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
        ui::FormWindow* menu = ui::Navigator::instance().find("start");
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->isVisible());
    }

    QPointer<Window> window;
};

// The right answer of a wrong row as the marked sheet shows it: the red label is shown, ends with
// the right answer (after "应为" where there is room), shows all of its text and stands in the row
// between the last part of the answer (`before`) and the row's mark, over neither.
inline void expectRightAnswerBeside(const QLabel* right, const QString& answer, const QWidget* before,
                                    const QWidget* mark)
{
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(right->isVisible()) << answer.toStdString();
    EXPECT_TRUE(right->text() == answer || right->text() == QStringLiteral("应为") + answer)
        << right->text().toStdString() << " for " << answer.toStdString();
    EXPECT_LE(QFontMetrics(right->font()).horizontalAdvance(right->text()), right->width())
        << right->text().toStdString() << " is cut";
    EXPECT_GT(right->geometry().left(), before->geometry().right());
    EXPECT_LT(right->geometry().right(), mark->geometry().left());
    EXPECT_TRUE(right->geometry().intersects(mark->geometry().adjusted(-1000, 0, 0, 0)))
        << "on the row of its mark";
}

} // namespace kalvora::test
