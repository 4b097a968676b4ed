#include "app/record_drivers.h"

#include "support/controls.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace kalvora::test {

namespace {

void click(ui::FormWindow& window, const char* name)
{
    clickControl(&window, QString::fromLatin1(name));
}

// Types into the named box and presses Enter, as a child answers.
void typeAndEnter(ui::FormWindow& window, const char* box, const QString& text)
{
    if (auto* edit = findControl<QLineEdit>(&window, QString::fromLatin1(box))) {
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
}

// The race and the treasure box: a game is started, and one answer typed.
void startAndType(ui::FormWindow& window, const char* start)
{
    click(window, start);
    typeAndEnter(window, "Text1", QStringLiteral("1"));
}

const bool registered = registerRecordDrivers({
    {"zmYx", "人机口算大赛", [](ui::FormWindow& w) { startAndType(w, "Image8"); }},
    {"NJTIBLBK", "难题百宝箱", [](ui::FormWindow& w) { startAndType(w, "Picture2"); }},
    // A practice is started and option A chosen.
    {"XRZEfrm", "选择题大练习",
     [](ui::FormWindow& w) {
         click(w, "Picture6");
         click(w, "Picture17");
     }},
    // A practice is started and the greater sign chosen.
    {"FFuu1", "分数比较加强练习",
     [](ui::FormWindow& w) {
         click(w, "Picture6");
         click(w, "Picture1");
     }},
    // Same denominators chosen, then a numerator and a denominator typed.
    {"tebxFRM", "分数加减练习",
     [](ui::FormWindow& w) {
         click(w, "Picture1");
         typeAndEnter(w, "Text1", QStringLiteral("1"));
         typeAndEnter(w, "Text2", QStringLiteral("2"));
     }},
    // The three boxes of the two-branch panel filled and the panel marked with the finish button.
    {"fzTXform", "分支题型练习场",
     [](ui::FormWindow& w) {
         for (const char* box : {"Text1", "Text2", "Text3"})
             if (auto* edit = findControl<QLineEdit>(&w, QString::fromLatin1(box)))
                 QTest::keyClicks(edit, QStringLiteral("1"));
         click(w, "Image1");
     }},
});

} // namespace
} // namespace kalvora::test
