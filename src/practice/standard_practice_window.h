#pragma once

#include "practice/picture_drill_widgets.h"
#include "practice/standard_practice.h"
#include "records/score_log.h"

#include "core/random.h"
#include "ui/answer_verdict.h"
#include "ui/art/art.h"
#include "ui/form_window.h"

#include <QPixmap>
#include <QRect>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTimer;

namespace kalvora {

namespace ui {
class AnswerBox;
class PictureButton;
} // namespace ui

class RangePickerPanel;
class ScoreChartPanel;

// The standard practice: five-minute runs of generated problems with a keypad, lights, stars,
// the run history and the score log.
class Form1 final : public ui::FormWindow {
    Q_OBJECT
  public:
    Form1();
    ~Form1() override;

    practice::StandardDrill& drill() { return *drill_; }
    void prepareForSnapshot() override;
    // Where the panel behind the problem row stands, in logical pixels.
    static QRect problemPanel();

  public Q_SLOTS:
    void runTick();   // the run timer, once a second during a run
    void clockTick(); // the clock timer, once a second

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void leaveFromDesktop() override { leave(false); }

  private:
    static constexpr art::Theme kTheme = art::Theme::Sky;
    static constexpr int kSoundOnX = 5660;  // the sound switch's marker when the sound is on
    static constexpr int kSoundOffX = 6100; // and when it is off

    void buildChoices();
    void buildKeypad();
    void buildRunPanel();
    void buildBottom();
    ui::PictureButton* button(const char* name, QRect twips, const QString& caption, art::Theme theme,
                              const QString& emoji = {}, const QString& tip = {});
    QLabel* label(const char* name, QRect twips, int pixelSize, bool bold = false);
    void clickSound() const;

    void chooseRange(int spot, bool withSound);
    void start();
    void stop();
    void submit();
    void finish(const std::optional<practice::RunEnd>& end);
    void save(bool paper);
    void openRecords();
    void leave(bool withSound);
    void animateKey(int key, bool down);
    void rememberKey(int key, ui::PictureButton* onScreen, art::ButtonLook look);
    void refresh();

    struct KeyPictures {
        ui::PictureButton* button = nullptr;
        QPixmap normal;
        QPixmap pressed;
    };

    Random random_;
    std::shared_ptr<records::ScoreLog> log_;
    std::unique_ptr<practice::StandardDrill> drill_;

    QTimer* runTimer_ = nullptr;
    QTimer* clockTimer_ = nullptr;
    ui::AnswerBox* answer_ = nullptr;
    std::array<QLabel*, 5> slots_{};
    QLabel* clockLabel_ = nullptr;
    QLabel* scoreLabel_ = nullptr;
    QLabel* wrongLabel_ = nullptr;
    QLabel* setLabel_ = nullptr;
    QLabel* modeLabel_ = nullptr;
    std::optional<ui::AnswerVerdict> verdict_; // the answer marked last, above the row
    QLabel* rangeLabel_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    std::array<QLabel*, practice::kRunSlots> runScoreLabels_{};
    std::array<QLabel*, practice::kRunningLights> runningLights_{};
    std::array<QLabel*, practice::kMinuteLights> minuteLights_{};
    std::array<QLabel*, practice::kStars> stars_{};
    std::array<QLabel*, 2> rangeArrows_{};
    std::array<QLabel*, 2> modeArrows_{};
    QLabel* soundIndicator_ = nullptr;
    std::vector<QRect> rangeSpots_; // kRangeSpots, then the custom-range opener
    std::array<QRect, 2> modeSpots_{};
    QListWidget* results_ = nullptr;
    QPlainTextEdit* paperView_ = nullptr;
    std::string shownPaper_; // the paper text the view holds, so ticks leave it and its scrolling alone
    RangePickerPanel* picker_ = nullptr;
    ScoreChartPanel* chart_ = nullptr;
    std::vector<ui::PictureButton*> runControls_; // keypad, OK, delete, clear
    ui::PictureButton* startButton_ = nullptr;
    ui::PictureButton* stopButton_ = nullptr;
    std::map<int, KeyPictures> keyPictures_; // numeric-keypad key -> on-screen button
};

} // namespace kalvora
