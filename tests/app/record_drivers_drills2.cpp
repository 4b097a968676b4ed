// How the sheet drills, the compare game and the mistake book each take one answer, for the
// practice record's guard.

#include "app/record_drivers.h"

#include "practice/compare_more_less.h"
#include "practice/max_fill_drill.h"
#include "practice/mistake_drill.h"
#include "practice/mistake_drill_window.h"
#include "practice/pattern_drill.h"
#include "practice/pattern_drill_window.h"
#include "practice/time_conversion_drill.h"
#include "support/controls.h"
#include "ui/answer_box.h"

#include <QTest>

namespace kalvora::test {
namespace {

void click(ui::FormWindow& window, const char* name)
{
    clickControl(&window, QString::fromLatin1(name));
}

// Types into the named answer box as the child would, key by key.
void type(ui::FormWindow& window, const char* box, const char* digits)
{
    if (auto* answer = findControl<ui::AnswerBox>(&window, QString::fromLatin1(box))) {
        answer->setFocus();
        QTest::keyClicks(answer, QString::fromLatin1(digits));
    }
}

void answerPattern(ui::FormWindow& window)
{
    click(window, "Picture13"); // start
    // The placement timer builds the rows one a tick; its ticks are fired here, not waited for.
    auto* drill = qobject_cast<GVLVTMUU*>(&window);
    ASSERT_NE(drill, nullptr);
    while (drill->drill().placing())
        drill->placementTick();
    type(window, "Text1", "7");
}

void answerMaxFill(ui::FormWindow& window)
{
    click(window, "Picture1"); // start
    type(window, "Text1_1", "7");
}

void answerTimeConversion(ui::FormWindow& window)
{
    click(window, "Picture4"); // start
    type(window, "Text1_1", "125");
}

void answerCompare(ui::FormWindow& window)
{
    click(window, "Picture2");   // start
    click(window, "Picture1_0"); // the number 1
}

void answerMistakeBook(ui::FormWindow& window)
{
    // The saved-work manager hands the book the wrong problems of a file; here two of them.
    auto* book = qobject_cast<ctbFORM*>(&window);
    ASSERT_NE(book, nullptr);
    const std::optional<practice::Problem> first = practice::readRecordLine("12+5=16×");
    const std::optional<practice::Problem> second = practice::readRecordLine("30÷6=4×");
    ASSERT_TRUE(first && second);
    book->practise({*first, *second});
    type(window, "Text1", "17");
    QTest::keyClick(findControl<ui::AnswerBox>(&window, QStringLiteral("Text1")), Qt::Key_Return);
}

const bool registered = registerRecordDrivers({
    {"GVLVTMUU", practice::kPatternTitle, &answerPattern},
    {"ZVDATMUU", practice::kMaxFillTitle, &answerMaxFill},
    {"UIJMVRHR", practice::kTimeConversionTitle, &answerTimeConversion},
    {"BIJCGAME", practice::kCompareTitle, &answerCompare},
    {"ctbFORM", practice::kMistakeBookTitle, &answerMistakeBook},
});

} // namespace
} // namespace kalvora::test
