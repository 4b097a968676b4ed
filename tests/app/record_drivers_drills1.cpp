// How the practice record's guard makes each window of the daily drills take one answer.

#include "app/record_drivers.h"

#include "practice/continuous_operations.h"
#include "practice/elementary_practice.h"
#include "practice/fill_in_training.h"
#include "practice/observation_quick_calc.h"
#include "practice/standard_practice.h"
#include "practice/vertical_blackboard.h"
#include "support/controls.h"
#include "ui/answer_box.h"
#include "ui/picture_button.h"

#include <QTest>

namespace kalvora::test {
namespace {

void click(ui::FormWindow& window, const char* name)
{
    clickControl<ui::PictureButton>(&window, QString::fromLatin1(name));
}

// Types into the named answer box as a child would, and presses Enter when asked.
void type(ui::FormWindow& window, const char* name, const char* text, bool enter)
{
    if (auto* box = findControl<ui::AnswerBox>(&window, QString::fromLatin1(name))) {
        QTest::keyClicks(box, QString::fromLatin1(text));
        if (enter)
            QTest::keyClick(box, Qt::Key_Return);
    }
}

// Start, then one answer typed and entered.
void standardPractice(ui::FormWindow& window)
{
    click(window, "Picture16");
    type(window, "Text1", "5", true);
}

// One sentence of the paper filled in, not yet handed in.
void fillInTraining(ui::FormWindow& window)
{
    type(window, "Text1", "5", false);
}

// Practice mode, two digits on screen and 确定.
void elementaryPractice(ui::FormWindow& window)
{
    click(window, "Image17");
    click(window, "Picture1_1");
    click(window, "Picture1_2");
    click(window, "Picture5");
}

// Start, then the total as it stands handed in.
void observationQuickCalc(ui::FormWindow& window)
{
    click(window, "Picture1");
    click(window, "Picture12");
}

// Start, then the first box of the sheet filled in.
void continuousOperations(ui::FormWindow& window)
{
    click(window, "Image2");
    type(window, "Text1", "5", false);
}

// Start, then one answer written on the board and entered.
void verticalBlackboard(ui::FormWindow& window)
{
    click(window, "Picture1");
    type(window, "Text1", "5", true);
}

[[maybe_unused]] const bool registered = registerRecordDrivers({
    {"Form1", practice::StandardDrill::kTitle, &standardPractice},
    {"tkFORM", practice::FillInTraining::kTitle, &fillInTraining},
    {"dlFORM", practice::ElementaryDrill::kTitle, &elementaryPractice},
    {"GCTx", practice::ObservationDrill::kTitle, &observationQuickCalc},
    {"LXYS", practice::ContinuousOperations::kTitle, &continuousOperations},
    {"UUJS", practice::VerticalBlackboard::kTitle, &verticalBlackboard},
});

} // namespace
} // namespace kalvora::test
