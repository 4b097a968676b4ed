#pragma once

#include "ui/art/art.h"

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

// Pictures of the simulated exam: the evaluation cards, the invigilators, the selection
// markers, the rules card and the exam paper sheet.
namespace kalvora::art {

// The evaluation card of a score band (0 = full marks ... 4 = below 60) with its comment.
QPixmap examEvaluation(int band, const QString& comment, QSize size);

// One of the two invigilators (figure 0 or 1) in pose A or pose B.
QPixmap invigilator(int figure, bool poseA, int size);

// The small arrow that frames a chosen selector: on its left (pointing right) or on its right
// (pointing left); yellow while choosing, red while an exam runs.
QPixmap selectionMarker(bool leftOfLabel, bool running, QSize size);

// A low pill-shaped selector with a caption as large as its height allows (the kind, range and
// time selectors of the exam room), normal or pressed.
QPixmap selectorChip(const QString& caption, QSize size, Theme theme, bool pressed);

// A card with a title and numbered lines, closed by a button the window puts on it.
QPixmap examRules(QSize size, const QString& title, const QStringList& lines);

// The ruled exam paper sheet behind the problem rows.
QPixmap examSheet(QSize size, int rows, int columns);

} // namespace kalvora::art
