/*
 * Runs the paper, exam and choice commands with --pdf and checks the class sets they write: named
 * papers first, then a shared answer key, a mark sheet and a CSV. Each set is read back with the
 * PDF text, row and word helpers. run installs the real PDF writer. runKeeping swaps in
 * keepDocument and clears handedDocument first, so the ClassDocument a command builds can be
 * inspected without writing a file. Later tests open the xjw generator through the Navigator's
 * window table and drive ESEMPIO's print preview, class layout, large print, problem count and
 * roster controls.
 */
#include "papers/class_paper.h"
#include "papers/mark_sheet_table.h"
#include "papers/paper.h"
#include "papers/paper_command.h"
#include "papers/paper_generator_window.h"
#include "papers/print/class_layout.h"
#include "papers/print/compact_key.h"
#include "papers/print/mark_sheet.h"
#include "papers/print/page_painter.h"
#include "papers/print/pdf_export.h"
#include "papers/print/print_engine.h"
#include "papers/print/print_list_window.h"

#include "cli/choice_paper_command.h"
#include "core/gbk.h"
#include "core/random.h"
#include "core/text_file.h"
#include "exam/exam_paper_command.h"

#include "support/command_run.h"
#include "support/controls.h"
#include "support/files.h"
#include "support/pdf_read.h"
#include "support/temp_home.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace kalvora::print {
namespace {

namespace fs = std::filesystem;
using kalvora::test::pdfPageCount;
using kalvora::test::pdfPageTexts;
using kalvora::test::pdfText;

// The blank name line as it appears in the PDF's extracted text, with no blanks between the
// fields.
const QString kBlankNameLine = QStringLiteral("姓名＿＿＿＿班级＿＿＿＿日期＿＿＿＿得分＿＿＿＿");

// The problem numbers "(n)" of a page's text, in reading order.
QList<int> numbersOn(const QString& page)
{
    QList<int> numbers;
    // The pattern captures the digits inside "(n)". It is static, so it is compiled once.
    static const QRegularExpression number(QStringLiteral("\\((\\d+)\\)"));
    for (auto match = number.globalMatch(page); match.hasNext();)
        numbers << match.next().captured(1).toInt();
    return numbers;
}

test::CommandOutcome run(test::Command command, const std::vector<std::string>& args)
{
    // The real writer is set before every run, because runKeeping may have left keepDocument
    // installed.
    papers::setClassDocumentPdfWriter(&writeClassDocumentPdf);
    return test::runCommand(command, args);
}

TEST(PrintClassSet, EveryCommandWritesPapersAClassCanUse)
{
    const fs::path dir = test::freshFolder("class-set-pdf");
    struct Case {
        test::Command command;
        std::vector<std::string> words;
        int problems;
    };
    // Each case gives the command's words and the number of problems each paper should have.
    const std::vector<Case> cases = {
        {papers::paperCommand, {"common", "6", "--count", "3", "--seed", "9"}, 100},
        {papers::paperCommand, {"word", "0", "--seed", "9"}, 100},
        {exam::examPaperCommand, {"1", "--count", "2", "--seed", "9"}, 20},
        {cli::choicePaperCommand, {"1", "--count", "2", "--seed", "9", "--large"}, 100},
    };
    for (const Case& c : cases) {
        const QString path = QString::fromStdString((dir / "set.pdf").string());
        std::vector<std::string> words = c.words;
        words.insert(words.end(), {"--pdf", path.toStdString()});
        const test::CommandOutcome written = run(c.command, words);
        SCOPED_TRACE(words.front() + " " + words[1]);
        ASSERT_EQ(written.status, 0) << written.err;
        const QStringList pages = pdfPageTexts(path);
        ASSERT_EQ(pages.size(), pdfPageCount(path));
        const QStringList rows = test::pdfPageRows(path);
        ASSERT_EQ(rows.size(), pages.size());
        // Papers come first (each page with its name line), then the key pages, no more than the papers'.
        const auto paperPages =
            std::find_if(pages.begin(), pages.end(),
                         [](const QString& page) { return !page.contains(kBlankNameLine); }) -
            pages.begin();
        ASSERT_GT(paperPages, 0);
        ASSERT_LT(paperPages, pages.size());
        // The key takes no more pages than the papers.
        EXPECT_LE(pages.size() - paperPages, paperPages);
        QList<int> paperNumbers;
        QList<int> keyNumbers;
        for (qsizetype p = 0; p < pages.size(); ++p) {
            const QString& page = pages[p];
            EXPECT_FALSE(page.contains(QStringLiteral("打印预览")) ||
                         page.contains(QStringLiteral("单张打印")));
            EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("第\\d+页共\\d+页")))) << p;
            const bool key = p >= paperPages;
            EXPECT_EQ(page.contains(kBlankNameLine), !key) << "name line on paper page " << p + 1;
            (key ? keyNumbers : paperNumbers) << numbersOn(rows[p]);
        }
        // The whole sequence must match, so the key's answers follow the papers' problem numbers
        // page for page.
        EXPECT_EQ(paperNumbers, keyNumbers)
            << "the key numbers its answers as the papers number their problems";
        ASSERT_FALSE(paperNumbers.isEmpty());
        // The last number appears as often as 1 does, so every paper is numbered all the way
        // through to its last problem.
        EXPECT_EQ(paperNumbers.count(c.problems), paperNumbers.count(1));
    }
    // A target in a folder that does not exist gives status 1.
    EXPECT_EQ(run(papers::paperCommand, {"common", "0", "--pdf", "/proc/no/such/folder/set.pdf"}).status, 1);
}

// The class document a command hands to the PDF writer, kept instead of written.
papers::ClassDocument handedDocument;
// A copy of the document is kept and success is returned, so the command exits 0 without writing
// anything.
bool keepDocument(const papers::ClassDocument& document, const std::string&)
{
    handedDocument = document;
    return true;
}

test::CommandOutcome runKeeping(test::Command command, const std::vector<std::string>& args)
{
    // Cleared first, so a refused run can be recognised by an empty document.
    handedDocument = {};
    papers::setClassDocumentPdfWriter(&keepDocument);
    return test::runCommand(command, args);
}

TEST(PrintClassSet, ProblemsAndClassAreTakenByEveryCommand)
{
    struct Case {
        test::Command command;
        std::vector<std::string> words;
    };
    const std::vector<Case> commands = {
        {papers::paperCommand, {"common", "0", "--count", "2"}},
        {papers::paperCommand, {"word", "3"}},
        {papers::paperCommand, {"extended", "26", "--count", "2"}},
        {exam::examPaperCommand, {"1", "--count", "2"}},
        {cli::choicePaperCommand, {"2", "--count", "2"}},
    };
    for (const Case& c : commands) {
        SCOPED_TRACE(c.words.front() + " " + c.words[1]);
        for (const int problems : {10, 20, 100}) {
            std::vector<std::string> words = c.words;
            // --problems must cut every paper to that count, and --class must reach the document.
            words.insert(words.end(), {"--seed", "4", "--pdf", "kept.pdf", "--problems",
                                       std::to_string(problems), "--class", "二年级三班"});
            const test::CommandOutcome outcome = runKeeping(c.command, words);
            ASSERT_EQ(outcome.status, 0) << outcome.err;
            EXPECT_EQ(handedDocument.className, "二年级三班");
            ASSERT_FALSE(handedDocument.papers.empty());
            for (const papers::ClassPaper& paper : handedDocument.papers) {
                EXPECT_EQ(paper.problems.size(), static_cast<std::size_t>(problems));
                EXPECT_EQ(paper.answers.size(), paper.problems.size());
                // A heading that states the total must state the new count.
                for (const std::string& line : paper.heading)
                    if (line.find("共计") != std::string::npos)
                        EXPECT_NE(line.find("共计" + std::to_string(problems) + "道题目"), std::string::npos)
                            << line;
            }
        }
        // Rejected values: below 10, above 100, not a number, negative, an empty class, and a
        // class name of 21 characters. Each gives status 2, a one-line error naming the option,
        // and nothing handed to the writer.
        const std::vector<std::pair<std::string, std::string>> bad = {
            {"--problems", "9"}, {"--problems", "101"},
            {"--problems", "x"}, {"--problems", "-20"},
            {"--class", ""},     {"--class", "一二三四五六七八九十一二三四五六七八九十一"}};
        for (const auto& [option, value] : bad) {
            std::vector<std::string> words = c.words;
            words.insert(words.end(), {"--pdf", "kept.pdf", option, value});
            const test::CommandOutcome outcome = runKeeping(c.command, words);
            EXPECT_EQ(outcome.status, 2) << option << " " << value;
            EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
            EXPECT_NE(outcome.err.find(option), std::string::npos) << outcome.err;
            EXPECT_TRUE(handedDocument.papers.empty()) << "nothing written for " << option << " " << value;
        }
        // Without a PDF there is no class set for them.
        std::vector<std::string> words(
            c.words.begin(), std::find_if(c.words.begin(), c.words.end(),
                                          [](const std::string& w) { return w.starts_with("--"); }));
        words.insert(words.end(), {"--problems", "20"});
        const test::CommandOutcome alone = runKeeping(c.command, words);
        EXPECT_EQ(alone.status, 2) << alone.out;
        EXPECT_NE(alone.err.find("--pdf"), std::string::npos) << alone.err;
    }
}

TEST(PrintClassSet, AFixedSetTakesNoMoreProblemsThanItHas)
{
    for (const char* index : {"25", "7"}) {
        // Index 7 is a word paper and index 25 an extended one. Each has a fixed set of problems,
        // so asking for more is refused.
        const char* list = std::string_view(index) == "7" ? "word" : "extended";
        SCOPED_TRACE(list);
        const test::CommandOutcome more =
            runKeeping(papers::paperCommand, {list, index, "--pdf", "kept.pdf", "--problems", "20"});
        EXPECT_EQ(more.status, 2);
        EXPECT_EQ(std::count(more.err.begin(), more.err.end(), '\n'), 1) << more.err;
        EXPECT_NE(more.err.find("--problems does not apply"), std::string::npos) << more.err;
        EXPECT_TRUE(handedDocument.papers.empty());
        const test::CommandOutcome all = runKeeping(
            papers::paperCommand, {list, index, "--count", "2", "--pdf", "kept.pdf", "--problems", "10"});
        ASSERT_EQ(all.status, 0) << all.err;
        ASSERT_EQ(handedDocument.papers.size(), 2U);
        // Ten problems is fewer than the set has, so each paper, including the second, is cut to
        // 10.
        EXPECT_EQ(handedDocument.papers[1].problems.size(), 10U);
    }
}

TEST(PrintClassSet, AnswersGoToTheKeyAndNeverOntoTheChildrensPapers)
{
    const fs::path dir = test::freshFolder("class-set-answers");
    // Each kind with what would show an answer on its paper.
    const std::vector<std::pair<std::vector<std::string>, QString>> cases = {
        {{"common", "0", "--count", "2"}, QStringLiteral("=\\d")},
        {{"word", "1", "--count", "2"}, QStringLiteral("答案：")},
        {{"extended", "27"}, QStringLiteral("有答案")}};
    for (auto [words, answer] : cases) {
        SCOPED_TRACE(words.front() + " " + words[1]);
        const QRegularExpression answered(answer);
        const std::string pdf = (dir / "answers.pdf").string();
        // --answers asks for answers in the papers. In a class set they must go to the key
        // instead.
        words.insert(words.end(), {"--answers", "--seed", "8", "--problems", "20", "--pdf", pdf});
        const test::CommandOutcome written = run(papers::paperCommand, words);
        ASSERT_EQ(written.status, 0) << written.err;
        EXPECT_LE(std::count(written.err.begin(), written.err.end(), '\n'), 1) << written.err;
        const QStringList pages = pdfPageTexts(QString::fromStdString(pdf));
        ASSERT_FALSE(pages.isEmpty());
        // Only the key says what the answers are; every paper page leaves them open.
        const qsizetype papers = words.size() > 2 && words[2] == "--count" ? 2 : 1;
        qsizetype keyPages = 0, keyAnswers = 0;
        for (qsizetype p = 0; p < pages.size(); ++p) {
            EXPECT_FALSE(pages[p].contains(QString::fromUtf8(kAnswersInPaper.data()))) << p;
            EXPECT_FALSE(pages[p].contains(QStringLiteral("无答案"))) << p;
            // Key pages begin with 答案. Their "(n)" numbers count the answers they hold.
            if (pages[p].startsWith(QStringLiteral("答案"))) {
                ++keyPages;
                keyAnswers += numbersOn(pages[p]).size();
            } else {
                EXPECT_FALSE(pages[p].contains(answered))
                    << "paper page " << p + 1 << ": " << pages[p].toStdString();
            }
        }
        // The key carries all twenty answers of every paper.
        EXPECT_GE(keyPages, 1);
        EXPECT_EQ(keyAnswers, 20 * papers);
    }
}

// The rows of a page image that hold dark pixels.
std::vector<int> inkedRows(const QImage& image)
{
    // Each row is recorded once: the scan leaves a row at its first dark pixel.
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                rows.push_back(y);
                break;
            }
    return rows;
}

TEST(PrintClassSet, AHundredProblemsFillThePrintableHeight)
{
    const fs::path dir = test::freshFolder("class-set-height");
    const std::string pdf = (dir / "paper.pdf").string();
    ASSERT_EQ(run(papers::paperCommand, {"common", "0", "--seed", "3", "--pdf", pdf}).status, 0);
    const std::string prefix = (dir / "page").string();
    // Renders only page 1, in grey, at 40 pixels per inch. pdftoppm names the file prefix-1.png.
    ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-gray"),
                                 QStringLiteral("-png"), QStringLiteral("-f"), QStringLiteral("1"),
                                 QStringLiteral("-l"), QStringLiteral("1"), QString::fromStdString(pdf),
                                 QString::fromStdString(prefix)}),
              0);
    const QImage image(QString::fromStdString(prefix + "-1.png"));
    ASSERT_FALSE(image.isNull());
    // The page is 29.7 cm high, so pixels per cm come from the image height.
    const double perCm = image.height() / 29.7;
    // The printable height runs from the header rule to the footer rule; the problems start
    // below the title and the name line.
    const int headerRule = static_cast<int>(0.9 * perCm);
    const int footerRule = static_cast<int>(26 * perCm);
    const int problemsFrom = static_cast<int>(3.0 * perCm);
    std::vector<int> problemRows;
    for (const int y : inkedRows(image))
        if (y > problemsFrom && y < footerRule - 2)
            problemRows.push_back(y);
    ASSERT_FALSE(problemRows.empty());
    const double span = problemRows.back() - problemRows.front();
    // The problems must span at least 80% of the space between the rules.
    EXPECT_GE(span / (footerRule - headerRule), 0.8);
}

TEST(PrintClassSet, ARosterGivesNamedPapersAndAMarkSheet)
{
    const fs::path dir = test::freshFolder("class-set-roster");
    std::string roster;
    // The seventh name repeats the first, a blank line follows every fifth name, and the roster is
    // converted to GBK.
    for (int i = 1; i <= 40; ++i)
        roster +=
            (i == 7 ? std::string("学生1") : "学生" + std::to_string(i)) + "\r\n" + (i % 5 ? "" : "\r\n");
    ASSERT_TRUE(writeBytes(dir / "班级.txt", toGbk(roster)));
    const std::string pdf = (dir / "class.pdf").string();
    const std::string answers = (dir / "answers.txt").string();
    const auto written =
        run(papers::paperCommand, {"common", "0", "--seed", "5", "--names", (dir / "班级.txt").string(),
                                   "--pdf", pdf, "--answer-file", answers});
    ASSERT_EQ(written.status, 0) << written.err;
    const QStringList pages = pdfPageTexts(QString::fromStdString(pdf));
    // Every paper takes the same sheets, each with its name line; then the shared key and the mark sheet.
    const auto paperPages =
        static_cast<qsizetype>(std::count_if(pages.begin(), pages.end(), [](const QString& page) {
            // Paper pages are those whose name line still has the class blank.
            return page.contains(QStringLiteral("班级＿＿＿＿"));
        }));
    // All 40 papers take the same number of sheets.
    ASSERT_EQ(paperPages % 40, 0) << paperPages;
    const qsizetype sheets = paperPages / 40;
    ASSERT_GE(sheets, 1);
    ASSERT_GT(pages.size(), paperPages + 1) << "the key and the mark sheet follow the papers";
    const std::string answerText = test::fileBytes(answers);
    // The answer file separates the papers with form feeds, one per paper.
    EXPECT_EQ(std::count(answerText.begin(), answerText.end(), '\f'), 40)
        << "the answers of every paper, in order";
    // pages[sheets] is the first page of the second paper, so it carries the second name.
    EXPECT_TRUE(pages[sheets].contains(QStringLiteral("姓名学生2班级＿＿＿＿")));
    const QStringList rows = test::pdfPageRows(QString::fromStdString(pdf));
    // The key's rows lie between the papers and the final mark sheet page.
    const QString key = QStringList(rows.begin() + paperPages, rows.end() - 1).join(QString());
    EXPECT_TRUE(key.contains(QStringLiteral("第2份学生2(1)")));
    EXPECT_TRUE(key.contains(QStringLiteral("第40份学生40(1)")));
    const QString sheet = pages.back();
    EXPECT_TRUE(sheet.contains(QStringLiteral("成绩登记表")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("学生1（1）")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("学生1（2）")));
    // A paper of 100 problems gives the ranges up to 76-100.
    EXPECT_TRUE(sheet.contains(QStringLiteral("76-100")));
    qsizetype from = 0;
    // Names must appear in roster order. The seventh name is skipped because it repeats the first.
    for (int i = 2; i <= 40; ++i) {
        if (i == 7)
            continue;
        const qsizetype at = sheet.indexOf(QStringLiteral("学生%1").arg(i), from);
        EXPECT_GT(at, from) << i;
        from = at;
    }
    // The same table beside the PDF, for a spreadsheet.
    const std::string csv = test::fileBytes(dir / "class-成绩登记表.csv");
    EXPECT_TRUE(
        csv.starts_with("\xEF\xBB\xBF序号,姓名,1-25,26-50,51-75,76-100,得分\r\n1,学生1（1）,,,,,\r\n"))
        << csv.substr(0, 80);
    EXPECT_NE(csv.find("\r\n40,学生40,,,,,\r\n"), std::string::npos);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 41);

    // Bad rosters: one line, exit 2, no file.
    std::string many;
    for (int i = 1; i <= 201; ++i)
        many += "n" + std::to_string(i) + "\n";
    // Rejected rosters: 201 names, a 90-character line, binary bytes and no names, each with a
    // phrase its error must contain.
    const std::vector<std::pair<std::string, std::string>> bad = {{many, "200"},
                                                                  {std::string(30 * 3, 'x') + "\n", "20"},
                                                                  {std::string("\x7f"
                                                                               "ELF\x02\x01\x00",
                                                                               7),
                                                                   "文本"},
                                                                  {"\n\n", "没有"}};
    for (const auto& [bytes, says] : bad) {
        ASSERT_TRUE(writeBytes(dir / "bad.txt", bytes));
        const std::string target = (dir / "bad.pdf").string();
        const std::vector<std::pair<test::Command, std::vector<std::string>>> commands = {
            {papers::paperCommand, {"common", "0"}},
            {exam::examPaperCommand, {"1"}},
            {cli::choicePaperCommand, {"1"}}};
        // Every command gives status 2 and a one-line error, and writes no PDF.
        for (auto [command, words] : commands) {
            words.insert(words.end(), {"--names", (dir / "bad.txt").string(), "--pdf", target});
            const auto outcome = run(command, words);
            EXPECT_EQ(outcome.status, 2) << outcome.err;
            EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
            EXPECT_NE(outcome.err.find(says), std::string::npos) << outcome.err;
            EXPECT_FALSE(fs::exists(target));
        }
    }
}

ui::FormWindow* makeGenerator()
{
    // The factory the window table uses to build the generator window.
    return new xjw();
}
const ui::WindowEntry kTable[] = {{"xjw", &makeGenerator}};

TEST(PrintClassSet, PrintListMakesASetOfTheGeneratorsLastKind)
{
    // Registering the table lets open("xjw") build the generator window.
    ui::Navigator::instance().setWindowTable(kTable);
    const QString path =
        QString::fromStdString((kalvora::test::freshFolder("class-set-list") / "list.pdf").string());
    {
        ESEMPIO list;
        // With no generator window open there is no paper kind to make a set from.
        EXPECT_FALSE(list.saveClassSetPdf(2, path)) << "no generator, no kind";
    }
    auto* generator = qobject_cast<xjw*>(ui::Navigator::instance().open("xjw"));
    ASSERT_TRUE(generator);
    ESEMPIO list;
    EXPECT_FALSE(list.saveClassSetPdf(2, path)) << "nothing generated yet";
    generator->generateFrom(papers::PaperList::Common, 6);
    ASSERT_TRUE(list.saveClassSetPdf(2, path));
    const int pages = pdfPageCount(path);
    // Two papers on the same number of sheets plus one key sheet always gives an odd count of at
    // least 3.
    EXPECT_TRUE(pages >= 3 && pages % 2 == 1)
        << pages << ": two papers of the same sheets and their key on one sheet";
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("乘法试卷第2份")));
    EXPECT_TRUE(text.contains(kBlankNameLine));
    EXPECT_TRUE(text.contains(QStringLiteral("×")));
    delete generator;
}

TEST(PrintClassSet, PrintListLaysOutForAClassOnlyWhenAsked)
{
    ui::Navigator::instance().setWindowTable(kTable);
    auto* generator = qobject_cast<xjw*>(ui::Navigator::instance().open("xjw"));
    ASSERT_TRUE(generator);
    generator->generateFrom(papers::PaperList::Common, 0);
    ESEMPIO list;
    const std::string nameLine(kNameLine);
    // printPreview writes the print commands to the engine's command file, which is read back to
    // check the layout.
    list.printPreview();
    const std::string plain = PrintEngine::instance().commandFile().read();
    EXPECT_NE(plain.find("打印预览"), std::string::npos) << "the plain print stays as it is";
    EXPECT_EQ(plain.find(nameLine), std::string::npos);

    auto* classLayout = test::findControl<QCheckBox>(&list, QStringLiteral("ClassLayoutBox"));
    ASSERT_TRUE(classLayout);
    // The class layout is off by default, so the plain print keeps its preview marker and has no
    // name line.
    EXPECT_FALSE(classLayout->isChecked());
    classLayout->setChecked(true);
    list.printPreview();
    const std::string forClass = PrintEngine::instance().commandFile().read();
    EXPECT_EQ(forClass.find("打印预览"), std::string::npos);
    EXPECT_NE(forClass.find(nameLine), std::string::npos);
    EXPECT_NE(forClass.find("(100) "), std::string::npos);
    const std::size_t pageCount = readPages(forClass).size();
    // The paper and its key take the same number of sheets, so the count is even.
    EXPECT_TRUE(pageCount >= 2 && pageCount % 2 == 0) << "the paper and its key, on the same sheets";
    // The PDF holds the very pages the preview shows.
    const QString path =
        QString::fromStdString((test::freshFolder("class-layout-list") / "one.pdf").string());
    // The saved PDF must have as many pages as the command file the preview used.
    ASSERT_TRUE(list.savePdf(path));
    EXPECT_EQ(static_cast<std::size_t>(pdfPageTexts(path).size()), pageCount);
    EXPECT_TRUE(pdfText(path).contains(kBlankNameLine));
    PrintEngine::instance().tempInit();
    delete generator;
}

TEST(PrintClassSet, PrintListLargePrintUsesTheClassLayoutWithItsProblemCount)
{
    ui::Navigator::instance().setWindowTable(kTable);
    auto* generator = qobject_cast<xjw*>(ui::Navigator::instance().open("xjw"));
    ASSERT_TRUE(generator);
    // Clicking AnswersOn makes the generator write answers into its papers.
    test::clickControl<QLabel>(generator, QStringLiteral("AnswersOn"));
    generator->generateFrom(papers::PaperList::Common, 0);
    ESEMPIO list;
    auto* classLayout = test::findControl<QCheckBox>(&list, QStringLiteral("ClassLayoutBox"));
    auto* large = test::findControl<QCheckBox>(&list, QStringLiteral("LargePrintBox"));
    auto* problems = test::findControl<QComboBox>(&list, QStringLiteral("ProblemsBox"));
    ASSERT_TRUE(classLayout && large && problems);
    // The problem count can be chosen only under the class layout.
    EXPECT_FALSE(problems->isEnabled());
    large->setChecked(true);
    // Checking large print turns the class layout on and enables the problem count.
    EXPECT_TRUE(classLayout->isChecked()) << "大字 is a look of the class layout";
    EXPECT_TRUE(problems->isEnabled());
    // findData(20) selects the entry whose data is 20, cutting the paper to 20 problems.
    problems->setCurrentIndex(problems->findData(20));
    list.printPreview();
    const std::string commands = PrintEngine::instance().commandFile().read();
    EXPECT_NE(commands.find(std::string(kNameLine)), std::string::npos);
    EXPECT_NE(commands.find("(20) "), std::string::npos);
    EXPECT_EQ(commands.find("(21) "), std::string::npos);
    // Turning the class layout off clears large print and disables the problem count again.
    classLayout->setChecked(false);
    EXPECT_FALSE(large->isChecked());
    EXPECT_FALSE(problems->isEnabled());

    // A class set made while the generator writes answers into its papers keeps them for the key.
    const QString path = QString::fromStdString((test::freshFolder("list-answers") / "set.pdf").string());
    ASSERT_TRUE(list.saveClassSetPdf(2, path));
    const QStringList pages = pdfPageTexts(path);
    ASSERT_EQ(pages.size(), 3) << "two papers and their shared key";
    EXPECT_FALSE(pages.join(QString()).contains(QString::fromUtf8(kAnswersInPaper.data())));
    // Both papers' 20 answers are numbered on the one key page.
    EXPECT_EQ(numbersOn(pages[2]).size(), 40) << "the key holds the answers of both papers' 20 problems";
    PrintEngine::instance().tempInit();
    delete generator;
}

TEST(PrintClassSet, RosterButtonMakesNamedPapersOrSaysWhatIsWrong)
{
    ui::Navigator::instance().setWindowTable(kTable);
    auto* generator = qobject_cast<xjw*>(ui::Navigator::instance().open("xjw"));
    ASSERT_TRUE(generator);
    const fs::path dir = test::freshFolder("roster-list");
    ASSERT_TRUE(writeBytes(dir / "good.txt", toGbk("张伟\r\n\r\n李娜\r\n张伟\r\n")));
    ASSERT_TRUE(writeBytes(dir / "bad.txt", std::string(201 * 3, 'x')));
    ESEMPIO list;
    fs::path roster = dir / "good.txt";
    // Every question is answered yes. A file dialog whose caption mentions the roster gets the
    // current roster, and any other dialog gets dir/class as the save target.
    ui::Messages::setResponder([](const QString&) { return true; });
    ui::Messages::setFileAnswer([&](const QString& caption) {
        return QString::fromStdString(
            (caption.contains(QStringLiteral("名单文件")) ? roster : dir / "class").string());
    });
    // Each click clears the recorded messages, presses the roster button and returns what was
    // shown, joined by "|".
    const auto click = [&] {
        ui::Messages::clearRecorded();
        test::clickControl<ui::PictureButton>(&list, QStringLiteral("RosterButton"));
        return ui::Messages::recorded().join(QLatin1Char('|'));
    };
    EXPECT_TRUE(click().contains(QStringLiteral("请先在出题窗口里生成一份试卷"))) << "nothing generated yet";
    generator->generateFrom(papers::PaperList::Common, 2);
    EXPECT_TRUE(click().contains(QStringLiteral("3份试卷、答案和成绩登记表已保存为PDF文件")));
    const QStringList pages = pdfPageTexts(QString::fromStdString((dir / "class.pdf").string()));
    // Three papers of the same sheets (each with its name line), then the shared key, then the mark sheet.
    const auto paperPages =
        static_cast<qsizetype>(std::count_if(pages.begin(), pages.end(), [](const QString& page) {
            return page.contains(QStringLiteral("班级＿＿＿＿"));
        }));
    ASSERT_EQ(paperPages % 3, 0) << paperPages;
    const qsizetype sheets = paperPages / 3;
    ASSERT_GE(sheets, 1);
    ASSERT_GE(pages.size(), paperPages + 2) << "the key and the mark sheet follow the papers";
    EXPECT_TRUE(pages[sheets].contains(QStringLiteral("姓名李娜班级")));
    EXPECT_TRUE(pages[paperPages].contains(QStringLiteral("第2份李娜")));
    EXPECT_TRUE(pages.back().contains(QStringLiteral("张伟（2）")));
    // The third CSV row holds the repeated name with its number.
    EXPECT_NE(test::fileBytes(dir / "class-成绩登记表.csv").find("\r\n3,张伟（2）,"), std::string::npos);
    // The PDF is removed so the refused roster can be shown to write nothing.
    fs::remove(dir / "class.pdf");
    roster = dir / "bad.txt";
    // The 603 bytes have no line break, so they form one name over the 20-character limit.
    EXPECT_TRUE(click().contains(QStringLiteral("超过20个字")));
    EXPECT_FALSE(fs::exists(dir / "class.pdf"));
    // The message hooks are reset so later tests get ordinary dialogs.
    ui::Messages::setFileAnswer({});
    ui::Messages::setResponder({});
    delete generator;
}

// A name of twenty wide characters, different for every n below 100.
std::string longName(int n)
{
    static const char* const kDigits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    std::string name;
    for (int i = 0; i < 18; ++i)
        name += "长";
    return name + kDigits[n / 10 % 10] + kDigits[n % 10];
}

// The roster as a spreadsheet saves "Unicode 文本": UTF-16, little end first, with a 姓名 column.
std::string unicodeRoster(const std::vector<std::string>& names)
{
    // A tab table with a number column and a 姓名 column, each row ending in CRLF.
    QString text = QStringLiteral("学号\t姓名\r\n");
    for (std::size_t i = 0; i < names.size(); ++i)
        text += QString::number(i + 1) + QLatin1Char('\t') + QString::fromStdString(names[i]) +
                QStringLiteral("\r\n");
    std::string bytes = "\xFF\xFE";
    for (const QChar c : text) {
        // Little end first: the low byte of each unit, then the high byte.
        bytes += static_cast<char>(c.unicode() & 0xFF);
        bytes += static_cast<char>(c.unicode() >> 8);
    }
    return bytes;
}

TEST(PrintClassSet, MarkSheetOfFortyLongNamesIsOneSheetWhereNothingRunsTogether)
{
    const fs::path dir = test::freshFolder("mark-sheet-pdf");
    std::vector<std::string> names;
    for (int n = 1; n <= 40; ++n)
        names.push_back(longName(n));
    ASSERT_TRUE(writeBytes(dir / "roster.txt", unicodeRoster(names)));
    const std::string pdf = (dir / "class.pdf").string();
    const std::string csv = (dir / "marks.csv").string();
    const auto written =
        run(papers::paperCommand, {"common", "0", "--seed", "4", "--names", (dir / "roster.txt").string(),
                                   "--pdf", pdf, "--marksheet-csv", csv});
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_TRUE(fs::exists(csv));
    // --marksheet-csv puts the CSV at the given path instead of beside the PDF.
    EXPECT_FALSE(fs::exists(dir / "class-成绩登记表.csv")) << "the CSV goes where it is asked to";

    const QString path = QString::fromStdString(pdf);
    const QStringList pages = pdfPageTexts(path);
    ASSERT_GE(pages.size(), 2);
    // Only the last page has the mark sheet's title, so the sheet fits on one page.
    EXPECT_FALSE(pages[pages.size() - 2].contains(QStringLiteral("成绩登记表")))
        << "the mark sheet is one sheet";
    const int sheet = static_cast<int>(pages.size()) - 1;
    QList<test::PdfWord> words;
    for (const test::PdfWord& word : test::pdfWords(path))
        if (word.page == sheet)
            words << word;

    // The table's column edges as laid out, in points as poppler gives the boxes.
    const auto layout = markSheetLayout(papers::markSheetTable(names, 100), "加法试卷", "", measureTwips);
    ASSERT_EQ(layout.size(), 1U);
    std::vector<double> edges;
    for (const PlacedRule& rule : layout.front().rules)
        if (rule.x1 == rule.x2)
            edges.push_back(rule.x1 * 72 / 2.54);
    std::sort(edges.begin(), edges.end());
    ASSERT_EQ(edges.size(), 8U);

    const QStringList heads = {QStringLiteral("序号"),  QStringLiteral("姓名"),  QStringLiteral("1-25"),
                               QStringLiteral("26-50"), QStringLiteral("51-75"), QStringLiteral("76-100"),
                               QStringLiteral("得分")};
    const auto find = [&](const QString& text) -> std::optional<test::PdfWord> {
        for (const test::PdfWord& word : words)
            if (word.text == text)
                return word;
        return std::nullopt;
    };
    for (qsizetype c = 0; c < heads.size(); ++c) {
        const auto head = find(heads[c]);
        ASSERT_TRUE(head) << heads[c].toStdString();
        // Each head inside its own cell, so no head meets another.
        EXPECT_GT(head->xMin, edges[static_cast<std::size_t>(c)]) << heads[c].toStdString();
        EXPECT_LT(head->xMax, edges[static_cast<std::size_t>(c) + 1]) << heads[c].toStdString();
        // A box of at least 11.5 pt shows the text was not shrunk below 12 pt.
        EXPECT_GE(head->yMax - head->yMin, 11.5) << "12 pt";
    }
    for (const std::string& name : names) {
        const auto word = find(QString::fromStdString(name));
        ASSERT_TRUE(word) << name;
        // Each name must lie inside the second column, between edges 1 and 2.
        EXPECT_GT(word->xMin, edges[1]) << name;
        EXPECT_LT(word->xMax, edges[2]) << name << " runs into a score cell";
        EXPECT_GE(word->yMax - word->yMin, 11.5) << "12 pt";
    }
    EXPECT_GE(edges.front(), 0.5 * 72 / 2.54);
    EXPECT_LE(edges.back(), 20.5 * 72 / 2.54);
}

TEST(PrintClassSet, KeysOfFortyPapersShareAFewSheets)
{
    // Every paper kind cut to 20 and to 50 problems, for a class of forty long names, as the PDF
    // measures them.
    for (const papers::PaperEntry& entry : papers::paperTable()) {
        if (!entry.generate)
            continue;
        for (const std::size_t problems : {20U, 50U}) {
            Random random(11);
            papers::ClassDocument document;
            document.title = std::string(entry.text);
            document.markSheet = true;
            for (int n = 1; n <= 40; ++n) {
                const papers::Paper paper = entry.generate({}, random);
                papers::ClassPaper classPaper =
                    papers::classPaperFromText(std::string(entry.text), paper.text, paper.answers);
                // A kind with fewer problems than the cut ends the loop early. Only kinds that
                // reach 40 papers are checked.
                if (classPaper.problems.size() < problems)
                    break;
                classPaper.problems.resize(problems);
                // Papers with their answers written in have no answers, so the answers are cut to
                // at most the problem count.
                classPaper.answers.resize(std::min(problems, classPaper.answers.size()));
                classPaper.name = longName(n);
                document.papers.push_back(std::move(classPaper));
            }
            // Forty keys must fit on ten sheets at most.
            if (document.papers.size() == 40)
                EXPECT_LE(compactKeyPages(document, measureTwips).size(), 10U)
                    << entry.text << ", " << problems;
        }
    }

    // A class set of exam papers, twenty problems each, read back from its PDF.
    const fs::path dir = test::freshFolder("compact-key-pdf");
    std::string roster;
    for (int n = 1; n <= 40; ++n)
        roster += (n % 3 ? longName(n) : "学生" + std::to_string(n)) + "\r\n";
    ASSERT_TRUE(writeBytes(dir / "roster.txt", roster));
    const std::string pdf = (dir / "exam.pdf").string();
    const auto written = run(exam::examPaperCommand,
                             {"1", "--seed", "3", "--names", (dir / "roster.txt").string(), "--pdf", pdf});
    ASSERT_EQ(written.status, 0) << written.err;
    const QStringList pages = pdfPageTexts(QString::fromStdString(pdf));
    // The first page without 姓名 starts the key. Before it there is one sheet per paper.
    const auto keyFrom = std::find_if(pages.begin(), pages.end(), [](const QString& page) {
        return !page.contains(QStringLiteral("姓名"));
    });
    ASSERT_EQ(keyFrom - pages.begin(), 40) << "a paper a child";
    // Subtracting the 40 papers and the one mark sheet page leaves the key's pages.
    const qsizetype keyPages = pages.size() - 40 - 1;
    EXPECT_GE(keyPages, 1);
    EXPECT_LE(keyPages, 10);
    const QStringList rows = test::pdfPageRows(QString::fromStdString(pdf));
    const QString key = QStringList(rows.begin() + 40, rows.end() - 1).join(QString());
    EXPECT_TRUE(key.startsWith(QStringLiteral("答案"))) << "the key's title heads its first sheet";
    qsizetype from = 0;
    for (int n = 1; n <= 40; ++n) {
        const QString name = QString::fromStdString(n % 3 ? longName(n) : "学生" + std::to_string(n));
        // Each block: its number, the child's name, then the answers from (1) to (20), in order.
        const qsizetype at =
            key.indexOf(QStringLiteral("第%1份").arg(n) + name + QStringLiteral("(1)"), from);
        ASSERT_GE(at, from) << n;
        EXPECT_NE(key.indexOf(QStringLiteral("(20)"), at), -1) << n;
        from = at;
    }
}

} // namespace
} // namespace kalvora::print
