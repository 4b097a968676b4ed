#include "print_list_window.h"

#include "page_painter.h"
#include "pdf_export.h"
#include "print_engine.h"
#include "window_look.h"

#include "papers/class_set.h"
#include "papers/paper_generator_window.h"

#include "ui/art/art.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"
#include "ui/sound.h"

#include <QCloseEvent>
#include <QDir>
#include <QInputDialog>
#include <QPlainTextEdit>
#include <QSizeGrip>

namespace kalvora::print {

namespace {

constexpr int kBanner = kBannerHeight;
constexpr int kButtonHeight = 44;
constexpr int kMargin = 12;

ui::PictureButton* makeButton(const char* name, const QString& caption, const QString& emoji, QWidget* parent)
{
    auto* button = new ui::PictureButton(QString::fromUtf8(name), QRect(0, 0, 10, kButtonHeight), parent);
    button->setProperty("caption", caption);
    button->setProperty("emoji", emoji);
    return button;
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
    closeButton_ = makeButton("CloseButton", QStringLiteral("关闭"), QStringLiteral("🚪"), this);
    closeButton_->setToolTip(QStringLiteral("关闭打印列表"));
    connect(closeButton_, &ui::PictureButton::clicked, this, [this] {
        ui::PlaySoundEffect(ui::Sound::Click);
        close();
    });

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setFont(art::uiFont(15));
    text_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #fffdf4; color: #14406e;"
                                        " border: 2px solid #7fa7d6; border-radius: 8px; }"));
    new QSizeGrip(this);

    paper_.fontName = std::string(kDefaultPaperFont);
    paper_.fontSize = kDefaultPaperSize;
    takePaperFromGenerator();
}

void ESEMPIO::setPaper(const QString& paperText, const QString& fontName, double fontSize)
{
    text_->setPlainText(paperText);
    paper_.lines = paperPrintLines(paperText.toStdString());
    paper_.fontName = fontName.toStdString();
    paper_.fontSize = fontSize;
}

void ESEMPIO::takePaperFromGenerator()
{
    const auto* generator = qobject_cast<const xjw*>(ui::Navigator::instance().find("xjw"));
    if (!generator)
        return;
    setPaper(generator->paperText(), generator->paperFontName(), generator->paperFontSize());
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
    setPaper(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), QString::fromUtf8(sample.fontName),
             sample.fontSize);
}

void ESEMPIO::printPreview()
{
    PrintEngine& engine = PrintEngine::instance();
    engine.tempInit();
    writePaperPages(engine, paper_);
}

bool ESEMPIO::savePdf(const QString& path)
{
    return writePaperPdf(paper_, path);
}

bool ESEMPIO::saveClassSetPdf(int count, const QString& path)
{
    const auto* generator = qobject_cast<const xjw*>(ui::Navigator::instance().find("xjw"));
    const papers::PaperEntry* entry = generator ? generator->desk().lastEntry() : nullptr;
    if (!entry || count < 1)
        return false;
    Random random;
    std::vector<std::string> texts;
    std::vector<std::string> answers;
    for (papers::Paper& paper : papers::classSet(*entry, generator->desk().settings(), random, count)) {
        texts.push_back(std::move(paper.text));
        answers.push_back(std::move(paper.answers));
    }
    return writeClassSetPdf(texts, answers, path.toStdString());
}

void ESEMPIO::askClassSet()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    const auto* generator = qobject_cast<const xjw*>(ui::Navigator::instance().find("xjw"));
    if (!generator || !generator->desk().lastEntry()) {
        ui::Messages::info(this, QStringLiteral("请先在出题窗口里生成一份试卷，再出整班的试卷。"));
        return;
    }
    QInputDialog question(this);
    question.setWindowTitle(QStringLiteral("整班试卷"));
    question.setLabelText(QStringLiteral("要出多少份（每份各不相同）？"));
    question.setInputMode(QInputDialog::IntInput);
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
    const int inner = width() - 2 * kMargin;
    const int pdfWidth = std::min(170, inner / 4);
    const int closeWidth = std::min(110, inner / 5);
    const int classSetWidth = std::min(150, inner / 4);
    paintButton(previewButton_, inner - classSetWidth - pdfWidth - closeWidth - 3 * kMargin);
    previewButton_->move(kMargin, kBanner + 6);
    paintButton(classSetButton_, classSetWidth);
    classSetButton_->move(width() - 3 * kMargin - classSetWidth - pdfWidth - closeWidth, kBanner + 6);
    paintButton(pdfButton_, pdfWidth);
    pdfButton_->move(width() - 2 * kMargin - pdfWidth - closeWidth, kBanner + 6);
    paintButton(closeButton_, closeWidth);
    closeButton_->move(width() - kMargin - closeWidth, kBanner + 6);
    const int textTop = kBanner + 6 + kButtonHeight + 8;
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
