#pragma once

#include "ui/form_window.h"

namespace kalvora {

// The tiny always-on-top window that stands in for the hidden main menu in the screen corner.
class miniFRM1 final : public ui::FormWindow {
    Q_OBJECT
  public:
    miniFRM1();
};

} // namespace kalvora
