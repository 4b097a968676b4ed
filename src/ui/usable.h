#pragma once

class QWidget;

namespace kalvora::ui {

// Enables or disables a control; a disabled one is shown faded so a child sees it cannot be used now.
void setUsable(QWidget* widget, bool usable);

} // namespace kalvora::ui
