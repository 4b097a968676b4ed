/*
 * Implements the print list window (ESEMPIO). It shows the paper text taken from the generator
 * window and offers a preview through the print engine, a PDF of that paper, a PDF of a class set
 * of different papers, and roster papers with a mark-sheet CSV. Two kinds of state serve two
 * layouts. paper_ holds the lines and font for the plain page layout. paperText_, answers_,
 * entry_, settings_ and repeatSeed_ build the class document. The class-layout box chooses between
 * them for both preview and PDF. Class sets and roster papers always use the class document and
 * draw the kind from the generator's last entry. Closing the window restarts the engine's command
 * file.
 */
#include "print_list_window.h"

#include "page_painter.h"
#include "pdf_export.h"
#include "print_engine.h"
#include "window_look.h"

#include "class_layout.h"

#include "papers/class_set.h"
#include "papers/mark_sheet_table.h"
#include "papers/paper_generator_window.h"

#include "ui/art/art.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"
#include "ui/sound.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSizeGrip>

#include <limits>

namespace kalvora::print {

namespace {

constexpr int kBanner = kBannerHeight + 10; // the banner starts 10 px below the window top
constexpr int kButtonHeight = 44;
constexpr int kMargin = 12;

// Caption and emoji are kept as properties that paintButton reads back on each resize; the 10 px
// width is replaced in resizeEvent.
ui::PictureButton* makeButton(const char* name, const QString& caption, const QString& emoji, QWidget* parent)
{
    auto* button = new ui::PictureButton(QString::fromUtf8(name), QRect(0, 0, 10, kButtonHeight), parent);
    button->setProperty("caption", caption);
    button->setProperty("emoji", emoji);
    return button;
}

// A set of the kind for a class: count different papers, named after the roster when there is one.
// The answers go to the key, never onto the children's papers.
papers::ClassDocument classSetOf(const papers::PaperEntry& entry, papers::PaperSettings settings, int count,
                                 const std::vector<std::string>& names,
                                 const papers::ClassSetOptions& options)
{
    Random random;
    // settings is a copy, so clearing withAnswers leaves the caller's settings as they were.
    settings.withAnswers = false;
    const std::vector<papers::Paper> papers = papers::classSet(entry, settings, random, count);
    // Maps the 1-based paper number to an index into papers, so it must stay within 1..count. The
    // second argument is ignored.
    const auto make = [&](int number, int) {
        const papers::Paper& paper = papers[static_cast<std::size_t>(number - 1)];
        return papers::classPaperFromText({}, paper.text, paper.answers);
    };
    return papers::classDocumentOf(entry.text, options, names, count,
                                   {make, papers::furtherPapers(entry, settings, random)});
}

constexpr std::string_view kGenerateFirst = "请先在出题窗口里生成一份试卷，再按名单出试卷。";

const xjw* generatorWindow()
{
    // Null when no generator window is found; every caller checks it.
    return qobject_cast<const xjw*>(ui::Navigator::instance().find("xjw"));
}

// Button pictures follow the button's width, which follows the window's.
void paintButton(ui::PictureButton* button, int width)
{
    button->resize(width, kButtonHeight);
    paintCaptioned(button, button->property("caption").toString(), button->property("emoji").toString());
}

} // namespace

ESEMPIO::ESEMPIO() : FormWindow(QStringLiteral("ESEMPIO"), 9600, 8400)
{
    setWindowTitle(QStringLiteral("您要打印的试卷"));
    // The list follows the window's size: it may be resized from its corner grip.
    setMinimumSize(420, 320);
    // Clears any maximum, so the list can be enlarged from the grip without limit.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

    previewButton_ =
        makeButton("Command1", QStringLiteral("打印 (可缩放预览)"), QStringLiteral("🖨"), this);
    previewButton_->setToolTip(QStringLiteral("打印预览"));
    pdfButton_ = makeButton("Command2", QStringLiteral("保存为PDF"), QStringLiteral("📄"), this);
    pdfButton_->setToolTip(QStringLiteral("把这一页试卷保存为PDF文件"));
    connect(previewButton_, &ui::PictureButton::clicked, this, [this] {
        ui::PlaySoundEffect(ui::Sound::Click);
        printPreview();
    });
    connect(pdfButton_, &ui::PictureButton::clicked, this, &ESEMPIO::askPdfPath);
    classSetButton_ =
        makeButton("ClassSetButton", QStringLiteral("整班试卷"), QStringLiteral("👩‍🏫"), this);
    classSetButton_->setToolTip(QStringLiteral("同一种试卷出许多份各不相同的，连同答案存为一个PDF文件"));
    connect(classSetButton_, &ui::PictureButton::clicked, this, &ESEMPIO::askClassSet);
    rosterButton_ = makeButton("RosterButton", QStringLiteral("按名单生成"), QStringLiteral("📋"), this);
    rosterButton_->setToolTip(
        QStringLiteral("读入一个名单文件（每行一个名字），每人一份试卷，连同答案和成绩登记表存为PDF"));
    connect(rosterButton_, &ui::PictureButton::clicked, this, &ESEMPIO::askRoster);
    classLayoutBox_ = new QCheckBox(QStringLiteral("课堂版式"), this);
    classLayoutBox_->setObjectName(QStringLiteral("ClassLayoutBox"));
    classLayoutBox_->setToolTip(
        QStringLiteral("预览和PDF按发给学生的样子排版：姓名栏、题号、答案页；整班试卷总是这样排版"));
    largePrintBox_ = new QCheckBox(QStringLiteral("大字（一、二年级）"), this);
    largePrintBox_->setObjectName(QStringLiteral("LargePrintBox"));
    // Large print is a look of the class layout, so asking for it asks for that layout too.
    connect(largePrintBox_, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            classLayoutBox_->setChecked(true);
    });
    problemsBox_ = new QComboBox(this);
    problemsBox_->setObjectName(QStringLiteral("ProblemsBox"));
    problemsBox_->setToolTip(QStringLiteral("课堂版式的每份试卷出多少道题"));
    // This first item has no data, which problemsPerPaper reads as "all problems". Each following
    // item stores its count, every 10 from kFewestClassProblems to kMostClassProblems.
    problemsBox_->addItem(QStringLiteral("全部题目"));
    for (int problems = papers::kFewestClassProblems; problems <= papers::kMostClassProblems; problems += 10)
        problemsBox_->addItem(QStringLiteral("%1道题").arg(problems), problems);
    problemsBox_->setFont(art::uiFont(12));
    // Disabled until the class layout is checked, because only that layout uses it.
    problemsBox_->setEnabled(false);
    connect(classLayoutBox_, &QCheckBox::toggled, this, [this](bool on) {
        problemsBox_->setEnabled(on);
        if (!on)
            largePrintBox_->setChecked(false);
    });
    classNameEdit_ = new QLineEdit(this);
    classNameEdit_->setObjectName(QStringLiteral("ClassNameEdit"));
    classNameEdit_->setPlaceholderText(QStringLiteral("班级"));
    classNameEdit_->setToolTip(QStringLiteral("写在每份试卷姓名栏里的班级，如二年级三班（最多20个字）"));
    // The edit's limit counts UTF-16 units; classOptions cuts the text to the same count again.
    classNameEdit_->setMaxLength(static_cast<int>(papers::kLongestClassName));
    classNameEdit_->setFont(art::uiFont(12));
    classNameEdit_->setStyleSheet(QStringLiteral("QLineEdit { background: #fffdf4; color: #14406e;"
                                                 " border: 2px solid #7fa7d6; border-radius: 6px; }"));
    for (QCheckBox* box : {classLayoutBox_, largePrintBox_}) {
        box->setFont(art::uiFont(13));
        box->setStyleSheet(QStringLiteral(
            "QCheckBox { color: #14406e; background: transparent; spacing: 6px; }"
            "QCheckBox::indicator { width: 16px; height: 16px; border: 2px solid #7fa7d6; border-radius: 4px;"
            " background: #fffdf4; }"
            "QCheckBox::indicator:checked { background: #2f7de1; border-color: #14406e; }"));
    }
    closeButton_ = makeButton("CloseButton", QStringLiteral("关闭"), QStringLiteral("🚪"), this);
    closeButton_->setToolTip(QStringLiteral("关闭打印列表"));
    setLeaveButton(closeButton_);
    connect(closeButton_, &ui::PictureButton::clicked, this, [this] {
        ui::PlaySoundEffect(ui::Sound::Click);
        close();
    });

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setReadOnly(true);
    // No wrapping and fixed scroll bars, so lines look as they will print, one per row.
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setFont(art::uiFont(15));
    text_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #fffdf4; color: #14406e;"
                                        " border: 2px solid #7fa7d6; border-radius: 8px; }"));
    // The grip is found again with findChild and placed in the corner by resizeEvent.
    new QSizeGrip(this);

    // Defaults for when no generator is open: paper_ then has no lines, and the preview prints one
    // page holding only the title.
    paper_.fontName = std::string(kDefaultPaperFont);
    paper_.fontSize = kDefaultPaperSize;
    takePaperFromGenerator();
}

void ESEMPIO::setPaper(const QString& paperText, const QString& fontName, double fontSize)
{
    text_->setPlainText(paperText);
    // The raw text is kept for the class document, and the split lines are kept for the plain
    // layout.
    paperText_ = paperText.toStdString();
    entry_ = nullptr; // a paper from elsewhere has no kind to draw further papers of
    paper_.lines = paperPrintLines(paperText_);
    paper_.fontName = fontName.toStdString();
    paper_.fontSize = fontSize;
}

void ESEMPIO::takePaperFromGenerator()
{
    const auto* generator = generatorWindow();
    if (!generator)
        return;
    // setPaper clears entry_, so the entry has to be set after this call, not before it.
    setPaper(generator->paperText(), generator->paperFontName(), generator->paperFontSize());
    answers_ = generator->desk().answerText();
    entry_ = generator->desk().lastEntry();
    title_ = entry_ ? std::string(entry_->text) : std::string();
    settings_ = generator->desk().settings();
    // Answers go to the key, not onto the papers themselves.
    settings_.withAnswers = false;
    // Drawn once each time a paper is taken. Each classDocument call starts its Random from this
    // same seed, so the preview and the PDF draw the same further papers until the next take.
    repeatSeed_ = static_cast<std::uint64_t>(Random().U(std::numeric_limits<int>::max()));
    // The generator's print button shows this list again while it is open: take the paper anew.
    if (auto* print = generator->findChild<ui::PictureButton*>(QStringLiteral("PrintButton")))
        connect(print, &ui::PictureButton::clicked, this, &ESEMPIO::takePaperFromGenerator,
                Qt::UniqueConnection);
}

void ESEMPIO::prepareForSnapshot()
{
    const PaperPrint sample = samplePaper();
    QStringList lines;
    for (const std::string& line : sample.lines)
        lines << QString::fromStdString(line);
    // A final CR LF is added because paperPrintLines drops the last part; without it the sample's
    // last line would not print.
    setPaper(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), QString::fromUtf8(sample.fontName),
             sample.fontSize);
}

bool ESEMPIO::classLayout() const
{
    return classLayoutBox_->isChecked();
}

bool ESEMPIO::largePrint() const
{
    return largePrintBox_->isChecked();
}

std::optional<int> ESEMPIO::problemsPerPaper() const
{
    const QVariant problems = problemsBox_->currentData();
    // The "all problems" item has no data, so it gives nullopt.
    return problems.isValid() ? std::optional<int>(problems.toInt()) : std::nullopt;
}

papers::ClassSetOptions ESEMPIO::classOptions() const
{
    papers::ClassSetOptions options;
    options.largePrint = largePrint();
    options.problems = problemsPerPaper();
    // QLineEdit counts UTF-16 units, so a name of characters beyond the BMP is cut here to its length.
    options.className =
        classNameEdit_->text().trimmed().left(static_cast<int>(papers::kLongestClassName)).toStdString();
    return options;
}

papers::ClassDocument ESEMPIO::classDocument() const
{
    // Falls back to the paper title when no entry was taken.
    const std::string title = title_.empty() ? std::string(kPaperTitle) : title_;
    Random random(repeatSeed_);
    papers::ClassPaperSource source;
    // Returns the current paper whatever the arguments; the document holds one paper with no
    // names.
    source.make = [&](int, int) { return papers::classPaperFromText({}, paperText_, answers_); };
    if (entry_)
        source.further = papers::furtherPapers(*entry_, settings_, random);
    return papers::classDocumentOf(title, classOptions(), {}, 1, source);
}

void ESEMPIO::printPreview()
{
    PrintEngine& engine = PrintEngine::instance();
    // The file is restarted first, so the preview shows only this paper. Each footer then reloads
    // the preview.
    engine.tempInit();
    if (classLayout())
        writeClassDocument(engine, classDocument(), measureTwips);
    else
        writePaperPages(engine, paper_);
}

bool ESEMPIO::savePdf(const QString& path)
{
    if (classLayout())
        return print::writeClassDocumentPdf(classDocument(), path.toStdString());
    return writePaperPdf(paper_, path);
}

bool ESEMPIO::saveClassSetPdf(int count, const QString& path)
{
    const auto* generator = generatorWindow();
    const papers::PaperEntry* entry = generator ? generator->desk().lastEntry() : nullptr;
    // A missing generator or entry, or a count below 1, writes nothing.
    if (!entry || count < 1)
        return false;
    return print::writeClassDocumentPdf(
        classSetOf(*entry, generator->desk().settings(), count, {}, classOptions()), path.toStdString());
}

QString ESEMPIO::saveRosterPdf(const QString& rosterPath, const QString& path)
{
    const auto* generator = generatorWindow();
    const papers::PaperEntry* entry = generator ? generator->desk().lastEntry() : nullptr;
    if (!entry)
        return QString::fromUtf8(kGenerateFirst.data(), static_cast<qsizetype>(kGenerateFirst.size()));
    // The roster is read again from the path, in the file-name encoding of the system.
    const papers::Roster roster = papers::readRosterFile(QFile::encodeName(rosterPath).toStdString());
    if (!roster.error.empty())
        return QString::fromStdString(roster.error);
    const papers::ClassDocument document =
        classSetOf(*entry, generator->desk().settings(), static_cast<int>(roster.names.size()), roster.names,
                   classOptions());
    if (!print::writeClassDocumentPdf(document, path.toStdString()))
        return QStringLiteral("PDF文件保存失败：") + path;
    // The CSV path is derived from the PDF path. If the CSV fails, the PDF has already been
    // written and only the CSV failure is reported.
    const std::string csv = papers::markSheetCsvPath(QFile::encodeName(path).toStdString());
    if (!papers::writeMarkSheetCsv(document, csv))
        return QStringLiteral("成绩登记表文件保存失败：") + QFile::decodeName(csv.c_str());
    // An empty text means everything was saved; any other text is the message to show.
    return {};
}

void ESEMPIO::askRoster()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    const auto* generator = generatorWindow();
    if (!generator || !generator->desk().lastEntry()) {
        ui::Messages::info(
            this, QString::fromUtf8(kGenerateFirst.data(), static_cast<qsizetype>(kGenerateFirst.size())));
        return;
    }
    const QString roster =
        ui::Messages::openFileName(this, QStringLiteral("选择名单文件（每行一个名字）"), QDir::homePath(),
                                   QStringLiteral("名单 (*.txt);;所有文件 (*)"));
    if (roster.isEmpty())
        return;
    // The roster is checked before a PDF name is asked for, so that a bad one is said at once.
    const papers::Roster names = papers::readRosterFile(QFile::encodeName(roster).toStdString());
    if (!names.error.empty()) {
        ui::Messages::info(this, QString::fromStdString(names.error));
        return;
    }
    const QString path =
        askPdfSavePath(this, QStringLiteral("按名单生成的试卷存为PDF"), QStringLiteral("名单试卷.pdf"));
    if (path.isEmpty())
        return;
    // The roster has been checked already; a failure now still returns its own message.
    const QString failure = saveRosterPdf(roster, path);
    if (failure.isEmpty())
        ui::Messages::info(
            this,
            QStringLiteral("%1份试卷、答案和成绩登记表已保存为PDF文件：").arg(names.names.size()) + path);
    else
        ui::Messages::info(this, failure);
}

void ESEMPIO::askClassSet()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    const auto* generator = generatorWindow();
    if (!generator || !generator->desk().lastEntry()) {
        ui::Messages::info(this, QStringLiteral("请先在出题窗口里生成一份试卷，再出整班的试卷。"));
        return;
    }
    QInputDialog question(this);
    question.setWindowTitle(QStringLiteral("整班试卷"));
    question.setLabelText(QStringLiteral("要出多少份（每份各不相同）？"));
    question.setInputMode(QInputDialog::IntInput);
    // Between 1 and 200 papers, offering 40.
    question.setIntRange(1, 200);
    question.setIntValue(40);
    if (ui::Messages::runDialog(question) != QDialog::Accepted)
        return;
    const int count = question.intValue();
    const QString path =
        askPdfSavePath(this, QStringLiteral("整班试卷存为PDF"), QStringLiteral("整班试卷.pdf"));
    if (path.isEmpty())
        return;
    if (saveClassSetPdf(count, path))
        ui::Messages::info(this, QStringLiteral("%1份试卷和答案已保存为PDF文件：").arg(count) + path);
    else
        ui::Messages::info(this, QStringLiteral("PDF文件保存失败：") + path);
}

void ESEMPIO::askPdfPath()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    const QString path = askPdfSavePath(this, QStringLiteral("保存为PDF"), QStringLiteral("试卷.pdf"));
    if (path.isEmpty())
        return;
    if (savePdf(path))
        ui::Messages::info(this, QStringLiteral("试卷已保存为PDF文件：") + path);
    else
        ui::Messages::info(this, QStringLiteral("PDF文件保存失败：") + path);
}

void ESEMPIO::resizeEvent(QResizeEvent* event)
{
    FormWindow::resizeEvent(event);
    setBackground(printBackground(size(), QStringLiteral("您要打印的试卷"),
                                  QStringLiteral("预览、打印或保存为PDF"), QStringLiteral("🖨📝")));
    // Example: a width of 1000 gives inner 976. pdf is min(170, 244) = 170, close is min(110, 195)
    // = 110, and class set is min(150, 244) = 150. The preview button gets 976 − 150 − 170 − 110 −
    // 36 = 510.
    const int inner = width() - 2 * kMargin;
    const int pdfWidth = std::min(170, inner / 4);
    const int closeWidth = std::min(110, inner / 5);
    const int classSetWidth = std::min(150, inner / 4);
    paintButton(previewButton_, inner - classSetWidth - pdfWidth - closeWidth - 3 * kMargin);
    previewButton_->move(kMargin, kBanner + 6);
    int right = width() - kMargin;
    // Placed from the right edge inward, in the order close, PDF, class set, each kMargin apart.
    for (auto [button, buttonWidth] : {std::pair{closeButton_, closeWidth}, std::pair{pdfButton_, pdfWidth},
                                       std::pair{classSetButton_, classSetWidth}}) {
        paintButton(button, buttonWidth);
        button->move(right - buttonWidth, kBanner + 6);
        right -= buttonWidth + kMargin;
    }
    // The second row: the print's choices, and the roster button at the right.
    const int choicesTop = kBanner + 6 + kButtonHeight + 6;
    classLayoutBox_->adjustSize();
    largePrintBox_->adjustSize();
    problemsBox_->adjustSize();
    // Centres the boxes vertically within a row of button height.
    const int boxTop = choicesTop + (kButtonHeight - classLayoutBox_->height()) / 2;
    classLayoutBox_->move(kMargin + 4, boxTop);
    largePrintBox_->move(classLayoutBox_->geometry().right() + kMargin, boxTop);
    problemsBox_->move(largePrintBox_->geometry().right() + kMargin,
                       choicesTop + (kButtonHeight - problemsBox_->height()) / 2);
    // The roster button and the class name for its papers share what is left of the row.
    const int rest = width() - kMargin - (problemsBox_->geometry().right() + kMargin);
    const int rosterWidth = std::min(220, rest * 3 / 5);
    paintButton(rosterButton_, rosterWidth);
    rosterButton_->move(width() - kMargin - rosterWidth, choicesTop);
    const int nameWidth = rest - rosterWidth - kMargin;
    // The class name ends kMargin to the left of the roster button.
    classNameEdit_->setGeometry(rosterButton_->x() - kMargin - nameWidth, choicesTop + 6, nameWidth,
                                kButtonHeight - 12);
    const int textTop = choicesTop + kButtonHeight + 8;
    // Leaves 20 px at the bottom, where the grip is placed.
    text_->setGeometry(kMargin, textTop, inner, height() - textTop - 20);
    if (auto* grip = findChild<QSizeGrip*>())
        grip->setGeometry(width() - 18, height() - 18, 18, 18);
}

void ESEMPIO::closeEvent(QCloseEvent* event)
{
    // Leaving the list removes the command file and closes the preview.
    PrintEngine::instance().tempInit();
    FormWindow::closeEvent(event);
}

} // namespace kalvora::print
