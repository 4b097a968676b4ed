// Marks that read as maths: a square-root sign or a times sign standing beside a number reads as
// a calculation ("√37", "×41", "3.1秒× 2.6"). Every window marks answers with the kit's drawn tick
// and cross instead; this guard reads every text of every window face for the old signs.

#include "app/window_table.h"
#include "app/window_walk.h"
#include "exam/exam_room_window.h"
#include "support/controls.h"
#include "ui/navigator.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace kalvora;

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(0x3000);
}

// The nearest character before (step -1) or after (step 1) position i that is not a blank.
QChar neighbour(const QString& text, qsizetype i, int step)
{
    for (qsizetype j = i + step; j >= 0 && j < text.size(); j += step)
        if (!isBlank(text[j]))
            return text[j];
    return {};
}

// What may end or start an operand of a product: a digit, a bracket, the unknown or a blank box.
bool endsOperand(QChar c)
{
    return c.isDigit() || c == QLatin1Char(')') || c == QChar(0xFF09) || c == QLatin1Char('x') ||
           c == QChar(0x25A1);
}
bool startsOperand(QChar c)
{
    return c.isDigit() || c == QLatin1Char('(') || c == QChar(0xFF08) || c == QLatin1Char('x') ||
           c == QChar(0x25A1);
}

// The rule: a √ with a digit as its nearest neighbour on either side (blanks skipped) is a mark
// beside a number; so is a × with a digit beside it, unless it stands between two operands as the
// times sign of a problem ("3×4", "（2+3）× 4", "x×5").
bool markBesideDigit(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool root = text[i] == QChar(0x221A);
        const bool times = text[i] == QChar(0x00D7);
        if (!root && !times)
            continue;
        const QChar before = neighbour(text, i, -1);
        const QChar after = neighbour(text, i, 1);
        if (!before.isDigit() && !after.isDigit())
            continue;
        if (times && endsOperand(before) && startsOperand(after))
            continue;
        return true;
    }
    return false;
}

// The drills that write a problem as a chain write one step as its sign and number ("×8"), the
// number it works on standing in the box on its left; these step labels are problem texts.
bool isChainStep(const test::WindowFace& face, const QObject* control)
{
    const struct {
        const char* window;
        const char* prefix;
    } steps[] = {{"LXYS", "step"}, {"fzTXform", "Label65"}};
    for (const auto& step : steps)
        if (face.name == QLatin1String(step.window) &&
            control->objectName().startsWith(QLatin1String(step.prefix)))
            return true;
    return false;
}

// A chain step: a sign and a whole number, nothing else.
bool isStepText(const QString& text)
{
    static const QRegularExpression step(QStringLiteral("^[+\\-×÷]\\d+$"));
    return step.match(text.trimmed()).hasMatch();
}

TEST(MarksBesideDigits, TheRuleTellsMarksFromProblems)
{
    const struct {
        const char* text;
        bool mark;
    } cases[] = {
        {"3×4", false},
        {"3 × 4 = 12", false},
        {"（2+3）×4", false},
        {"x×5=20", false},
        {"7×□=56", false},
        {"7×6=42　常出错", false},
        {"√ 已熟练　× 常出错", false},
        {"×", false},
        {"", false},
        {"√37", true},
        {"×41", true},
        {"= ×35", true},
        {"37√", true},
        {"35 ×", true},
        {"3.1秒× 2.6秒√", true},
        {"5.2秒✗ 2.6秒✓", false},
        {"✓ 37", false},
        {"12 + 7 = √19", true},
        {"4×", true},
        {"（3+4）×", false},
        {"×（3+4）", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(markBesideDigit(QString::fromUtf8(c.text)), c.mark) << c.text;
    // A chain step is the sign and its number alone; a mark with more around it is no step.
    EXPECT_TRUE(isStepText(QString::fromUtf8("×8")));
    EXPECT_TRUE(isStepText(QString::fromUtf8("-12")));
    EXPECT_FALSE(isStepText(QString::fromUtf8("= ×35")));
    EXPECT_FALSE(isStepText(QString::fromUtf8("√19")));
}

// The text a reader sees: rich text without its tags.
QString seenText(const QLabel* label)
{
    if (label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
        QTextDocument document;
        document.setHtml(label->text());
        return document.toPlainText();
    }
    return label->text();
}

// Every text a window shows that has a mark beside a number, as "name control: text".
// A control of which isProblem(control, text) says the text is a problem, not a mark, is left out.
void collectMarks(const QWidget& window, const QString& name, std::vector<std::string>& found,
                  const std::function<bool(const QObject*, const QString&)>& isProblem = {})
{
    const auto report = [&](const QObject* control, const QString& text) {
        if (markBesideDigit(text) && !(isProblem && isProblem(control, text)))
            found.push_back((name + QLatin1Char(' ') + control->objectName() + QStringLiteral(": ") + text)
                                .toStdString());
    };
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisibleTo(&window))
            report(label, seenText(label));
    for (const QLineEdit* box : window.findChildren<QLineEdit*>())
        if (box->isVisibleTo(&window))
            report(box, box->displayText());
    for (const QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        if (!view->isVisibleTo(&window) || !model)
            continue;
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column)
                report(view, model->index(row, column).data(Qt::DisplayRole).toString());
    }
}

std::string listed(const std::vector<std::string>& found)
{
    std::string list;
    for (const std::string& f : found)
        list += "\n  " + f;
    return list;
}

TEST(MarksBesideDigits, NoWindowWritesOne)
{
    std::vector<std::string> found;
    test::forEachWindowFace([&](const test::WindowFace& face) {
        collectMarks(face.window, face.label(), found, [&](const QObject* control, const QString& text) {
            return isChainStep(face, control) && isStepText(text);
        });
    });
    EXPECT_TRUE(found.empty()) << "marks beside numbers:" << listed(found);
}

// The exam room after a paper is handed in with a wrong and an empty answer: the marked paper in
// the room and the review that opens over it.
TEST(MarksBesideDigits, TheMarkedExamShowsNone)
{
    ui::Navigator::instance().setWindowTable(windowTable());
    mnkc room;
    room.show();
    test::clickControl(&room, QStringLiteral("Picture1")); // start
    for (int i = 0; i < 20; ++i)
        room.onPlacementTick();
    const auto& rows = room.room().rows(exam::Grid::One);
    ASSERT_FALSE(rows.empty());
    auto* first = test::findControl<QLineEdit>(&room, QStringLiteral("Text1_0"));
    ASSERT_NE(first, nullptr);
    QTest::keyClicks(first, QString::number(rows.front().problem.answer + 1));
    test::clickControl(&room, QStringLiteral("Picture2")); // hand in
    ASSERT_EQ(room.room().handIns(), 1);

    std::vector<std::string> found;
    collectMarks(room, QStringLiteral("mnkc"), found);
    ui::FormWindow* review = ui::Navigator::instance().find("hd");
    ASSERT_NE(review, nullptr);
    test::clickControl(review, QStringLiteral("Image8")); // uncover the paper
    collectMarks(*review, QStringLiteral("hd"), found);
    delete review;
    EXPECT_TRUE(found.empty()) << "marks beside numbers:" << listed(found);
}

} // namespace
