#include "controls.h"

#include "picture_button.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QVariant>

#include <algorithm>

namespace kalvora::ui {

void setUsable(QWidget* widget, bool usable)
{
    if (qobject_cast<PictureButton*>(widget)) {
        widget->setGraphicsEffect(nullptr);
        widget->setEnabled(usable);
        return;
    }
    if (widget->isEnabled() == usable && (usable || widget->graphicsEffect()))
        return;
    widget->setEnabled(usable);
    if (usable) {
        widget->setGraphicsEffect(nullptr);
        return;
    }
    auto* fade = new QGraphicsOpacityEffect(widget);
    fade->setOpacity(0.45);
    widget->setGraphicsEffect(fade);
}

QLabel* textLabel(QWidget* parent, const QString& designerName, const QRect& place, const QFont& font,
                  const QColor& ink)
{
    auto* label = new QLabel(parent);
    label->setObjectName(designerName);
    label->setGeometry(place);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(ink.name()));
    return label;
}

namespace {

constexpr char kPointerSide[] = "kalvoraPointerSide";
constexpr int kClearance = 1; // pixels kept free between a pointer and what lies beside it

// The free run beside the option on its line, from the option's edge to the nearest visible control
// (or the parent's edge) on that side. Controls that hold the option (its panel, the background)
// are not in the way.
int freeGap(const QLabel* pointer, const QRect& place, PointerSide side)
{
    const QWidget* parent = pointer->parentWidget();
    int gap = side == PointerSide::Left ? place.left() : parent->width() - place.right() - 1;
    for (const QObject* object : parent->children()) {
        const auto* other = qobject_cast<const QWidget*>(object);
        if (other == nullptr || other == pointer || other->isHidden() || other->isWindow() ||
            isPointer(other))
            continue;
        const QRect r = other->geometry();
        if (r.contains(place) || r.bottom() < place.top() || r.top() > place.bottom())
            continue;
        if (side == PointerSide::Left && r.right() < place.left())
            gap = std::min(gap, place.left() - r.right() - 1);
        else if (side == PointerSide::Right && r.left() > place.right())
            gap = std::min(gap, r.left() - place.right() - 1);
    }
    return gap;
}

} // namespace

void pointAt(QLabel* pointer, const QWidget* option, PointerSide side)
{
    Q_ASSERT(pointer->parentWidget() == option->parentWidget());
    pointAt(pointer, option->geometry(), side);
}

void pointAt(QLabel* pointer, const QRect& place, PointerSide side)
{
    // The first size a pointer is given is the size it keeps wherever the gap allows.
    QVariant designed = pointer->property(kPointerSide);
    if (!designed.isValid()) {
        designed = std::min(pointer->width(), pointer->height());
        pointer->setProperty(kPointerSide, designed);
        pointer->setScaledContents(true);
        pointer->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    const int sideLength =
        std::max(1, std::min(designed.toInt(), freeGap(pointer, place, side) - 2 * kClearance));
    const int left =
        side == PointerSide::Left ? place.left() - kClearance - sideLength : place.right() + 1 + kClearance;
    pointer->setGeometry(left, place.center().y() - sideLength / 2, sideLength, sideLength);
}

bool isPointer(const QWidget* widget)
{
    return widget->property(kPointerSide).isValid();
}

} // namespace kalvora::ui
