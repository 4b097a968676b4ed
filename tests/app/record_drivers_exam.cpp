// How the exam room and the smart practice take one answer, for the practice record's guard.
#include "app/record_drivers.h"

#include "support/controls.h"
#include "ui/answer_box.h"
#include "ui/picture_button.h"

#include <QApplication>
#include <QTest>

namespace kalvora::test {
namespace {

// Start, then one answer typed into the first box and entered.
void startAndAnswer(ui::FormWindow& window, const char* start, const char* box)
{
    clickControl<ui::PictureButton>(&window, QString::fromLatin1(start));
    QApplication::processEvents();
    if (auto* answer = findControl<ui::AnswerBox>(&window, QString::fromLatin1(box))) {
        QTest::keyClicks(answer, QStringLiteral("7"));
        QTest::keyClick(answer, Qt::Key_Return);
    }
}

const bool registered = registerRecordDrivers({
    {"mnkc", "模拟考场", [](ui::FormWindow& window) { startAndAnswer(window, "Picture1", "Text1_0"); }},
    {"znlxFORM", "智能练习", [](ui::FormWindow& window) { startAndAnswer(window, "startButton", "Text1"); }},
});

} // namespace
} // namespace kalvora::test
