#pragma once

// What the picture-drill window tests share: a navigator whose main menu is a stand-in, a way to
// let closed windows go, and reading the pictures that labels show.

#include "support/controls.h"
#include "ui/art/art.h"
#include "ui/form_window.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

namespace kalvora::test {

// Runs the window's pending deletions (a closed window deletes itself later).
inline void processDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// True when the label shows exactly this picture.
inline bool shows(const QLabel* label, const QPixmap& picture)
{
    return label && !label->pixmap().isNull() && label->pixmap().toImage() == picture.toImage();
}

// True when the label is shown with the tick (right) or the cross (wrong) of a marked answer.
inline bool showsMark(const QLabel* label, bool right)
{
    if (!label || !label->isVisible())
        return false;
    const int side = std::min(label->width(), label->height());
    return shows(label, right ? art::tick(side) : art::cross(side));
}

// How many of the labels named prefix0 .. prefix(count - 1) show a picture.
inline int filledLabels(const QWidget* window, const QString& prefix, int count)
{
    int filled = 0;
    for (int i = 0; i < count; ++i) {
        const auto* label = findControl<QLabel>(window, prefix + QString::number(i));
        filled += label && !label->pixmap().isNull() ? 1 : 0;
    }
    return filled;
}

// A shown window of type W; leaving it opens the main-menu stand-in.
template <typename W> class PictureDrillWindow : public testing::Test {
  protected:
    void SetUp() override
    {
        static const ui::WindowEntry table[] = {
            {"start",
             []() -> ui::FormWindow* { return new ui::FormWindow(QStringLiteral("start"), 3000, 2000); }}};
        ui::Navigator::instance().setWindowTable(table);
        window = new W();
        window->show();
    }
    void TearDown() override
    {
        delete window.data();
        delete ui::Navigator::instance().find("start");
        processDeletes();
    }

    void click(const QString& name) { clickControl<ui::PictureButton>(window, name); }
    QLabel* label(const QString& name) { return findControl<QLabel>(window, name); }
    ui::PictureButton* button(const QString& name) { return findControl<ui::PictureButton>(window, name); }

    // Leaves with the named button: the window closes and the main menu shows.
    void leaveWith(const QString& name)
    {
        click(name);
        processDeletes();
        EXPECT_TRUE(window.isNull()) << "the window closed";
        const ui::FormWindow* menu = ui::Navigator::instance().find("start");
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->isVisible());
    }

    QPointer<W> window;
};

} // namespace kalvora::test
