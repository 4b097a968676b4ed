#include "controls.h"

#include "art/art.h"
#include "form_window.h"
#include "picture_button.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVariant>

#include <algorithm>
#include <cmath>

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

QLabel* themedLabel(QWidget* parent, const char* designerName, const QRect& place, int pixelSize, bool bold,
                    art::Theme theme)
{
    return textLabel(parent, QString::fromLatin1(designerName), place, art::uiFont(pixelSize, bold),
                     art::palette(theme).ink);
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

double contrastRatio(QRgb a, QRgb b)
{
    const auto luminance = [](QRgb c) {
        const auto linear = [](int channel) {
            const double v = channel / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

FocusColours focusColours(const QWidget* control)
{
    const auto* form = control ? qobject_cast<const FormWindow*>(control->window()) : nullptr;
    const std::optional<art::Theme> theme = form ? art::themeOf(form->background()) : std::nullopt;
    // The ink is darkened where needed until white stands 10:1 from it: then any colour stands
    // out 3:1 from the ink or from the white line.
    QColor ink = art::palette(theme.value_or(art::Theme::Sky)).ink;
    while (contrastRatio(ink.rgb(), qRgb(255, 255, 255)) < 10)
        ink = ink.darker(115);
    return {ink, QColor(255, 255, 255)};
}

void paintFocusRing(QPainter& painter, const QRectF& place, double radius, const FocusColours& colours)
{
    constexpr double inkWidth = 3;
    constexpr double lightWidth = kFocusRingWidth - inkWidth;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const double half = inkWidth / 2;
    painter.setPen(QPen(colours.ink, inkWidth));
    painter.drawRoundedRect(place.adjusted(half, half, -half, -half), radius, radius);
    const double inset = inkWidth + lightWidth / 2;
    const double inner = std::max(0.0, radius - inkWidth);
    painter.setPen(QPen(colours.light, lightWidth));
    painter.drawRoundedRect(place.adjusted(inset, inset, -inset, -inset), inner, inner);
    painter.restore();
}

namespace {

constexpr char kFocusRing[] = "kalvoraFocusRing";

// The control a ring goes around: the line inside a spin box or combo box marks the whole box.
QWidget* ringedControl(QWidget* focused)
{
    QWidget* control = focused;
    for (QWidget* w = focused->parentWidget(); w != nullptr && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w))
            control = w;
    return control;
}

// A ring drawn around a control, just outside its edge, on top of its neighbours; it lets the
// mouse through and follows the control when it moves, changes size, hides or shows.
class FocusRing final : public QWidget {
  public:
    explicit FocusRing(QWidget* control) : QWidget(control->parentWidget()), control_(control)
    {
        setProperty(kFocusRing, true);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        control->installEventFilter(this);
        follow();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            follow();
            break;
        default:
            break;
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintFocusRing(painter, rect(), kFocusRingWidth + 3, focusColours(control_));
    }

  private:
    void follow()
    {
        if (!control_)
            return;
        const int w = kFocusRingWidth;
        setGeometry(control_->geometry().adjusted(-w, -w, w, w));
        setVisible(control_->isVisible());
        raise();
    }

    QPointer<QWidget> control_;
};

// Moves the one ring to whichever control of a Kalvora window has the focus.
class FocusFollower final : public QObject {
  public:
    explicit FocusFollower(QObject* parent) : QObject(parent)
    {
        connect(qApp, &QApplication::focusChanged, this, &FocusFollower::follow);
    }

  private:
    void follow(QWidget*, QWidget* now)
    {
        // The old ring may be the very widget an event is being delivered to (focus moves inside a
        // click): it goes from the screen now and is freed once that event is done.
        if (ring_) {
            ring_->hide();
            ring_->deleteLater();
        }
        if (now == nullptr || now->isWindow() || qobject_cast<PictureButton*>(now) || isFocusRing(now) ||
            !qobject_cast<FormWindow*>(now->window()))
            return;
        ring_ = new FocusRing(ringedControl(now));
    }

    QPointer<FocusRing> ring_;
};

} // namespace

void markFocusedControls()
{
    static bool installed = false;
    if (installed || qApp == nullptr)
        return;
    installed = true;
    new FocusFollower(qApp);
}

bool isFocusRing(const QWidget* widget)
{
    return widget->property(kFocusRing).isValid();
}

} // namespace kalvora::ui
