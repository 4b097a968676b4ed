#pragma once

#include "help_viewer.h"
#include "ui/form_window.h"

class QLabel;
class QPlainTextEdit;

namespace kalvora::help {

// The help viewer: three help topics and a small mouse-driven calculator. It is never closed,
// only hidden, so whoever opens it again finds it as it was left.
class Form4 final : public ui::FormWindow {
    Q_OBJECT
  public:
    Form4();

    // The gallery picture shows the calculator with a worked expression.
    void prepareForSnapshot() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildControls();
    void showTopic(Topic topic);
    void refresh();
    void placeDisplays(const QString& result);

    HelpViewer viewer_;
    QPlainTextEdit* helpText_ = nullptr;
    QLabel* expressionLabel_ = nullptr;
    QLabel* resultLabel_ = nullptr;
    QLabel* equalsSign_ = nullptr;
};

} // namespace kalvora::help
