#pragma once

#include "practice/marked_sheet.h"

#include "ui/art/art.h"
#include "ui/form_window.h"

#include <QTimer>
#include <array>
#include <string_view>

class QLabel;

namespace kalvora {

namespace ui {
class PictureButton;
} // namespace ui

namespace sheet {
class ReportPanel;
struct TimedSheetNames;
} // namespace sheet

// What every timed sheet window does alike: its frame (the information line, the two columns of
// rows and the bottom panel with the scores and the start, hand in, report and leave buttons), the
// one-second timer, the report panel, saving and leaving. A drill adds its model, its rows and
// what its start, hand in and report buttons do. Its destructor leaves the model (the frame's
// own destructor runs when the drill's model is gone).
class TimedSheetWindow : public ui::FormWindow {
    Q_OBJECT
  public:
    ~TimedSheetWindow() override;

  public Q_SLOTS:
    void secondTick(); // the one-second timer while a run is on

  protected:
    struct Look {
        const char* windowName;
        std::string_view title;
        art::Theme theme;
        const char* decorations;
    };
    struct Panel {
        std::array<const char*, 4> names; // the panel, its text, save and return
        const char* title;
    };
    explicit TimedSheetWindow(const Look& look);

    // The drill's model, the state that the frame shows.
    virtual practice::TimedSheet& model() = 0;
    // Shows the drill's own rows and controls; refresh() calls it after the frame.
    virtual void refreshRows() = 0;

    // Lays out the frame's labels and buttons and the report panel (hidden until a report is open).
    void buildFrame(const sheet::TimedSheetNames& names, const Panel& panel);
    // Shows the model's state: the frame, then the drill's rows.
    void refresh();
    void startClock() { secondTimer_.start(); }
    void stopClock() { secondTimer_.stop(); }
    void save();
    void leave();
    void leaveFromDesktop() override;

    art::Theme theme() const { return theme_; }
    ui::PictureButton* button(int which) const { return buttons_[static_cast<std::size_t>(which)]; }
    sheet::ReportPanel* reportPanel() const { return report_; }

    // The frame's buttons, in the order TimedSheetNames gives their names.
    enum Button { Start, HandIn, Report, Leave };

  private:
    art::Theme theme_;
    QTimer secondTimer_;
    std::array<ui::PictureButton*, 4> buttons_{};
    sheet::ReportPanel* report_ = nullptr;
    QLabel* scoreLabel_ = nullptr;
    QLabel* totalLabel_ = nullptr;
    QLabel* elapsedLabel_ = nullptr;
    QLabel* startTimeLabel_ = nullptr;
    QLabel* saveableLabel_ = nullptr;
};

} // namespace kalvora
