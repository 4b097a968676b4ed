/*
 * Drives the wrong-problem practice window as a parent and child would, through the saved-work
 * manager. Before each test, the fixture rebuilds the "ttlss" folder with three files: a
 * wrong-problem file holding three problems, a wrong-problem file with only its header, and a
 * practice file. It also gives the navigator a one-entry window table so it can create ctbFORM by
 * name, and clears recorded messages. Each test clicks a file in the manager's list, presses
 * practiseAgain, finds the window the navigator opened and answers through its answer box with
 * real key clicks. TearDown deletes that window.
 */
#include "practice/mistake_drill_window.h"
#include "records/saved_work_window.h"

#include "core/program_folder.h"
#include "core/text_file.h"
#include "support/controls.h"
#include "ui/answer_box.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <set>

namespace kalvora {
namespace {

namespace fs = std::filesystem;

// Called by the navigator when a window named "ctbFORM" is wanted; the returned object is deleted
// in TearDown.
ui::FormWindow* makeBook()
{
    return new ctbFORM();
}
const ui::WindowEntry kTable[] = {{"ctbFORM", &makeBook}};

class MistakeBookWindows : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ui::Navigator::instance().setWindowTable(kTable);
        ui::Messages::clearRecorded();
        // Wiping the folder keeps files from earlier runs out of the manager's list, where
        // clickFile needs exactly one match per name.
        const fs::path ttlss = ProgramFolder::folder("ttlss");
        fs::remove_all(ttlss);
        fs::create_directories(ttlss);
        // The header and trailing blank line yield no problem, so the first test expects total()
        // of 3.
        ASSERT_TRUE(appendText(ttlss / "错题2026年12月13日19时05分07秒.txt",
                               "错题内容\r\n12+5=16×\r\n7+=15×\r\n30÷6=4×\r\n\r\n"));
        // Header only, so nothing is left to drill and the empty-file message is expected.
        ASSERT_TRUE(appendText(ttlss / "错题2026年12月13日19时15分00秒.txt", "错题内容\r\n\r\n"));
        ASSERT_TRUE(appendText(ttlss / "练习2026年12月13日19时05分07秒.txt", "练习试卷\r\n12+5=16×\r\n\r\n"));
    }
    void TearDown() override
    {
        // Without this delete, the next test's find("ctbFORM") could return the window left from
        // this one.
        if (ui::FormWindow* book = ui::Navigator::instance().find("ctbFORM"))
            delete book;
    }

    // Clicks a file of the manager's list, as a parent would.
    static void clickFile(grliFRM& manager, const QString& name)
    {
        auto* list = test::findControl<QListWidget>(&manager, QStringLiteral("File1"));
        ASSERT_TRUE(list);
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        // The current item is set before itemClicked is emitted, so a handler reading either sees
        // the same file.
        list->setCurrentItem(found.front());
        Q_EMIT list->itemClicked(found.front());
    }

    static QString text(const QWidget* window, const char* name)
    {
        const auto* label = test::findControl<QLabel>(window, QString::fromLatin1(name));
        // A missing label gives an empty string, so the comparison fails instead of dereferencing
        // null.
        return label ? label->text() : QString();
    }
};

TEST_F(MistakeBookWindows, AWrongProblemFileIsPractisedUntilEachIsRight)
{
    grliFRM manager;
    auto* practise = test::findControl<ui::PictureButton>(&manager, QStringLiteral("practiseAgain"));
    ASSERT_TRUE(practise);
    clickFile(manager, QStringLiteral("练习2026年12月13日19时05分07秒.txt"));
    // isVisibleTo is used because the manager is never shown, which would make plain isVisible
    // false either way.
    EXPECT_FALSE(practise->isVisibleTo(&manager)) << "only wrong-problem files are practised again";
    clickFile(manager, QStringLiteral("错题2026年12月13日19时05分07秒.txt"));
    ASSERT_TRUE(practise->isVisibleTo(&manager));
    test::clickControl<ui::PictureButton>(&manager, QStringLiteral("practiseAgain"));

    auto* book = qobject_cast<ctbFORM*>(ui::Navigator::instance().find("ctbFORM"));
    ASSERT_TRUE(book);
    EXPECT_EQ(book->drill().total(), 3);
    EXPECT_TRUE(ui::Messages::recorded().isEmpty());
    auto* answer = test::findControl<ui::AnswerBox>(book, QStringLiteral("Text1"));
    ASSERT_TRUE(answer);

    // Answer each problem as shown: the first one wrong, the rest right.
    std::set<QString> offered;
    // The blank slot of a fill-in shows nothing, so the fill-in row reads "7+=15" and matches a
    // key of rightAnswers.
    const auto shown = [&] {
        QString row;
        for (int i = 1; i <= 5; ++i)
            row += text(book, QStringLiteral("rowSlot%1").arg(i).toLatin1().constData());
        return row;
    };
    const std::map<QString, QString> rightAnswers = {{QStringLiteral("12+5="), QStringLiteral("17")},
                                                     {QStringLiteral("7+=15"), QStringLiteral("8")},
                                                     {QStringLiteral("30÷6="), QStringLiteral("5")}};
    bool first = true;
    int asked = 0;
    // The cap of 10 ends the loop if the drill never reports done.
    while (!book->drill().done() && asked < 10) {
        const QString row = shown();
        offered.insert(row);
        ASSERT_TRUE(rightAnswers.contains(row)) << row.toStdString();
        answer->setFocus();
        // "99" is wrong for all three problems (17, 8 and 5), so whichever comes first is missed
        // and asked once more.
        QTest::keyClicks(answer, first ? QStringLiteral("99") : rightAnswers.at(row));
        QTest::keyClick(answer, Qt::Key_Return);
        if (first) {
            // Nothing has been answered right yet, so all three still count as remaining.
            EXPECT_EQ(text(book, "remaining"), QStringLiteral("还剩3题 / 共3题"));
        }
        first = false;
        ++asked;
    }
    EXPECT_EQ(asked, 4) << "the wrong one comes back once";
    EXPECT_EQ(offered.size(), 3U) << "every problem is offered";
    // Three right answers at 2 points each, less 2 for the one wrong: 3*2 - 2 = 4.
    EXPECT_EQ(text(book, "score"), QStringLiteral("4分"));
    EXPECT_EQ(text(book, "wrongCount"), QStringLiteral("错1次"));
    EXPECT_TRUE(text(book, "status").contains(QStringLiteral("全部做对了")));
    EXPECT_FALSE(answer->isVisibleTo(book));
    EXPECT_TRUE(text(book, "source").contains(QStringLiteral("错题2026年12月13日19时05分07秒.txt")));
}

TEST_F(MistakeBookWindows, AFileWithoutProblemsIsSaidToBeEmpty)
{
    grliFRM manager;
    clickFile(manager, QStringLiteral("错题2026年12月13日19时15分00秒.txt"));
    test::clickControl<ui::PictureButton>(&manager, QStringLiteral("practiseAgain"));
    auto* book = qobject_cast<ctbFORM*>(ui::Navigator::instance().find("ctbFORM"));
    ASSERT_TRUE(book);
    EXPECT_TRUE(book->drill().done());
    ASSERT_EQ(ui::Messages::recorded().size(), 1);
    EXPECT_EQ(ui::Messages::recorded().front(), QStringLiteral("这个文件里没有可以再练的错题。"));
}

} // namespace
} // namespace kalvora
