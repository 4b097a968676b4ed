/*
 * A modal print dialog that takes the page count from the open preview window and offers start and
 * end pages in two lists. It prints the chosen range from the print engine's command file to the
 * engine's printer. printRange asks first through rangeQuestion and paints the pages while a
 * progress bar follows each one. It then mends the text of a PDF the printer wrote to a file.
 * Without a preview window the lists stay empty and printing does nothing.
 */
#include "page_range_window.h"

#include "page_painter.h"
#include "pdf_text_map.h"
#include "preview_window.h"
#include "print_engine.h"
#include "window_look.h"

#include "ui/art/art.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"
#include "ui/sound.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QShortcut>

namespace kalvora::print {

namespace {

QLabel* caption(const QString& text, const QRect& place, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setFont(art::uiFont(15, true));
    label->setStyleSheet(QStringLiteral("color: #14406e;"));
    return label;
}

ui::PictureButton* captionedButton(const char* name, const QString& text, const QRect& place, QWidget* parent)
{
    auto* button = new ui::PictureButton(QString::fromUtf8(name), place, parent);
    paintCaptioned(button, text);
    return button;
}

// The open preview window found by its name, or null when none is open or it is not a PrnPrv;
// every use checks for null.
PrnPrv* preview()
{
    return qobject_cast<PrnPrv*>(ui::Navigator::instance().find("PrnPrv"));
}

} // namespace

PrnPrn::PrnPrn() : FormWindow(QStringLiteral("PrnPrn"), 6000, 4800)
{
    setWindowTitle(QStringLiteral("打印"));
    setWindowModality(Qt::ApplicationModal);
    setFocusPolicy(Qt::StrongFocus);
    setBackground(printBackground(size(), QStringLiteral("打印"), QStringLiteral("选好页面，马上打印"),
                                  QStringLiteral("🖨"), {QRect(16, 70, width() - 32, 170)}));

    // Read once when the dialog is built; a count of 0 leaves both page lists empty.
    const int pageCount = preview() ? preview()->state().pageCount() : 0;

    caption(QStringLiteral("打印预览页面"), QRect(32, 82, 140, 28), this);
    count_ = new QLineEdit(this);
    count_->setObjectName(QStringLiteral("Text1"));
    count_->setReadOnly(true);
    count_->setGeometry(180, 82, 80, 28);

    caption(QStringLiteral("起始页面"), QRect(32, 124, 100, 28), this);
    start_ = new QComboBox(this);
    start_->setObjectName(QStringLiteral("Combo1"));
    start_->setGeometry(132, 124, 80, 28);
    caption(QStringLiteral("至"), QRect(228, 124, 30, 28), this);
    end_ = new QComboBox(this);
    end_->setObjectName(QStringLiteral("Combo2"));
    end_->setGeometry(260, 124, 80, 28);

    auto* choose = captionedButton("Command1", QStringLiteral("选择此页面"), QRect(28, 176, 134, 44), this);
    auto* print = captionedButton("Command2", QStringLiteral("打印"), QRect(170, 176, 104, 44), this);
    auto* leave = captionedButton("CloseButton", QStringLiteral("关闭"), QRect(282, 176, 90, 44), this);
    setLeaveButton(leave);
    connect(leave, &ui::PictureButton::clicked, this, [this] {
        ui::PlaySoundEffect(ui::Sound::Click);
        close();
    });
    print->setToolTip(QStringLiteral("打印选定的页面"));
    connect(choose, &ui::PictureButton::clicked, this, &PrnPrn::selectPreviewedPage);
    connect(print, &ui::PictureButton::clicked, this, [this] { printRange(); });
    auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("Alt+P")), this);
    connect(shortcut, &QShortcut::activated, this, [this] { printRange(); });

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setGeometry(24, height() - 40, width() - 48, 16);
    progress_->setTextVisible(false);
    setPageCount(pageCount);
}

void PrnPrn::setPageCount(int pageCount)
{
    count_->setText(QString::number(pageCount));
    start_->clear();
    end_->clear();
    // Each item carries its page number as data, so printRange reads numbers rather than list
    // positions; item i holds page i + 1.
    for (int page = 1; page <= pageCount; ++page) {
        start_->addItem(QString::number(page), page);
        end_->addItem(QString::number(page), page);
    }
    start_->setCurrentIndex(0);
    // With no pages this sets index -1, leaving nothing selected.
    end_->setCurrentIndex(pageCount - 1);
    // At least 1, since a progress bar whose range is 0 to 0 shows a busy indicator instead of a
    // value.
    progress_->setRange(0, std::max(1, pageCount));
    progress_->setValue(0);
}

void PrnPrn::prepareForSnapshot()
{
    // Gives the lists one page when they have none, so the dialog always has a page to show in
    // them.
    if (start_->count() == 0)
        setPageCount(1);
}

void PrnPrn::selectPreviewedPage()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    // Sets both ends to the preview's current page, so only that page is printed; page n is list
    // index n - 1. Without a preview nothing changes.
    if (const PrnPrv* shown = preview()) {
        start_->setCurrentIndex(shown->state().currentPage() - 1);
        end_->setCurrentIndex(shown->state().currentPage() - 1);
    }
}

int PrnPrn::printRange()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    // No pages to choose from: nothing is asked or printed, and 0 is returned.
    if (start_->count() == 0)
        return 0;
    // The question's first and last, not the list values themselves, bound the pages printed and
    // size the progress bar.
    const RangeQuestion question = rangeQuestion(start_->currentData().toInt(), end_->currentData().toInt());
    if (!ui::Messages::ask(this, QString::fromStdString(question.text), QStringLiteral("打印")))
        return 0;
    PrintEngine& engine = PrintEngine::instance();
    // The pages are read anew from the engine's command file each time a range is printed.
    const std::vector<PrintPage> pages = readPages(engine.commandFile().read());
    progress_->setRange(0, question.last - question.first + 1);
    progress_->setValue(0);
    int printed = 0;
    QPrinter& printer = engine.printer();
    // The callback records how many pages got through. That count, not paintPages' own result,
    // decides what follows, so a run that stops midway still returns the pages it finished.
    paintPages(printer, pages, question.first, question.last, [this, &printed](int done, int) {
        printed = done;
        progress_->setValue(done);
    });
    // Nothing printed: the engine's printer is recovered and the user is told to check the printer
    // settings before trying again.
    if (printed == 0) {
        engine.recoverPrinter();
        ui::Messages::info(this, QStringLiteral("打印机没有开始打印，请先点击“选择打印机”检查打印机设置。"),
                           QStringLiteral("打印"));
        return 0;
    }
    // Printing into a PDF file keeps its text searchable as well.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        repairPdfText(printer.outputFileName());
    return printed;
}

void PrnPrn::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the dialog at once; every other key goes on to FormWindow.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    FormWindow::keyPressEvent(event);
}

} // namespace kalvora::print
