#pragma once

// Controls that the pattern, maximum-fill and time-conversion windows share: labels in the sheet's
// look, answer boxes, mark pictures, the six range choices and the report panel.

#include "practice/marked_sheet.h"

#include "ui/art/art.h"

#include <QLabel>
#include <QPlainTextEdit>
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

// Shows the mark's picture in the label (a hidden mark hides the label).
void showMark(QLabel* label, practice::Mark mark);

// Sets the text of a label or box only when it differs, so that nothing flickers or loses its cursor.
void setTextIfChanged(QLabel* label, const QString& text);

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
