#include "form_window.h"

#include "twips.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace kalvora::ui {

FormWindow::FormWindow(const QString& windowName, int widthTwips, int heightTwips, FormOptions options,
                       QWidget* parent)
    : QWidget(parent), options_(options)
{
    setObjectName(windowName);
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint | Qt::Tool;
    if (options.alwaysOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsSize(widthTwips, heightTwips));
    setWindowTitle(QStringLiteral("Kalvora"));
}

void FormWindow::setBackground(const QPixmap& picture)
{
    background_ = picture;
    update();
}

void FormWindow::centre()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    move(area.left() + area.width() / 2 - width() / 2, area.top() + area.height() / 2 - height() / 2);
}

void FormWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!background_.isNull())
        painter.drawPixmap(rect(), background_);
    else
        painter.fillRect(rect(), QColor(250, 247, 238));
}

void FormWindow::mousePressEvent(QMouseEvent* event)
{
    // Only the bare background starts a drag; controls handle their own presses.
    if (options_.draggable && event->button() == Qt::LeftButton && !childAt(event->position().toPoint())) {
        dragging_ = true;
        grabOffset_ = event->position().toPoint();
        return;
    }
    QWidget::mousePressEvent(event);
}

void FormWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_) {
        move(event->globalPosition().toPoint() - grabOffset_);
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (dragging_ && event->button() == Qt::LeftButton) {
        dragging_ = false;
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void FormWindow::showEvent(QShowEvent* event)
{
    if (!placed_) {
        placed_ = true;
        if (options_.centred)
            centre();
    }
    QWidget::showEvent(event);
}

} // namespace kalvora::ui
