#include "picture_button.h"

#include "controls.h"

#include <QMouseEvent>
#include <QPainter>

namespace kalvora::ui {

PictureButton::PictureButton(const QString& designerName, const QRect& geometry, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(designerName);
    setGeometry(geometry);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
}

void PictureButton::setPictures(const QPixmap& normal, const QPixmap& pressed)
{
    normal_ = normal;
    pressed_ = pressed;
    paintPressed_ = nullptr;
    update();
}

void PictureButton::setPictures(const QPixmap& normal, std::function<QPixmap()> paintPressed)
{
    normal_ = normal;
    pressed_ = QPixmap();
    paintPressed_ = std::move(paintPressed);
    update();
}

void PictureButton::showNormalPicture()
{
    held_ = false;
    update();
}

void PictureButton::setUsable(bool usable)
{
    ui::setUsable(this, usable);
}

void PictureButton::paintEvent(QPaintEvent*)
{
    if (held_ && paintPressed_) {
        pressed_ = paintPressed_();
        paintPressed_ = nullptr;
    }
    QPainter painter(this);
    const QPixmap& picture = held_ ? pressed_ : normal_;
    if (!picture.isNull())
        painter.drawPixmap(rect(), picture);
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    held_ = true;
    update();
    event->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasHeld = held_;
    held_ = false;
    update();
    event->accept();
    if (wasHeld && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void PictureButton::enterEvent(QEnterEvent* event)
{
    Q_EMIT hovered();
    QWidget::enterEvent(event);
}

} // namespace kalvora::ui
