#include "papers/class_set.h"
#include "papers/paper_generator_window.h"
#include "papers/print/pdf_export.h"
#include "papers/print/print_list_window.h"

#include "support/pdf_read.h"
#include "support/temp_home.h"
#include "ui/navigator.h"

#include <gtest/gtest.h>

namespace kalvora::print {
namespace {

using kalvora::test::pdfPageCount;
using kalvora::test::pdfText;

TEST(PrintClassSet, PdfHoldsEveryPaperThenItsKey)
{
    Random random(9);
    const std::vector<papers::Paper> set =
        papers::classSet(*papers::findPaper(papers::PaperList::Common, 6), {100, false, true}, random, 3);
    std::vector<std::string> texts;
    std::vector<std::string> answers;
    for (const papers::Paper& paper : set) {
        texts.push_back(paper.text);
        answers.push_back(paper.answers);
    }
    const QString path =
        QString::fromStdString((kalvora::test::freshFolder("class-set-pdf") / "set.pdf").string());
    ASSERT_TRUE(writeClassSetPdf(texts, answers, path.toStdString()));
    // A multiplication paper (25 lines) and its packed key (20 lines) take a page each.
    EXPECT_EQ(pdfPageCount(path), 6);
    const QString text = pdfText(path);
    int last = -1;
    for (int n = 1; n <= 3; ++n) {
        const int at = text.indexOf(QStringLiteral("Kalvora生成试卷第%1份").arg(n));
        EXPECT_GT(at, last) << n;
        last = at;
    }
    // Each key page: its title (the reader may split it at the wide blank) and the first answer.
    for (int n = 1; n <= 3; ++n) {
        const int at = text.indexOf(QStringLiteral("答案"), last + 1);
        EXPECT_GT(at, last) << "key " << n << " after the papers";
        EXPECT_NE(text.indexOf(QStringLiteral("(1)%1").arg(QString::fromStdString(
                                   answers[n - 1].substr(0, answers[n - 1].find('\r')))),
                               at),
                  -1);
        EXPECT_NE(text.indexOf(QStringLiteral("第%1份").arg(n), at), -1);
        last = at;
    }
    EXPECT_EQ(text.count(QStringLiteral("答案")), 3);
    EXPECT_FALSE(writeClassSetPdf(texts, answers, "/proc/no/such/folder/set.pdf"));
}

ui::FormWindow* makeGenerator()
{
    return new xjw();
}
const ui::WindowEntry kTable[] = {{"xjw", &makeGenerator}};

TEST(PrintClassSet, PrintListMakesASetOfTheGeneratorsLastKind)
{
    ui::Navigator::instance().setWindowTable(kTable);
    const QString path =
        QString::fromStdString((kalvora::test::freshFolder("class-set-list") / "list.pdf").string());
    {
        ESEMPIO list;
        EXPECT_FALSE(list.saveClassSetPdf(2, path)) << "no generator, no kind";
    }
    auto* generator = qobject_cast<xjw*>(ui::Navigator::instance().open("xjw"));
    ASSERT_TRUE(generator);
    ESEMPIO list;
    EXPECT_FALSE(list.saveClassSetPdf(2, path)) << "nothing generated yet";
    generator->generateFrom(papers::PaperList::Common, 6);
    ASSERT_TRUE(list.saveClassSetPdf(2, path));
    EXPECT_EQ(pdfPageCount(path), 4);
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Kalvora生成试卷第2份")));
    EXPECT_TRUE(text.contains(QStringLiteral("×")));
    delete generator;
}

} // namespace
} // namespace kalvora::print
