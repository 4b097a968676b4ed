#include "papers/class_paper.h"
#include "papers/paper_command.h"
#include "papers/print/class_layout.h"
#include "papers/print/pdf_export.h"

#include "cli/choice_paper_command.h"
#include "core/gbk.h"
#include "core/text_file.h"
#include "exam/exam_paper_command.h"

#include "support/command_run.h"
#include "support/pdf_read.h"
#include "support/temp_home.h"

#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace kalvora::print {
namespace {

namespace fs = std::filesystem;

constexpr double kPointsPerCm = 72 / 2.54;
// The page frame (the rules at 0.9 cm and 26 cm, with the title and date above the one and the
// footer texts below the other) prints in 8 pt on every page the print engine writes.
constexpr int kFrameSize = 8;
constexpr double kHeaderRule = 0.9 * kPointsPerCm;
constexpr double kFooterRule = 26 * kPointsPerCm;

enum class PageKind { Paper, Key, MarkSheet };

const char* kindName(PageKind kind)
{
    switch (kind) {
    case PageKind::Paper:
        return "paper";
    case PageKind::Key:
        return "key";
    case PageKind::MarkSheet:
        return "mark sheet";
    }
    return "";
}

// The children's papers carry the blank class line; the mark sheet its title; the key is the rest.
PageKind kindOf(const QString& pageText)
{
    if (pageText.contains(QStringLiteral("班级＿＿＿＿")))
        return PageKind::Paper;
    if (pageText.contains(QStringLiteral("成绩登记表")))
        return PageKind::MarkSheet;
    return PageKind::Key;
}

struct SetCase {
    const char* what;
    test::Command command;
    std::vector<std::string> words;
    bool largePrint = false;
};

TEST(PrintSizes, NoWordOfAClassSetIsPrintedSmallerThanItsLeast)
{
    const fs::path dir = test::freshFolder("print-sizes");
    ASSERT_TRUE(writeBytes(dir / "roster.txt", toGbk("张伟\r\n李娜\r\n王芳\r\n")));
    const std::vector<SetCase> cases = {
        {"word problems", papers::paperCommand, {"word", "0"}},
        {"简便", papers::paperCommand, {"extended", "31"}},
        {"choice content 4", cli::choicePaperCommand, {"4"}},
        {"exam paper", exam::examPaperCommand, {"1"}},
        {"大字", papers::paperCommand, {"common", "0", "--large"}, true},
    };
    papers::setClassDocumentPdfWriter(&writeClassDocumentPdf);
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string pdf = (dir / "set.pdf").string();
        std::vector<std::string> words = c.words;
        words.insert(words.end(), {"--seed", "7", "--names", (dir / "roster.txt").string(), "--pdf", pdf});
        const test::CommandOutcome written = test::runCommand(c.command, words);
        ASSERT_EQ(written.status, 0) << written.err;

        const QString path = QString::fromStdString(pdf);
        const QStringList pages = test::pdfPageTexts(path);
        std::vector<PageKind> kinds;
        for (const QString& page : pages)
            kinds.push_back(kindOf(page));
        for (const PageKind kind : {PageKind::Paper, PageKind::Key, PageKind::MarkSheet})
            ASSERT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end())
                << "the set has a " << kindName(kind) << " page";

        // How tall poppler draws a word of one point: from the name line, which prints at the
        // least size of the children's papers.
        const int paperLeast = c.largePrint ? kSmallestLargePrint : kSmallestPrint;
        const QList<test::PdfWord> all = test::pdfWords(path);
        const auto nameLine = std::find_if(all.begin(), all.end(), [](const test::PdfWord& word) {
            return word.page == 0 && word.text.startsWith(QStringLiteral("姓名"));
        });
        ASSERT_NE(nameLine, all.end());
        const double perPoint = (nameLine->yMax - nameLine->yMin) / paperLeast;
        ASSERT_GT(perPoint, 0.8);
        ASSERT_LT(perPoint, 1.6);

        for (const test::PdfWord& word : all) {
            ASSERT_LT(static_cast<std::size_t>(word.page), kinds.size());
            const PageKind kind = kinds[static_cast<std::size_t>(word.page)];
            const double points = (word.yMax - word.yMin) / perPoint;
            std::ostringstream where;
            where << kindName(kind) << " page " << word.page + 1 << ", word \"" << word.text.toStdString()
                  << "\" at " << word.yMin / kPointsPerCm << " cm: about " << points << " pt";
            // The frame is the engine's, the same on every page, and the teacher's: the title and
            // date it repeats stand on the page at full size, the page numbers sort the sheets.
            // A word belongs to the frame when it starts above the header rule or below the footer rule.
            if (word.yMin < kHeaderRule || word.yMin >= kFooterRule) {
                EXPECT_NEAR(points, kFrameSize, 1.0) << "only the frame prints there: " << where.str();
                continue;
            }
            // The key and the mark sheet are the teacher's, at the least print of every set.
            const int least = kind == PageKind::Paper ? paperLeast : kSmallestPrint;
            EXPECT_GE(points, least - 0.5) << where.str();
        }
    }
}

} // namespace
} // namespace kalvora::print
