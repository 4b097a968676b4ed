#include "picture_button.h"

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
    faded_ = QPixmap();
    paintPressed_ = nullptr;
    update();
}

void PictureButton::setPictures(const QPixmap& normal, std::function<QPixmap()> paintPressed)
{
    normal_ = normal;
    pressed_ = QPixmap();
    faded_ = QPixmap();
    paintPressed_ = std::move(paintPressed);
    update();
}

void PictureButton::showNormalPicture()
{
    held_ = false;
    update();
}

namespace {

// The picture a disabled button shows: the normal one, grey, pale and mostly see-through.
QImage fadedPicture(const QImage& picture)
{
    QImage faded = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < faded.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(faded.scanLine(y));
        for (int x = 0; x < faded.width(); ++x) {
            const QRgb c = line[x];
            // A quarter of the colour left, the rest grey, then lifted two thirds of the way to white
            // and made mostly see-through, so that even a pale picture visibly steps back.
            const int grey = qGray(c);
            const auto pale = [grey](int channel) { return ((channel + 3 * grey) / 4 + 2 * 255) / 3; };
            line[x] = qRgba(pale(qRed(c)), pale(qGreen(c)), pale(qBlue(c)), qAlpha(c) / 4);
        }
    }
    return faded;
}

} // namespace

void PictureButton::paintEvent(QPaintEvent*)
{
    if (held_ && paintPressed_) {
        pressed_ = paintPressed_();
        paintPressed_ = nullptr;
    }
    if (!isEnabled() && faded_.isNull() && !normal_.isNull()) {
        faded_ = QPixmap::fromImage(fadedPicture(normal_.toImage()));
        faded_.setDevicePixelRatio(normal_.devicePixelRatio());
    }
    QPainter painter(this);
    const QPixmap& picture = !isEnabled() ? faded_ : held_ ? pressed_ : normal_;
    if (!picture.isNull())
        painter.drawPixmap(rect(), picture);
    else if (!isEnabled())
        painter.fillRect(rect(), QColor(255, 255, 255, 150)); // an area over the window's picture: veiled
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
    if (isEnabled())
        Q_EMIT hovered();
    QWidget::enterEvent(event);
}

void PictureButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        held_ = false;
        if (isEnabled())
            setCursor(Qt::PointingHandCursor);
        else
            unsetCursor();
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace kalvora::ui
