#pragma once

// Controls that the fill-in, continuous-operations and blackboard windows create alike.

#include "practice/marked_sheet.h"

#include "ui/answer_verdict.h"
#include "ui/art/art.h"

#include <QRect>
#include <QString>
#include <string>
#include <string_view>

#include <functional>

class QLabel;
class QWidget;

namespace kalvora::ui {
class AnswerBox;
class PictureButton;
} // namespace kalvora::ui

namespace kalvora::practice {

inline QString shown(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A transparent text label in the theme's ink.
QLabel* sheetLabel(QWidget* parent, const QString& name, const QRect& geometry, int pixelSize,
                   art::Theme theme, bool bold = false);

// A centred answer box with the theme's rounded frame.
ui::AnswerBox* sheetAnswerBox(QWidget* parent, const QString& name, const QRect& geometry, int pixelSize,
                              art::Theme theme);

// A hot spot that chooses a range: a small picture button that clicks and then runs `choose`.
ui::PictureButton* rangeSpot(QWidget* parent, int range, const QRect& geometry, const QString& caption,
                             std::function<void()> choose);

// A pointing hand that marks the chosen hot spot; ui::pointAt puts it in the gap left of the spot.
QLabel* pointerMarker(QWidget* parent, const QString& name, int sizeTwips, art::Theme theme);

// Shows the text unless the box already holds it (so the caret stays where the child left it).
void showAnswer(ui::AnswerBox* box, std::string_view text);

// The verdict beside a sheet's answer box: the mark (called name + "Mark") and, beside a wrong
// answer, the right one in red ("应为48", called name + "Right"). Both stay hidden until the sheet
// is marked.
ui::AnswerVerdict verdictLabels(QWidget* parent, const QString& name, const QRect& markPlace,
                                const QRect& rightPlace, int pixelSize);
// Shows the mark of an answer and, when it is a cross, the right answer; the box (made by
// sheetAnswerBox) takes a green or red frame. Mark::Hidden clears it all.
void showVerdict(const ui::AnswerVerdict& verdict, ui::AnswerBox* box, Mark mark, long long right);

// The look of a sheet's mark: a pencil while the row is being answered, then its tick or cross.
ui::AnswerVerdict::Look verdictLook(Mark mark);
// Shows the mark of a row and, beside a cross, "应为" and the right answer (the answer alone where the
// note's place is too narrow for both), with the whole answer in the note's tooltip.
void showRowVerdict(const ui::AnswerVerdict& verdict, Mark mark, const QString& right);

} // namespace kalvora::practice
