#pragma once

// Controls that the fill-in, continuous-operations and blackboard windows create alike.

#include "ui/art/art.h"

#include <QRect>
#include <QString>
#include <string>
#include <string_view>

class QLabel;
class QWidget;

namespace kalvora::ui {
class AnswerBox;
}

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

// Shows the text unless the box already holds it (so the caret stays where the child left it).
void showAnswer(ui::AnswerBox* box, std::string_view text);

} // namespace kalvora::practice
