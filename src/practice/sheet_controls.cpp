/*
 * Builds the controls the practice sheets share: labels and answer boxes styled from a theme's
 * palette, range buttons that click before running their callback, a pointing-hand marker, and the
 * verdict pair beside an answer. showVerdict passes a Mark through showRowVerdict and verdictLook
 * to the verdict labels. It then restyles the answer box through a dynamic "verdict" property,
 * which the style sheet from sheetAnswerBox matches. A box made some other way gets the property
 * but no coloured frame.
 */
#include "sheet_controls.h"

#include <QFont>

#include "ui/answer_box.h"
#include "ui/art_button.h"
#include "ui/sound.h"
#include "ui/twips.h"

#include <QLabel>
#include <QStyle>

namespace kalvora::practice {

QLabel* sheetLabel(QWidget* parent, const QString& name, const QRect& geometry, int pixelSize,
                   art::Theme theme, bool bold)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(art::uiFont(pixelSize, bold));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(art::palette(theme).ink.name()));
    return label;
}

ui::AnswerBox* sheetAnswerBox(QWidget* parent, const QString& name, const QRect& geometry, int pixelSize,
                              art::Theme theme)
{
    auto* box = new ui::AnswerBox(name, parent);
    box->setGeometry(geometry);
    box->setFont(art::uiFont(pixelSize, true));
    box->setAlignment(Qt::AlignCenter);
    const art::Palette colours = art::palette(theme);
    // The %1, %2 and %3 slots take the accent for the frame, the ink for the text, and the accent
    // darkened by a factor of 1.4 for the focus frame. The [verdict=...] selectors match the
    // property that showVerdict sets, and any other value leaves the plain frame.
    box->setStyleSheet(
        QStringLiteral("QLineEdit { background: #fffbe6; border: 2px solid %1; border-radius: 7px;"
                       " color: %2; padding: 0 2px; }"
                       " QLineEdit:focus { border: 3px solid %3; }"
                       " QLineEdit:disabled { background: #eeeeee; color: #888888; }"
                       // A marked box: a green frame when right, a red one when wrong.
                       " QLineEdit[verdict=\"right\"] { border: 3px solid #2e7d32; background: #eef8ee;"
                       " color: #1b5e20; }"
                       " QLineEdit[verdict=\"wrong\"] { border: 3px solid #c62828; background: #fdecec;"
                       " color: #8e1b1b; }")
            .arg(colours.accent.name(), colours.ink.name(), colours.accent.darker(140).name()));
    return box;
}

ui::PictureButton* rangeSpot(QWidget* parent, int range, const QRect& geometry, const QString& caption,
                             std::function<void()> choose)
{
    auto* button = ui::artButton(parent, QStringLiteral("range%1").arg(range), geometry,
                                 {.caption = caption, .theme = art::Theme::Sunny});
    // choose is moved into the lambda, so it lives as long as the connection. parent is the
    // context object, so the connection ends with parent. The sound plays before choose runs.
    QObject::connect(button, &ui::PictureButton::clicked, parent, [choose = std::move(choose)] {
        ui::PlaySoundEffect(ui::Sound::Click);
        choose();
    });
    return button;
}

QLabel* pointerMarker(QWidget* parent, const QString& name, int sizeTwips, art::Theme theme)
{
    QLabel* marker = sheetLabel(parent, name, ui::twipsRect(0, 0, sizeTwips, sizeTwips), 10, theme);
    marker->setPixmap(art::emoji(QStringLiteral("👉"), ui::px(sizeTwips)));
    return marker;
}

ui::AnswerVerdict verdictLabels(QWidget* parent, const QString& name, const QRect& markPlace,
                                const QRect& rightPlace, int pixelSize)
{
    return ui::AnswerVerdict(parent, name + QStringLiteral("Mark"), markPlace, name + QStringLiteral("Right"),
                             rightPlace, pixelSize, Qt::AlignLeft | Qt::AlignVCenter);
}

ui::AnswerVerdict::Look verdictLook(Mark mark)
{
    using Look = ui::AnswerVerdict::Look;
    switch (mark) {
    case Mark::Pencil:
        return Look::Pending;
    case Mark::Tick:
        return Look::Right;
    case Mark::Cross:
        return Look::Wrong;
    case Mark::Hidden:
        break;
    }
    return Look::Hidden;
}

void showRowVerdict(const ui::AnswerVerdict& verdict, Mark mark, const QString& right)
{
    // Only a cross passes a note, made of "应为" and the right answer; other marks pass an empty
    // note. The tooltip is set for every mark.
    verdict.show(verdictLook(mark), mark == Mark::Cross ? QStringLiteral("应为") + right : QString(), right);
    verdict.note()->setToolTip(QStringLiteral("正确答案：") + right);
}

void showVerdict(const ui::AnswerVerdict& verdict, ui::AnswerBox* box, Mark mark, long long right)
{
    showRowVerdict(verdict, mark, QString::number(right));

    const bool marked = mark == Mark::Tick || mark == Mark::Cross;
    // A tick gives "right" and a cross "wrong". A pencil or hidden mark gives an empty string,
    // which matches no verdict selector and brings back the plain frame.
    const QString wanted = !marked              ? QString()
                           : mark == Mark::Tick ? QStringLiteral("right")
                                                : QStringLiteral("wrong");
    // A changed dynamic property does not re-run style-sheet selectors by itself, so unpolish and
    // polish apply it. The comparison skips that work when the verdict has not changed, as when
    // the same tick is shown again on each refresh.
    if (box->property("verdict").toString() != wanted) {
        box->setProperty("verdict", wanted);
        box->style()->unpolish(box); // the frame follows the new verdict
        box->style()->polish(box);
    }
}

void showAnswer(ui::AnswerBox* box, std::string_view text)
{
    const QString wanted = shown(text);
    if (box->text() != wanted)
        box->setText(wanted);
}

} // namespace kalvora::practice
