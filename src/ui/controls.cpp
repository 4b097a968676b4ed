#include "controls.h"

#include "picture_button.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>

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

} // namespace kalvora::ui
