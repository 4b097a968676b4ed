/*
 * Enables or disables a control and fades it with one opacity effect that is reused for every
 * later change.
 */
#include "usable.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

namespace kalvora::ui {

void setUsable(QWidget* control, bool usable)
{
    control->setEnabled(usable);
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(control->graphicsEffect());
    // An enabled control needs no fade; one is made only at the first disable and afterwards only
    // switched.
    if (!fade) {
        if (usable)
            return;
        fade = new QGraphicsOpacityEffect(control);
        fade->setOpacity(0.45);
        control->setGraphicsEffect(fade);
    }
    fade->setEnabled(!usable);
}

} // namespace kalvora::ui
