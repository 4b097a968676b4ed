#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace kalvora::ui {

// The colour of a right or a wrong answer's mark and note, dark enough to read on light panels.
QColor answerInk(bool right);

// The verdict on one answer, placed beside it: the drawn tick or cross and, where the window has
// one, a note beside the mark (the right answer beside a wrong one, a word beside a right one).
// Every window that marks an answer shows it through this, so a mark looks the same everywhere.
// Nothing shows until an answer is marked, and a verdict stays until the window shows the next.
class AnswerVerdict {
  public:
    // Pending: a pencil beside an answer still being written, before the sheet is marked.
    enum class Look { Hidden, Pending, Right, Wrong };

    AnswerVerdict() = default;
    // A verdict without a note: the mark alone.
    AnswerVerdict(QWidget* parent, const QString& markName, const QRect& markPlace);
    // A verdict with a note in the interface font at pixelSize, bold.
    AnswerVerdict(QWidget* parent, const QString& markName, const QRect& markPlace, const QString& noteName,
                  const QRect& notePlace, int pixelSize, Qt::Alignment noteAlignment = Qt::AlignCenter);

    // Shows the mark of look (its name read aloud "对", "错" or "作答中") with the note in the verdict's ink,
    // or hides both; a pending answer has no note. A note too wide for its place gives way to shortNote (when
    // there is one), then is drawn a little smaller rather than cut, never below a size a child can still
    // read. An empty note leaves the note hidden.
    void show(Look look, const QString& note = {}, const QString& shortNote = {}) const;

    QLabel* mark() const { return mark_; }
    QLabel* note() const { return note_; }

  private:
    void showNote(Look look, const QString& note, const QString& shortNote) const;

    QLabel* mark_ = nullptr;
    QLabel* note_ = nullptr;
    int notePixels_ = 0; // the note's own size, before a long note shrinks it
};

} // namespace kalvora::ui
