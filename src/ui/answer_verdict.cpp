/*
 * Shows a marked answer's verdict as a drawn mark and, optionally, a note in labels created on a
 * parent widget. Both labels start hidden; show picks the tick, cross or pencil picture and its
 * spoken name, then hands over to showNote when a note label exists. showNote colours the note,
 * falls back to shortNote when the full note is too wide, and shrinks the font one pixel at a
 * time, down to a floor.
 */
#include "answer_verdict.h"

#include "ui/art/art.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLayout>

#include <algorithm>

namespace kalvora::ui {

namespace {

constexpr int kSmallestNotePixels = 9;

// Labels are translucent and hidden from the start, so nothing appears until show marks an answer.
QLabel* verdictLabel(QWidget* parent, const QString& name, const QRect& place)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->hide();
    return label;
}

} // namespace

QColor answerInk(bool right)
{
    return right ? QColor(10, 78, 30) : QColor(135, 16, 16);
}

AnswerVerdict::AnswerVerdict(QWidget* parent, const QString& markName, const QRect& markPlace)
    : mark_(verdictLabel(parent, markName, markPlace))
{
}

// notePixels_ keeps the starting size, because each shrink stays in the label's font.
AnswerVerdict::AnswerVerdict(QWidget* parent, const QString& markName, const QRect& markPlace,
                             const QString& noteName, const QRect& notePlace, int pixelSize,
                             Qt::Alignment noteAlignment)
    : mark_(verdictLabel(parent, markName, markPlace)), note_(verdictLabel(parent, noteName, notePlace)),
      notePixels_(pixelSize)
{
    note_->setAlignment(noteAlignment);
    note_->setFont(art::uiFont(pixelSize, true));
}

void AnswerVerdict::show(Look look, const QString& note, const QString& shortNote) const
{
    const bool marked = look != Look::Hidden;
    if (marked) {
        // Drawn at the smaller side so the picture stays square inside its place.
        const int side = std::min(mark_->width(), mark_->height());
        mark_->setPixmap(look == Look::Right   ? art::tick(side)
                         : look == Look::Wrong ? art::cross(side)
                                               : art::pencil(side));
        mark_->setAccessibleName(look == Look::Right   ? QStringLiteral("对")
                                 : look == Look::Wrong ? QStringLiteral("错")
                                                       : QStringLiteral("作答中"));
    }
    // Hidden hides the mark without clearing its picture.
    mark_->setVisible(marked);
    // note_ stays null after the mark-only constructor.
    if (note_)
        showNote(look, note, shortNote);
}

void AnswerVerdict::showNote(Look look, const QString& note, const QString& shortNote) const
{
    const bool shown = (look == Look::Right || look == Look::Wrong) && !note.isEmpty();
    if (shown) {
        const QString sheet = QStringLiteral("color: %1;").arg(answerInk(look == Look::Right).name());
        if (note_->styleSheet() != sheet)
            note_->setStyleSheet(sheet);
        QFont font = note_->font();
        // Starts again from the full size, so a short note after a long one is not left small.
        font.setPixelSize(notePixels_);
        // A note in a layout is given the width its text needs; a placed one must fit its place.
        const QLayout* layout = note_->parentWidget() ? note_->parentWidget()->layout() : nullptr;
        // A note inside its parent's layout counts as always fitting; only a placed note is
        // measured.
        const bool laidOut = layout && layout->indexOf(note_) >= 0;
        const auto fits = [&](const QString& text) {
            return laidOut || QFontMetrics(font).horizontalAdvance(text) <= note_->width();
        };
        // shortNote replaces note only when note is too wide and shortNote is not empty.
        const QString text = fits(note) || shortNote.isEmpty() ? note : shortNote;
        // Stops at kSmallestNotePixels even if the text is still too wide.
        while (font.pixelSize() > kSmallestNotePixels && !fits(text))
            font.setPixelSize(font.pixelSize() - 1);
        if (note_->font() != font)
            note_->setFont(font);
        if (note_->text() != text)
            note_->setText(text);
    }
    note_->setVisible(shown);
}

} // namespace kalvora::ui
