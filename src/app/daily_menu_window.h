#pragma once

#include "ui/form_window.h"

class QLabel;

namespace kalvora {

// The daily-practice picture menu: opens each of the eleven drills and smart practice, or goes back
// to the main menu.
class xzFORM final : public ui::FormWindow {
    Q_OBJECT
  public:
    xzFORM();

    // Which way the hover indicator points.
    enum class Pointer { Left, Right };
    Pointer pointer() const { return pointer_; }

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void point(Pointer pointer);

    QLabel* indicator_ = nullptr;
    Pointer pointer_ = Pointer::Left;
};

} // namespace kalvora
