/*
 * Shows the choice-paper tool as a window. The option buttons set the content and range on the
 * ChoicePaperTool, and Start draws a paper into an editable box. Save and Print take the box's
 * text rather than the tool's, so hand edits are kept. The box holds LF line ends while the tool's
 * paper uses CR LF: start converts one way and paperText the other. A one-second timer keeps the
 * shown date and time current, the same stamp that names the saved file.
 */
#include "choice_paper_window.h"

#include "papers/print/pdf_export.h"
#include "papers/print/print_list_window.h"
#include "ui/art_button.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/twips.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace kalvora {

using games::ChoiceContent;
using games::ChoicePaperTool;
using ui::twipsRect;

namespace {

constexpr art::Theme kTheme = art::Theme::Mint;
// Each entry is matched by index to contents_, and its content is captured in that button's click
// handler.
constexpr struct {
    const char* name;
    const char* caption;
    ChoiceContent content;
} kContents[] = {{"Option1", "四则练习", ChoiceContent::FourOperations},
                 {"Option2", "混合练习", ChoiceContent::Mixed},
                 {"Option3", "求未知数", ChoiceContent::FindX},
                 {"Option4", "长方体表面积", ChoiceContent::Cuboid}};
// Matched by index to ChoicePaperTool::kRanges, so the third button chooses 10000.
constexpr std::array<const char*, 3> kRangeNames = {"Option5", "Option6", "Option7"};
constexpr int kRightColumn = 3060, kRightWidth = 1940;

// An option shows whether it is chosen by its colour and, where the button has room, a mark.
art::ButtonLook optionLook(const QString& caption, bool chosen, bool marked = true)
{
    // Without a mark the prefix is empty; the chosen option uses the Sunny theme and the others
    // Lilac.
    const QString mark = !marked ? QString() : chosen ? QStringLiteral("● ") : QStringLiteral("○ ");
    return {.caption = mark + caption, .theme = chosen ? art::Theme::Sunny : art::Theme::Lilac};
}

} // namespace

xrzeFRMwzxy::xrzeFRMwzxy()
    : FormWindow(QStringLiteral("xrzeFRMwzxy"), 5175, 3765, {.alwaysOnTop = true}),
      tool_(random_, SystemClock::instance())
{
    setWindowTitle(QStringLiteral("前置式选择题试卷生成工具"));
    setBackground(art::background({
        .size = size(),
        .theme = kTheme,
        .panels = {twipsRect(150, 420, 2890, 3000),
                   twipsRect(kRightColumn - 60, 420, kRightWidth + 90, 3000)},
        .bannerHeight = 26,
    }));

    auto* title = new QLabel(QStringLiteral("前置式选择题试卷生成工具"), this);
    title->setObjectName(QStringLiteral("Label3"));
    title->setGeometry(twipsRect(150, 40, 4875, 360));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(art::uiFont(15, true));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(art::palette(kTheme).ink.name()));

    paper_ = new QPlainTextEdit(this);
    paper_->setObjectName(QStringLiteral("Text1"));
    paper_->setGeometry(twipsRect(240, 480, 2710, 2895));
    paper_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    paper_->setFont(art::uiFont(11));

    auto* caption = new QLabel(QStringLiteral("当前日期时间："), this);
    caption->setGeometry(twipsRect(240, 3440, 1050, 280));
    caption->setFont(art::uiFont(10));
    dateTime_ = new QLabel(this);
    dateTime_->setObjectName(QStringLiteral("Label2"));
    dateTime_->setGeometry(twipsRect(1290, 3440, 3700, 280));
    dateTime_->setFont(art::uiFont(10, true));
    rangeValue_ = new QLabel(this);
    rangeValue_->setObjectName(QStringLiteral("Label6"));
    rangeValue_->hide(); // the range, as the paper is made with it

    buildOptions();
    buildButtons();

    clockTimer_.setObjectName(QStringLiteral("Timer1"));
    clockTimer_.setInterval(1000);
    connect(&clockTimer_, &QTimer::timeout, this, &xrzeFRMwzxy::onClockTick);
    clockTimer_.start();
    // Fills the label at once rather than leaving it empty until the first tick a second later.
    onClockTick();
    // Paints the options for the tool's defaults: four operations and a range of 100.
    refreshOptions();
}

void xrzeFRMwzxy::buildOptions()
{
    for (std::size_t i = 0; i < contents_.size(); ++i) {
        contents_[i] = new ui::PictureButton(
            QString::fromLatin1(kContents[i].name),
            twipsRect(kRightColumn, 470 + static_cast<int>(i) * 370, kRightWidth, 350), this);
        const ChoiceContent content = kContents[i].content;
        connect(contents_[i], &ui::PictureButton::clicked, this, [this, content] { chooseContent(content); });
    }
    for (std::size_t i = 0; i < ranges_.size(); ++i) {
        ranges_[i] =
            new ui::PictureButton(QString::fromLatin1(kRangeNames[i]),
                                  twipsRect(kRightColumn + static_cast<int>(i) * 650, 1960, 640, 350), this);
        const int range = ChoicePaperTool::kRanges[i];
        connect(ranges_[i], &ui::PictureButton::clicked, this, [this, range] { chooseRange(range); });
    }
}

void xrzeFRMwzxy::buildButtons()
{
    const struct {
        const char* name;
        const char* caption;
        const char* emoji;
        art::Theme theme;
        int left, top;
        void (xrzeFRMwzxy::*action)();
    } buttons[] = {
        {"Picture1", "开始", "▶️", art::Theme::Sky, kRightColumn, 2410, &xrzeFRMwzxy::start},
        {"Picture2", "保存", "💾", art::Theme::Sunny, kRightColumn + 1000, 2410, &xrzeFRMwzxy::save},
        {"PrintButton", "打印", "🖨", art::Theme::Lilac, kRightColumn, 2910, &xrzeFRMwzxy::print},
        {"Picture3", "退出", "🚪", art::Theme::Peach, kRightColumn + 1000, 2910, &xrzeFRMwzxy::leave},
    };
    for (const auto& b : buttons) {
        auto* button = ui::artButton(
            this, QString::fromLatin1(b.name), twipsRect(b.left, b.top, 940, 480),
            {.caption = QString::fromUtf8(b.caption), .theme = b.theme, .emoji = QString::fromUtf8(b.emoji)});
        connect(button, &ui::PictureButton::clicked, this, b.action);
    }
    // Picture3 is the exit button created in the loop above, so this lookup has to come after it.
    setLeaveButton(findChild<ui::PictureButton*>(QStringLiteral("Picture3")));
}

// Turns the box's LF back into CR LF, so saved and printed text has the line ends writeChoicePaper
// gives.
QString xrzeFRMwzxy::paperText() const
{
    // The box shows line ends as the paper holds them.
    return paper_->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

void xrzeFRMwzxy::chooseContent(ChoiceContent content)
{
    tool_.chooseContent(content);
    refreshOptions();
}

void xrzeFRMwzxy::chooseRange(int range)
{
    tool_.chooseRange(range);
    refreshOptions();
}

void xrzeFRMwzxy::start()
{
    tool_.start();
    // The box gets LF line ends; paperText restores CR LF when the text is read back.
    paper_->setPlainText(
        QString::fromStdString(tool_.paper()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void xrzeFRMwzxy::save()
{
    // The box may have been edited: what it holds is what is saved.
    if (!tool_.save(paperText().toStdString()))
        ui::Messages::info(this, QStringLiteral("试卷没有保存成功，请检查文件夹“%1”是否可以写入。")
                                     .arg(QString::fromStdString(tool_.savePath().parent_path().string())));
}

void xrzeFRMwzxy::print()
{
    // qobject_cast gives null when the opened window is not an ESEMPIO, and then nothing is
    // passed.
    auto* list = qobject_cast<print::ESEMPIO*>(ui::Navigator::instance().open("ESEMPIO", this));
    // The print list takes the lines before the last line end, as in the generator's papers.
    if (list)
        list->setPaper(paperText() + QStringLiteral("\r\n"),
                       QString::fromUtf8(print::kDefaultPaperFont.data(), print::kDefaultPaperFont.size()),
                       print::kDefaultPaperSize);
}

void xrzeFRMwzxy::leave()
{
    // Only the tool closes; the paper generator stays open.
    close();
}

void xrzeFRMwzxy::onClockTick()
{
    // Uses the tool's stamp, so the shown time matches the one a save at that moment puts in the
    // file name.
    dateTime_->setText(QString::fromStdString(tool_.dateTimeText()));
}

void xrzeFRMwzxy::refreshOptions()
{
    for (std::size_t i = 0; i < contents_.size(); ++i)
        ui::paintArtButton(contents_[i], optionLook(QString::fromUtf8(kContents[i].caption),
                                                    kContents[i].content == tool_.content()));
    for (std::size_t i = 0; i < ranges_.size(); ++i)
        // The small range buttons have no room for the mark beside "10000".
        ui::paintArtButton(ranges_[i], optionLook(QString::number(ChoicePaperTool::kRanges[i]),
                                                  ChoicePaperTool::kRanges[i] == tool_.range(), false));
    // Keeps the hidden label in step with the range the next paper will use.
    rangeValue_->setText(QString::number(tool_.range()));
}

void xrzeFRMwzxy::prepareForSnapshot()
{
    // A fixed seed makes the snapshot show the same cuboid paper every time.
    random_.reseed(6);
    chooseContent(ChoiceContent::Cuboid);
    start();
}

} // namespace kalvora
