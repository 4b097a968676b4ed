#pragma once

class QWidget;

namespace kalvora::ui {

// Enables or disables a control; a disabled one is shown faded, so a child sees that it cannot be
// used now.
void setUsable(QWidget* control, bool usable);

} // namespace kalvora::ui
