#pragma once

#include "ui/form_window.h"

namespace kalvora {

// The games menu: opens the race, the treasure box, the number snake and the extra training,
// or goes back to the main menu.
class GAMESTART final : public ui::FormWindow {
    Q_OBJECT
  public:
    GAMESTART();
};

} // namespace kalvora
