/*
 * Drives the windows ESEMPIO, PrnPrv, PrnPrn and xjw through the navigator, and also checks the
 * PDF text map and the page painter. The fixture installs kPrintWindows as the navigator's window
 * table, so opening or finding a window by name creates these types; it also clears recorded
 * messages and gives each test a fresh folder named after it. Most tests go through the
 * PrintEngine singleton: setting a paper and previewing it, or calling the engine directly, fills
 * its command file, and the preview is then looked up by name. TearDown closes any window still
 * open and delivers deferred deletions, so no window outlives its test.
 */
#include "papers/paper.h"
#include "papers/paper_command.h"
#include "papers/paper_generator_window.h"
#include "papers/print/class_layout.h"
#include "papers/print/page_painter.h"
#include "papers/print/page_range_window.h"
#include "papers/print/pdf_export.h"
#include "papers/print/pdf_text_map.h"
#include "papers/print/preview_window.h"
#include "papers/print/print_engine.h"
#include "papers/print/print_list_window.h"

#include "core/texts.h"
#include "support/command_run.h"
#include "support/pdf_read.h"
#include "support/temp_home.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace kalvora::print {
namespace {

// Factory the window table calls to create a window of the given type.
template <typename Window> ui::FormWindow* make()
{
    return new Window();
}

// Maps each name to its factory; after SetUp, Navigator::open and find resolve exactly these four
// names.
const ui::WindowEntry kPrintWindows[] = {
    {"ESEMPIO", &make<ESEMPIO>},
    {"PrnPrn", &make<PrnPrn>},
    {"PrnPrv", &make<PrnPrv>},
    {"xjw", &make<xjw>},
};

using kalvora::test::pdfPageCount;
using kalvora::test::pdfText;

QString compact(QString text)
{
    // Strips every whitespace character; expected strings are compacted this way before being
    // searched for in text read back from a PDF.
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

class PrintWindows : public testing::Test {
  protected:
    void SetUp() override
    {
        ui::Navigator::instance().setWindowTable(kPrintWindows);
        ui::Messages::clearRecorded();
        // A folder named after the current test keeps PDFs from different tests apart.
        folder_ = QString::fromStdString(
            test::freshFolder(testing::UnitTest::GetInstance()->current_test_info()->name()).string());
    }
    void TearDown() override
    {
        for (const char* name : {"PrnPrn", "PrnPrv", "ESEMPIO", "xjw"})
            if (ui::FormWindow* window = ui::Navigator::instance().find(name))
                window->close();
        // Closed windows are only destroyed when deferred deletions are delivered, so this flush
        // must follow the closes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // qobject_cast yields null when no window is registered as PrnPrv or it is of another type.
    PrnPrv* preview() { return qobject_cast<PrnPrv*>(ui::Navigator::instance().find("PrnPrv")); }

    QString folder_;
};

TEST_F(PrintWindows, PrintListOpensThePreviewAtEveryZoom)
{
    ESEMPIO list;
    // Size 10.6 is written to the command file as 11; the blank line shows in the text box but is
    // left out of paper().lines.
    list.setPaper(QStringLiteral("1、 7 + 5 =\r\n\r\n2、 9 - 4 =\r\n"), QStringLiteral("宋体"), 10.6);
    EXPECT_EQ(list.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText(),
              QStringLiteral("1、 7 + 5 =\n\n2、 9 - 4 =\n"));
    EXPECT_EQ(list.paper().lines, (std::vector<std::string>{"1、 7 + 5 =", "2、 9 - 4 ="}));
    list.printPreview();

    PrnPrv* shown = preview();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->state().pageCount(), 1);
    const std::string commands = PrintEngine::instance().commandFile().read();
    EXPECT_NE(commands.find("#txt_c\r\nKalvora生成试卷\r\n"), std::string::npos);
    EXPECT_NE(commands.find("#fontsize\r\n11\r\n"), std::string::npos); // 10.6 pt rounds to 11
    auto* status = shown->findChild<QLabel*>(QStringLiteral("StatusBar"));
    EXPECT_EQ(status->text(), QStringLiteral("第1页，共1页    缩放：100%"));

    // Six presses from 100 reach the 200 cap after four steps; the last two are refused.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(shown, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(shown->state().zoom(), 200);
    EXPECT_EQ(status->text(), QStringLiteral("第1页，共1页    缩放：200%"));
    QScrollBar* bar = shown->verticalBar();
    ASSERT_GT(bar->maximum(), 0);
    // The page widget's height times 15 is compared in twips: maximum plus visible height must
    // reach the bottom of the doubled page.
    EXPECT_GE(bar->maximum() + shown->findChild<QWidget*>(QStringLiteral("Page"))->height() * 15,
              static_cast<int>(2 * kPageHeightTwips));
    // Down moves one page step, End jumps to the maximum, Down at the end stays there and Home
    // returns to 0.
    QTest::keyClick(shown, Qt::Key_Down);
    EXPECT_EQ(bar->value(), bar->pageStep());
    QTest::keyClick(shown, Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
    QTest::keyClick(shown, Qt::Key_Down);
    EXPECT_EQ(bar->value(), bar->maximum());
    QTest::keyClick(shown, Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
    QWidget* page = shown->findChild<QWidget*>(QStringLiteral("Page"));
    // A wheel delta of −240 is two notches of 120; each notch scrolls a quarter page step by
    // integer division, hence 2 × (pageStep / 4).
    QWheelEvent down(QPointF(10, 10), page->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -240),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(page, &down);
    EXPECT_EQ(bar->value(), 2 * (bar->pageStep() / 4));
    QTest::keyClick(shown, Qt::Key_Home);
    // At 200 % the page is wider than the view as well, so the horizontal bar can scroll.
    EXPECT_GT(shown->horizontalBar()->maximum(), 0);

    for (int i = 0; i < 9; ++i)
        QTest::keyClick(shown, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(shown->state().zoom(), 25);
    // Every zoom step draws without trouble.
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(shown->grab().isNull());
        shown->zoomIn();
    }

    // QPointer turns null when the window is destroyed, which shows that Escape closes and deletes
    // the preview.
    QPointer<PrnPrv> guard(shown);
    QTest::keyClick(shown, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(PrintWindows, GeneratorHandsItsPaperAndFontToThePrintList)
{
    auto* generator = qobject_cast<xjw*>(ui::Navigator::instance().open("xjw"));
    ASSERT_NE(generator, nullptr);
    generator->generateFrom(papers::PaperList::Word, 7); // the Fibonacci paper
    auto* print = generator->findChild<ui::PictureButton*>(QStringLiteral("PrintButton"));
    ASSERT_NE(print, nullptr);
    QTest::mouseClick(print, Qt::LeftButton);
    // The print button leaves an ESEMPIO open under that name, holding the generator's paper.
    auto* list = qobject_cast<ESEMPIO*>(ui::Navigator::instance().find("ESEMPIO"));
    ASSERT_NE(list, nullptr);
    // Title and ten problems: the paper's last line is a finished one, so problem 10 prints too.
    ASSERT_EQ(list->paper().lines.size(), 11u);
    EXPECT_EQ(list->paper().lines[0], "斐波那契数列（也称费波那契数列）填空");
    EXPECT_TRUE(list->paper().lines[10].starts_with("10:"));
    // The list takes the generator's font name and size as well as its text.
    EXPECT_EQ(list->paper().fontName, generator->paperFontName().toStdString());
    EXPECT_EQ(list->paper().fontSize, generator->paperFontSize());
    list->printPreview();
    ASSERT_NE(preview(), nullptr);
    EXPECT_EQ(preview()->state().pageCount(), 1);

    // Printing again while the list is open hands over the new paper.
    generator->generateFrom(papers::PaperList::Word, 0);
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(ui::Navigator::instance().find("ESEMPIO"), list);
    ASSERT_EQ(list->paper().lines.size(), 100u);
    EXPECT_TRUE(list->paper().lines[99].starts_with("100、 "));
}

TEST_F(PrintWindows, ClosingThePrintListClearsTheCommandFileAndThePreview)
{
    auto* list = qobject_cast<ESEMPIO*>(ui::Navigator::instance().open("ESEMPIO"));
    ASSERT_NE(list, nullptr);
    list->setPaper(QStringLiteral("1、 a\r\n"), QStringLiteral("黑体"), 9);
    list->printPreview();
    QPointer<PrnPrv> shown(preview());
    ASSERT_FALSE(shown.isNull());
    // Closing the list must also delete the preview and empty the engine's command file.
    list->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(PrintEngine::instance().commandFile().read(), "");
}

TEST_F(PrintWindows, NoPagesAndBadCoordinatesAreReported)
{
    PrintEngine& engine = PrintEngine::instance();
    // tempInit empties the command file, so this test starts with no pages.
    engine.tempInit();
    // Centred at 0.1 cm the long title would start left of the page, so nothing is written and a
    // coordinate error is recorded.
    engine.printInCen(0.1, 1, "一个很长很长的标题", "宋体", 12, true);
    EXPECT_EQ(engine.commandFile().read(), "");
    // A footer with no open page leaves no complete page; the test expects a second message for
    // this and no preview.
    engine.printFooter("left", "right"); // a page end without a page
    ASSERT_EQ(ui::Messages::recorded().size(), 2);
    EXPECT_EQ(ui::Messages::recorded()[0], QStringLiteral("Error in coords!!!!"));
    EXPECT_EQ(ui::Messages::recorded()[1], QStringLiteral("No pages to print!"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(preview(), nullptr);

    // The engine's folder is its own: never the working folder.
    const auto folder = engine.commandFile().folder();
    // The command file's folder must differ from the working folder.
    EXPECT_NE(std::filesystem::absolute(folder), std::filesystem::current_path());
}

TEST_F(PrintWindows, PageRangeConfirmsAndPrintsTheChosenPages)
{
    PrintEngine& engine = PrintEngine::instance();
    engine.tempInit();
    // Three pages, each a header, one left text at 2 cm across and 3 cm down naming its page, and
    // a footer.
    for (int page = 1; page <= 3; ++page) {
        engine.printHeader("打印预览", "单张打印");
        engine.printInLef(2, 3, "第" + decimal(page) + "页内容", "宋体", 12, false);
        engine.printFooter("left", "right");
    }
    PrnPrv* shown = preview();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->state().pageCount(), 3);
    // PageUp on page 1 stays there; three PageDowns from page 1 stop at page 3.
    QTest::keyClick(shown, Qt::Key_PageUp);
    EXPECT_EQ(shown->state().currentPage(), 1);
    QTest::keyClick(shown, Qt::Key_PageDown);
    QTest::keyClick(shown, Qt::Key_PageDown);
    QTest::keyClick(shown, Qt::Key_PageDown);
    EXPECT_EQ(shown->state().currentPage(), 3);

    const QString output = folder_ + QStringLiteral("/printed.pdf");
    // Printing to a PDF file lets the printed pages be read back as text.
    engine.printer().setOutputFormat(QPrinter::PdfFormat);
    engine.printer().setOutputFileName(output);

    shown->openPrintDialog();
    auto* dialog = qobject_cast<PrnPrn*>(ui::Navigator::instance().find("PrnPrn"));
    ASSERT_NE(dialog, nullptr);
    // The dialog shows the page count and defaults to the full range 1 to 3; selectPreviewedPage
    // narrows it to the page on view, 3.
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), QStringLiteral("3"));
    EXPECT_EQ(dialog->startList()->currentText(), QStringLiteral("1"));
    EXPECT_EQ(dialog->endList()->currentText(), QStringLiteral("3"));
    dialog->selectPreviewedPage();
    EXPECT_EQ(dialog->startList()->currentText(), QStringLiteral("3"));
    EXPECT_EQ(dialog->endList()->currentText(), QStringLiteral("3"));

    // Pages 2 to 1: only page 2.
    dialog->startList()->setCurrentIndex(1);
    dialog->endList()->setCurrentIndex(0);
    ui::Messages::clearRecorded();
    EXPECT_EQ(dialog->printRange(), 1);
    EXPECT_EQ(ui::Messages::recorded(), QStringList{QStringLiteral("打印第2页吗？")});
    EXPECT_EQ(dialog->progress()->value(), 1);
    QString text = pdfText(output);
    EXPECT_TRUE(text.contains(QStringLiteral("第2页内容"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("第1页内容")));

    dialog->startList()->setCurrentIndex(0);
    dialog->endList()->setCurrentIndex(2);
    ui::Messages::clearRecorded();
    EXPECT_EQ(dialog->printRange(), 3);
    EXPECT_EQ(ui::Messages::recorded(), QStringList{QStringLiteral("打印第1页至第3页吗？")});
    EXPECT_EQ(dialog->progress()->value(), 3);
    text = pdfText(output);
    // Pages reach the PDF in range order, page 1 before page 3.
    EXPECT_LT(text.indexOf(QStringLiteral("第1页内容")), text.indexOf(QStringLiteral("第3页内容")));
    EXPECT_TRUE(text.contains(QStringLiteral("第2页内容")));

    // A printer that cannot start says so instead of failing silently.
    engine.printer().setOutputFileName(QStringLiteral("/nonexistent-folder/printed.pdf"));
    ui::Messages::clearRecorded();
    EXPECT_EQ(dialog->printRange(), 0);
    ASSERT_EQ(ui::Messages::recorded().size(), 2);
    EXPECT_TRUE(ui::Messages::recorded()[1].contains(QStringLiteral("选择打印机")));

    // The same after a system printer that cannot start.
    engine.printer().setOutputFormat(QPrinter::NativeFormat);
    engine.printer().setPrinterName(QStringLiteral("kalvora-no-such-printer"));
    ui::Messages::clearRecorded();
    EXPECT_EQ(dialog->printRange(), 0);
    EXPECT_EQ(ui::Messages::recorded().size(), 2);
    EXPECT_EQ(engine.printer().printerState(), QPrinter::Idle);
    // Back to PDF output so the retry below can be read back.
    engine.printer().setOutputFormat(QPrinter::PdfFormat);

    // The failed start leaves the printer usable: the next file chosen is printed to.
    const QString retry = folder_ + QStringLiteral("/retry.pdf");
    engine.printer().setOutputFileName(retry);
    EXPECT_EQ(engine.printer().outputFileName(), retry);
    ui::Messages::clearRecorded();
    EXPECT_EQ(dialog->printRange(), 3);
    EXPECT_EQ(ui::Messages::recorded().size(), 1);
    EXPECT_TRUE(pdfText(retry).contains(QStringLiteral("第3页内容")));

    QTest::keyClick(dialog, Qt::Key_Escape);
    // Escape closes the dialog; the flush deletes it so the navigator no longer finds it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ui::Navigator::instance().find("PrnPrn"), nullptr);
}

TEST(PdfTextMap, RadicalCodesBecomeTheEverydayCharacters)
{
    const QByteArray before =
        "7 0 obj\n<< /Type /Font /ToUnicode 15 0 R>>\nendobj\n15 0 obj\n<< /Length 9 >>\nstream\n"
        "2 beginbfrange\n<2EDA> <2EDC> [<2EDA> <0032> <2EE5> ]\n<0004> <0004> <2FA6>\n"
        "<0006> <0007> <2EDA>\nendbfrange\n1 beginbfchar\n<0008> <2ED3>\nendbfchar\nendcmap\n"
        "endstream\nendobj\n16 0 obj\n<2EDA>\nendobj\n";
    // Each radical target in a one-code entry is replaced by another four-digit hex code, so the
    // text keeps its exact length.
    const QByteArray after = withEverydayCharacters(before);
    // An equal size keeps every byte offset in the file valid.
    ASSERT_EQ(after.size(), before.size());
    // 页, 鱼, 金 and 长 replace the radicals that share their glyphs; source codes, ranges longer than
    // one code and everything outside the text map stay.
    EXPECT_TRUE(after.contains("<2EDA> <2EDC> [<9875> <0032> <9C7C> ]")) << after.toStdString();
    EXPECT_TRUE(after.contains("<0004> <0004> <91D1>"));
    EXPECT_TRUE(after.contains("<0006> <0007> <2EDA>"));
    EXPECT_TRUE(after.contains("<0008> <957F>"));
    // The same hex outside the map, in object 16, is left as it was.
    EXPECT_TRUE(after.endsWith("16 0 obj\n<2EDA>\nendobj\n"));
}

TEST_F(PrintWindows, PdfOfAGeneratedPaperReadsBack)
{
    const papers::PaperEntry* entry = papers::findPaper(papers::PaperList::Word, 0);
    ASSERT_NE(entry, nullptr);
    // Seed 21 matches "--seed 21" given to the command below, which must print the same paper
    // text.
    Random random(21);
    const papers::Paper paper = entry->generate(papers::PaperSettings{}, random);
    ESEMPIO list;
    list.setPaper(QString::fromStdString(paper.text), QStringLiteral("宋体"), 9);
    const QString path = folder_ + QStringLiteral("/paper.pdf");
    // savePdf returns true when the file is written.
    ASSERT_TRUE(list.savePdf(path));
    const QString text = pdfText(path);
    const auto lines = paperPrintLines(paper.text);
    ASSERT_GT(lines.size(), 96u); // three pages
    EXPECT_EQ(pdfPageCount(path), 3);
    for (const QString& expected :
         {QStringLiteral("打印预览"), QStringLiteral("第 1 页 / 共 3 页"),
          QStringLiteral("第 3 页 / 共 3 页"), QStringLiteral("Kalvora生成试卷"),
          QString::fromUtf8(kFooterLeft.data()), QString::fromUtf8(kFooterRight.data())})
        EXPECT_TRUE(text.contains(compact(expected))) << expected.toStdString();
    // Every line of the paper is printed, in order.
    qsizetype from = 0;
    // Each line must appear at or after the position of the one before; on a miss, from stays
    // where it was so later lines are still checked.
    for (const std::string& line : lines) {
        const qsizetype at = text.indexOf(compact(QString::fromStdString(line)), from);
        EXPECT_GE(at, from) << line;
        if (at >= from)
            from = at;
    }

    // The command line, which hands the print engine's writer to the paper command, writes the
    // same paper laid out for a class: numbered problems under a name line, no preview header.
    papers::setClassDocumentPdfWriter(&print::writeClassDocumentPdf);
    const QString cliPath = folder_ + QStringLiteral("/cli.pdf");
    const auto written =
        test::runCommand(papers::paperCommand, {"word", "0", "--seed", "21", "--pdf", cliPath.toStdString()});
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, paper.text);
    const QString classText = pdfText(cliPath);
    EXPECT_TRUE(classText.contains(compact(QString::fromUtf8(kNameLine.data()))));
    EXPECT_FALSE(classText.contains(QStringLiteral("打印预览")));
    // classPaperFromText splits the paper into problems; each must appear as "(n)" followed by its
    // text, in order.
    const papers::ClassPaper split = papers::classPaperFromText("", paper.text, paper.answers);
    from = 0;
    for (std::size_t i = 0; i < split.problems.size(); ++i) {
        const qsizetype at = classText.indexOf(
            compact(QStringLiteral("(%1)").arg(i + 1) + QString::fromStdString(split.problems[i])), from);
        EXPECT_GE(at, from) << split.problems[i];
        if (at >= from)
            from = at;
    }

    // A folder that does not exist makes the command exit 1 with "cannot write".
    const auto failed =
        test::runCommand(papers::paperCommand, {"word", "0", "--pdf", "/nonexistent-folder/x.pdf"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("cannot write"), std::string::npos);
}

TEST(PagePainter, NothingIsDrawnBeyondTheSheet)
{
    // A text placed below the sheet and a box reaching past its right edge, drawn at 5 %.
    const std::string commands =
        headerCommands("a", "b") + leftTextCommands(2, 29.5, "下面", "宋体", 40, true) +
        leftTextCommands(2, 40, "更下面", "宋体", 40, true) + footerCommands("c", "d");
    const auto pages = readPages(commands);
    ASSERT_EQ(pages.size(), 1u);
    const double scale = 0.05;
    // The image is 40 px wider and 80 px taller than the sheet drawn at 5 %, so anything painted
    // past the sheet would land on the transparent margin.
    QImage image(QSize(int(kPageWidthTwips * scale) + 40, int(kPageHeightTwips * scale) + 80),
                 QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        paintPage(painter, pages[0]);
    }
    // Every row from one past the sheet's last row down to the image's bottom must stay fully
    // transparent.
    const int sheetBottom = int(std::ceil(kPageHeightTwips * scale));
    for (int y = sheetBottom + 1; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(qAlpha(image.pixel(x, y)), 0) << x << "," << y;
    // Some ink must fall on the sheet, so a page that draws nothing cannot pass the check above.
    bool inked = false;
    for (int y = 0; y < sheetBottom && !inked; ++y)
        for (int x = 0; x < image.width() && !inked; ++x)
            inked = qAlpha(image.pixel(x, y)) != 0;
    EXPECT_TRUE(inked);
}

} // namespace
} // namespace kalvora::print
