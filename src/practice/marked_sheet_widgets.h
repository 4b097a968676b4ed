#pragma once

// Controls that the pattern, maximum-fill and time-conversion windows share: labels in the sheet's
// look, answer boxes, mark pictures, the six range choices and the report panel.

#include "practice/marked_sheet.h"

#include "ui/art/art.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>
#include <array>
#include <string>

namespace kalvora::ui {
class AnswerBox;
class PictureButton;
} // namespace kalvora::ui

namespace kalvora::sheet {

QString utf8(const std::string& text);

// A text label in the ink of the theme.
QLabel* textLabel(QWidget* parent, const QString& name, const QRect& place, int pixelSize, art::Theme theme,
                  bool bold = false);

// An answer box with the sheet's frame, centred digits.
ui::AnswerBox* answerBox(QWidget* parent, const QString& name, const QRect& place, art::Theme theme);

// Sets the text of a label or box only when it differs, so that nothing flickers or loses its cursor.
void setTextIfChanged(QLabel* label, const QString& text);

// Enter in a box: the focus goes on to the next box with its text selected.
void focusBox(ui::AnswerBox* box);

// Tells the user in a message box when a save did not write its file.
void reportFailedSave(QWidget* window, const practice::SaveOutcome& outcome);

// The leave button of a sheet: a click, the sheet's timer stops and the main menu takes its place.
void leaveSheet(QWidget* window, QTimer& timer);

// "本次得分" and "累计得分" side by side from `topLeft`, each followed by its value label.
struct ScoreLabels {
    QLabel* score = nullptr;
    QLabel* total = nullptr;
};
ScoreLabels scoreLabels(QWidget* parent, QPoint topLeft, const char* scoreName, const char* totalName,
                        art::Theme theme);

// The two timed sheets (maximum fill, time conversion) share their frame: an information line
// under the banner, twenty rows in two columns of ten and a bottom panel with the scores and four
// buttons: start, hand in, the report and leave.
inline constexpr int kTimedSheetWidthTwips = 9600;
inline constexpr int kTimedSheetHeightTwips = 7650;
inline constexpr int kTimedRowsPerColumn = 10;

// Where row 0..19 of a timed sheet stands.
QRect timedRowPlace(int row);
// A part of a row: `left` pixels from the row's left edge, `width` wide, centred in its height.
QRect partOf(const QRect& row, int left, int width, int height);

QPixmap timedSheetBackground(QSize size, art::Theme theme, const QString& title, const QString& decorations);

struct TimedSheetNames {
    const char* startTime;
    const char* startTimeCaption;
    const char* elapsed;
    const char* saveable;
    const char* score;
    const char* total;
    std::array<const char*, 4> buttons; // start, hand in, the report, leave
    const char* reportCaption;
};
struct TimedSheetControls {
    QLabel* startTime = nullptr;
    QLabel* elapsed = nullptr;
    QLabel* saveable = nullptr;
    ScoreLabels scores;
    std::array<ui::PictureButton*, 4> buttons{};
};
TimedSheetControls timedSheetControls(QWidget* window, art::Theme theme, const TimedSheetNames& names);

// The six range choices of a sheet in a row, with a pointing hand left of the chosen one.
class RangeChoices {
  public:
    // The choices stand in a row from `first`, each `chip` large and `step` pixels apart.
    RangeChoices(QWidget* parent, QPoint first, QSize chip, int step, art::Theme theme);
    ui::PictureButton* button(int choice) const { return buttons_[static_cast<std::size_t>(choice)]; }
    void point(int choice);

  private:
    std::array<ui::PictureButton*, practice::kSheetRanges.size()> buttons_{};
    QLabel* marker_ = nullptr;
};

// A panel laid over the sheet with a title, the report text and two buttons: save and return.
class ReportPanel final : public QWidget {
  public:
    struct Names {
        const char* panel;
        const char* text;
        const char* save;
        const char* close;
    };
    ReportPanel(QWidget* parent, const QRect& place, Names names, const QString& title,
                const QString& saveCaption, const QString& closeCaption, art::Theme theme);

    ui::PictureButton* saveButton() const { return save_; }
    ui::PictureButton* closeButton() const { return close_; }
    // Shows the report (CR LF line ends); the view keeps its place when the text is unchanged.
    void setReport(const std::string& report);

  private:
    QPlainTextEdit* text_ = nullptr;
    ui::PictureButton* save_ = nullptr;
    ui::PictureButton* close_ = nullptr;
};

} // namespace kalvora::sheet
