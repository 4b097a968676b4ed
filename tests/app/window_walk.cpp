/*
 * Adapts the program's own window walk to the tests' WindowFace callback, and picks out the Latin
 * words of a text that are not in a fixed allowed set. The walk needs the navigator to hold the
 * window table, so it is installed before any window is made.
 */
#include "app/window_walk.h"

#include "app/snapshot.h"
#include "app/window_table.h"
#include "ui/navigator.h"

#include <QRegularExpression>
#include <set>

namespace kalvora::test {

void forEachWindowFace(const std::function<void(const WindowFace&)>& visit)
{
    // Installed on every call, before the walk creates any window, so each window made during the
    // walk finds the table.
    ui::Navigator::instance().setWindowTable(windowTable());
    kalvora::forEachWindowFace([&](ui::FormWindow& window, const QString& name, int face) {
        visit(WindowFace{window, name, face});
    });
}

QStringList foreignWords(const QString& text)
{
    static const std::set<QString> allowed = {
        QStringLiteral("Kalvora"), QStringLiteral("PDF"), QStringLiteral("A"),   QStringLiteral("B"),
        QStringLiteral("C"),       QStringLiteral("D"),   QStringLiteral("X"),   QStringLiteral("x"),
        QStringLiteral("cm"),      QStringLiteral("mm"),  QStringLiteral("dm"),  QStringLiteral("m"),
        QStringLiteral("km"),      QStringLiteral("g"),   QStringLiteral("kg"),  QStringLiteral("t"),
        QStringLiteral("s"),       QStringLiteral("ms"),  QStringLiteral("min"), QStringLiteral("h"),
    };
    // One word is a run of ASCII letters or full-width Latin letters; the allowed set holds only
    // ASCII spellings, so every full-width run comes out as foreign.
    static const QRegularExpression word(QStringLiteral("[A-Za-z\\x{FF21}-\\x{FF3A}\\x{FF41}-\\x{FF5A}]+"));
    QStringList foreign;
    for (auto match = word.globalMatch(text); match.hasNext();) {
        const QString found = match.next().captured();
        // Matching is case-sensitive: "Kalvora" passes, "KALVORA" is foreign.
        if (!allowed.contains(found))
            foreign << found;
    }
    return foreign;
}

} // namespace kalvora::test
