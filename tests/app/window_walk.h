#pragma once

#include "ui/form_window.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kalvora::test {

// One window of the window table, shown in one of the faces that --snapshot renders.
struct WindowFace {
    ui::FormWindow& window;
    QString name; // the window's name in the table
    int face;     // 0 = the opening face; further panels 1, 2 ...
    QString label() const { return face == 0 ? name : QStringLiteral("%1-%2").arg(name).arg(face + 1); }
};

// Installs the program's window table, then creates every window of it in turn, shows it as
// --snapshot does and calls visit once per face with the window shown and its events processed.
// A window added to the table later is visited by itself.
void forEachWindowFace(const std::function<void(const WindowFace&)>& visit);

// The Latin words in a text that a child should not meet: all but the program's name, the PDF
// format, the choice letters, the unknown and the product sign of a paper, and units of measure.
// A run of letters (also full-width ones) is one word.
QStringList foreignWords(const QString& text);

} // namespace kalvora::test
