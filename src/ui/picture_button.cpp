#include "picture_button.h"

#include "controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kalvora::ui {

namespace {

// What assistive technology sees of a picture button: a button it can press.
class PictureButtonAccessible final : public QAccessibleWidget {
  public:
    explicit PictureButtonAccessible(QWidget* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QStringList actionNames() const override
    {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction())
            static_cast<PictureButton*>(widget())->click();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* pictureButtonAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(PictureButton::staticMetaObject.className()) && object->isWidgetType())
        return new PictureButtonAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

void installAccessibleFactory()
{
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(&pictureButtonAccessible);
    }
}

} // namespace

PictureButton::PictureButton(const QString& designerName, const QRect& geometry, QWidget* parent)
    : QWidget(parent)
{
    installAccessibleFactory();
    setObjectName(designerName);
    setGeometry(geometry);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::TabFocus);
}

void PictureButton::describe(const QString& name, const QString& description)
{
    setAccessibleName(name);
    if (!description.isEmpty()) {
        describedBy_.clear();
        setAccessibleDescription(description);
        return;
    }
    if (!accessibleDescription().isEmpty() && describedBy_.isEmpty())
        return; // the window's own description stays
    describedBy_ = toolTip().isEmpty() ? name : toolTip();
    setAccessibleDescription(describedBy_);
}

void PictureButton::click()
{
    if (isEnabled())
        Q_EMIT clicked();
}

void PictureButton::setRingRadius(double radius)
{
    ringRadius_ = radius;
    update();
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
    if (hasFocus() && !isWindow()) // a button shown on its own is not one of a window's controls
        paintFocusRing(painter, rect(), ringRadius_, focusColours(this));
}

void PictureButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            event->accept();
            if (!event->isAutoRepeat())
                click();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event); // other keys go on to the window
}

void PictureButton::focusInEvent(QFocusEvent* event)
{
    // Reaching the button by keyboard points at it, as the mouse does.
    if (isEnabled())
        Q_EMIT hovered();
    update();
    QWidget::focusInEvent(event);
}

void PictureButton::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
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

bool PictureButton::event(QEvent* event)
{
    // A tooltip describes the button unless the window gave it a description of its own.
    if (event->type() == QEvent::ToolTipChange &&
        (accessibleDescription().isEmpty() || accessibleDescription() == describedBy_)) {
        describedBy_ = toolTip().isEmpty() ? accessibleName() : toolTip();
        setAccessibleDescription(describedBy_);
    }
    return QWidget::event(event);
}

} // namespace kalvora::ui
