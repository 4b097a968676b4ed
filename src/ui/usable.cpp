#include "usable.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

namespace kalvora::ui {

void setUsable(QWidget* widget, bool usable)
{
    if (widget->isEnabled() == usable && (usable || widget->graphicsEffect()))
        return;
    widget->setEnabled(usable);
    if (usable) {
        widget->setGraphicsEffect(nullptr);
    } else {
        auto* fade = new QGraphicsOpacityEffect(widget);
        fade->setOpacity(0.45);
        widget->setGraphicsEffect(fade);
    }
}

} // namespace kalvora::ui
