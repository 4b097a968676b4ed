/*
 * Builds the paper generator window around a PaperDesk: three kind lists, range, answer and
 * underline switches, fonts and colours for the paper box, a manual problem line, and save, print
 * and navigation buttons. Each control calls the desk and then refresh(), which copies the desk's
 * paper, status, manual text, cell text and answer state back into the widgets. In the other
 * direction, the paper box hands the user's edits to the desk. A one-second timer renews the
 * desk's clock text, and a 500 ms timer drives papers that grow step by step until the desk
 * reports that its timer has stopped.
 */
#include "paper_generator_window.h"

#include "answer_window.h"
#include "paper_fonts.h"

#include "core/profiles.h"
#include "ui/art/art.h"
#include "ui/art_button.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/sound.h"
#include "ui/twips.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace kalvora {

using papers::PaperList;
using ui::twipsRect;

namespace {

constexpr art::Theme kTheme = art::Theme::Sky;
// Period of the growing-paper timer. PaperDesk::generate expects timerTick at this interval.
constexpr int kPatternInterval = 500; // ms
constexpr int kClockInterval = 1000;  // ms
// Top edges, in the same units as every twipsRect here, of the range labels and of the upper and
// lower rows of answer and underline areas.
constexpr int kRangeTop = 6570;
constexpr int kModeTop = 6270;
constexpr int kModeLowerTop = 6600;
constexpr int kAnswerAreaLeft = 8300;
constexpr int kUnderlineAreaLeft = 10200;
// The ▶ marker sits this far to the left of the area it points at.
constexpr int kMarkerOffset = 200;
// The tooltip a list shows while none of its items is selected.
const QString kNoSelectionHint = QStringLiteral("单击可查看被选中内容，双击可生成试卷。");
const QString kDoubleClickHint = QStringLiteral("  双击可生成试卷");

// The three kind lists, top to bottom: designer name, list, panel caption.
struct ListPlace {
    const char* name;
    PaperList list;
    const char* caption;
    // Top of the list's framed panel. The same rectangle is also handed to the background as a
    // panel.
    int top;
};
// The position in this array is also the index into lists_ and the number in the names Frame1 to
// Frame3.
constexpr std::array<ListPlace, 3> kListPlaces = {{
    {"List2", PaperList::Common, "20种常见计算题", 960},
    {"List1", PaperList::Extended, "扩展题型试卷", 3270},
    {"List3", PaperList::Word, "趣味应用题", 5580},
}};
constexpr int kPanelLeft = 120;
constexpr int kPanelWidth = 2640;
constexpr int kPanelHeight = 2250;

// Colour swatches "1" to "8": background and text of the paper box.
struct Swatch {
    const char* background;
    const char* text;
};
// Swatch i shows the number i+1 and gives the paper box its two colours.
constexpr std::array<Swatch, 8> kSwatches = {{
    {"#000000", "#FFFF80"},
    {"#008000", "#FFFFFF"},
    {"#FFFFFF", "#004000"},
    {"#C5DDF8", "#000000"},
    {"#6C90E7", "#FFFF80"},
    {"#FFE0C0", "#400000"},
    {"#800000", "#FFFF00"},
    {"#004040", "#E1F9CE"},
}};

// Builds the paper box's style sheet. It is used at start with a dark grey background and again by
// every swatch.
QString paperBoxStyle(const char* background, const char* text)
{
    return QStringLiteral("QPlainTextEdit { background: %1; color: %2; border: 2px solid #7fa7d6; }")
        .arg(QLatin1String(background), QLatin1String(text));
}

// A label that answers a click (range labels, answer-mode areas, font labels, swatches).
class ClickLabel final : public QLabel {
  public:
    using QLabel::QLabel;
    // Runs only on a left-button release inside the label, so pressing and dragging off the label
    // does not click. An unset handler is skipped.
    std::function<void()> onClick;

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
            onClick();
    }
};

// The framed panel around a kind list: hovering over it shows which entry is selected.
class ListPanel final : public QFrame {
  public:
    using QFrame::QFrame;
    // Runs on Enter and on HoverMove. HoverMove arrives because buildLists sets WA_Hover on each
    // panel.
    std::function<void()> onHover;

  protected:
    bool event(QEvent* event) override
    {
        if ((event->type() == QEvent::Enter || event->type() == QEvent::HoverMove) && onHover)
            onHover();
        // The event still goes on to QFrame, so the panel keeps its normal handling.
        return QFrame::event(event);
    }
};

// The desk keeps CR LF line ends while the box holds LF. This turns box text back; for example,
// "a\nb" becomes "a\r\nb".
QString withCrLf(QString text)
{
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

// The background gets one panel for each kind list and one for the paper and control area, so
// these sit on framed panels.
xjw::xjw() : FormWindow(QStringLiteral("xjw"), 11850, 8385), desk_(random_, SystemClock::instance())
{
    setWindowTitle(QStringLiteral("试卷生成系统"));
    std::vector<QRect> panels;
    for (const ListPlace& place : kListPlaces)
        panels.push_back(twipsRect(kPanelLeft, place.top, kPanelWidth, kPanelHeight));
    panels.push_back(twipsRect(3360, 5320, 8400, 3020));
    setBackground(art::background({
        .size = size(),
        .theme = kTheme,
        .title = QStringLiteral("试卷生成系统"),
        .motto = QStringLiteral("选好题型和范围，双击就出一张试卷"),
        .panels = panels,
        .bannerHeight = 60,
        // The close button stands at the banner's right end.
        .endPictures = false,
    }));

    paperBox_ = new QPlainTextEdit(this);
    paperBox_->setObjectName(QStringLiteral("Text1"));
    // Ends above the answers button, so that the button covers no line of the paper.
    paperBox_->setGeometry(twipsRect(3420, 1020, 8100, 3840));
    paperBox_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    paperBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    paperBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    paperBox_->setStyleSheet(paperBoxStyle("#404040", "#FFFF80"));
    // Skipped while refresh writes the desk's text into the box. Otherwise each user edit goes to
    // the desk with CR LF ends, and shownPaper_ remembers it so that refresh does not write it
    // back.
    connect(paperBox_, &QPlainTextEdit::textChanged, this, [this] {
        if (updatingPaper_)
            return;
        shownPaper_ = paperBox_->toPlainText();
        desk_.setPaperText(withCrLf(shownPaper_).toStdString());
    });

    // The child's school term picks the range and puts its kinds at the top of each list.
    const auto start = Profiles::startFor("xjw");
    // termKinds_ is set only when the desk accepted the whole start. Both must happen before
    // buildLists, which puts the term's kinds on top, and before buildSettings, which marks the
    // desk's range.
    if (start && desk_.startFrom(*start))
        termKinds_ = start->thisTerm;
    buildLists();
    buildSettings();
    buildDisplayControls();
    buildButtons();

    statusLine_ = label("Label2", twipsRect(4460, 7725, 4695, 255), 12);
    statusLine_->setStyleSheet(QStringLiteral("color: #008000;"));

    clockTimer_ = new QTimer(this);
    clockTimer_->setObjectName(QStringLiteral("Timer1"));
    clockTimer_->setInterval(kClockInterval);
    connect(clockTimer_, &QTimer::timeout, this, [this] { desk_.clockTick(); });
    clockTimer_->start();
    patternTimer_ = new QTimer(this);
    patternTimer_->setObjectName(QStringLiteral("Timer2"));
    patternTimer_->setInterval(kPatternInterval);
    // Each tick advances the growing paper, stops this timer once the desk has shown the whole
    // paper, and redraws.
    connect(patternTimer_, &QTimer::timeout, this, [this] {
        desk_.timerTick();
        if (!desk_.timerRunning())
            patternTimer_->stop();
        refresh();
    });

    // The paper font is applied before the first refresh, so the paper first appears at the desk's
    // default size.
    applyPaperFont();
    refresh();
}

// Every label is a ClickLabel, so callers may static_cast the result to set onClick. Callers
// passing an empty name set the object name themselves.
QLabel* xjw::label(const char* name, QRect geometry, int pixelSize, const QString& text)
{
    auto* made = new ClickLabel(text, this);
    made->setObjectName(QString::fromLatin1(name));
    made->setGeometry(geometry);
    made->setFont(art::uiFont(pixelSize));
    made->setStyleSheet(QStringLiteral("color: %1;").arg(art::palette(kTheme).ink.name()));
    return made;
}

ui::PictureButton* xjw::button(const char* name, QRect geometry, const QString& caption, const QString& emoji,
                               const QString& tip)
{
    auto* made = ui::artButton(this, QString::fromLatin1(name), geometry,
                               {.caption = caption, .theme = kTheme, .emoji = emoji});
    if (!tip.isEmpty())
        made->setToolTip(tip);
    return made;
}

void xjw::buildLists()
{
    for (std::size_t i = 0; i < kListPlaces.size(); ++i) {
        const ListPlace& place = kListPlaces[i];
        auto* panel = new ListPanel(this);
        panel->setObjectName(QStringLiteral("Frame%1").arg(i + 1));
        panel->setGeometry(twipsRect(kPanelLeft, place.top, kPanelWidth, kPanelHeight));
        panel->setAttribute(Qt::WA_Hover);
        auto* caption = new QLabel(QString::fromUtf8(place.caption), panel);
        caption->setGeometry(twipsRect(105, 40, 2415, 300));
        caption->setFont(art::uiFont(14, true));
        caption->setStyleSheet(QStringLiteral("color: %1;").arg(art::palette(kTheme).ink.name()));

        auto* list = new QListWidget(panel);
        list->setObjectName(QString::fromLatin1(place.name));
        list->setGeometry(twipsRect(105, 360, 2415, 1830));
        list->setFont(art::uiFont(13));
        // A long entry wraps onto a second line instead of being cut at the list's edge.
        list->setWordWrap(true);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setStyleSheet(
            QStringLiteral("QListWidget { background: #004000; color: palette(window);"
                           " border: 1px solid #7fa7d6; border-radius: 4px; }"
                           "QListWidget::item:selected { background: #2f7d2f; color: white; }"));
        fillList(list, place.list);
        list->setToolTip(kNoSelectionHint);
        // lists_[i] follows the order of kListPlaces.
        lists_[i] = list;

        // A click puts the clicked item's text in the tooltip; hovering over the panel instead
        // reports the current item.
        connect(list, &QListWidget::itemClicked, this,
                [list](QListWidgetItem* item) { list->setToolTip(item->text() + kDoubleClickHint); });
        panel->onHover = [list] {
            const QListWidgetItem* item = list->currentItem();
            list->setToolTip(item ? QStringLiteral("当前已选中：") + item->text() + kDoubleClickHint
                                  : kNoSelectionHint);
        };
        const PaperList kind = place.list;
        // The list kind is captured by value, so the handler knows which list to generate from.
        connect(list, &QListWidget::itemDoubleClicked, this, [this, kind](QListWidgetItem* item) {
            // A heading of the term's kinds has no entry and generates nothing.
            if (const QVariant index = item->data(Qt::UserRole); index.isValid())
                generateFrom(kind, index.toInt());
        });
    }
}

// Each item carries its entry's index under Qt::UserRole. Headings carry none and have no flags,
// so they cannot be selected and the double-click handler skips them. When namedPapers finds term
// kinds, the list shows a this-term heading, those entries, an "others" heading, and then the
// rest.
void xjw::fillList(QListWidget* list, PaperList kind)
{
    const auto add = [list](const papers::PaperEntry& entry) {
        auto* item = new QListWidgetItem(
            QString::fromUtf8(entry.text.data(), static_cast<qsizetype>(entry.text.size())), list);
        item->setData(Qt::UserRole, entry.index);
    };
    const auto heading = [list](const QString& text) {
        auto* item = new QListWidgetItem(text, list);
        item->setFlags(Qt::NoItemFlags);
        item->setForeground(QColor(255, 220, 90));
    };
    const std::vector<papers::PaperEntry> ofTerm = papers::namedPapers(kind, termKinds_);
    if (!ofTerm.empty()) {
        heading(QStringLiteral("—— 本学期 ——"));
        for (const papers::PaperEntry& entry : ofTerm)
            add(entry);
        heading(QStringLiteral("—— 其他 ——"));
    }
    // Entries whose text is one of the term's kinds are skipped here, so no kind appears twice.
    for (const papers::PaperEntry& entry : papers::paperList(kind))
        if (std::find(termKinds_.begin(), termKinds_.end(), entry.text) == termKinds_.end())
            add(entry);
}

void xjw::buildSettings()
{
    label("Label20", twipsRect(3480, 6270, 2100, 280), 13, QStringLiteral("当前试卷取值范围选取"));
    // Range labels sit 640 apart, one per kRanges value; for example, the third starts at 3480 + 2
    // × 640 = 4760.
    for (std::size_t i = 0; i < papers::kRanges.size(); ++i) {
        auto* range = static_cast<ClickLabel*>(
            label("", twipsRect(3480 + static_cast<int>(i) * 640, kRangeTop, 600, 300), 13,
                  QString::number(papers::kRanges[i])));
        range->setObjectName(QStringLiteral("Range%1").arg(papers::kRanges[i]));
        range->setAlignment(Qt::AlignCenter);
        range->setCursor(Qt::PointingHandCursor);
        // The lambda keeps the position i, and chooseRange looks up kRanges[i] from it.
        range->onClick = [this, i] { chooseRange(i); };
        rangeLabels_[i] = range;
    }
    // The window opens on 100, or on the range of the child's term.
    showRangeBorder(static_cast<std::size_t>(
        std::find(papers::kRanges.begin(), papers::kRanges.end(), desk_.settings().range) -
        papers::kRanges.begin()));

    const QString withTip = QStringLiteral("点击这里您所生成的试卷和试题将带有答案");
    const QString withoutTip = QStringLiteral("点击这里您所生成的试卷和试题将不带答案");
    // The markers start with empty geometry, and marker places them below.
    answerMarker_ = label("Shape1", {}, 14, QStringLiteral("▶"));
    underlineMarker_ = label("Shape2", {}, 14, QStringLiteral("▶"));
    // Puts a marker kMarkerOffset to the left of an area's left edge, at that area's top.
    const auto marker = [](QLabel* shape, int areaLeft, int top) {
        shape->setGeometry(twipsRect(areaLeft - kMarkerOffset, top, 200, 280));
    };
    struct Area {
        const char* name;
        int left;
        int top;
        const char* caption;
        bool answers; // an answer-mode area, or an underline area
        bool on;
    };
    const std::array<Area, 4> areas = {{
        {"AnswersOn", kAnswerAreaLeft, kModeTop, "试卷带答案", true, true},
        {"AnswersOff", kAnswerAreaLeft, kModeLowerTop, "试卷不带答案", true, false},
        {"UnderlineOn", kUnderlineAreaLeft, kModeTop, "题后带底线", false, true},
        {"UnderlineOff", kUnderlineAreaLeft, kModeLowerTop, "题后不带底线", false, false},
    }};
    for (const Area& area : areas) {
        auto* made = static_cast<ClickLabel*>(
            label(area.name, twipsRect(area.left, area.top, 1500, 280), 13, QString::fromUtf8(area.caption)));
        made->setToolTip(area.on ? withTip : withoutTip);
        made->setCursor(Qt::PointingHandCursor);
        // A click sets the desk's answer or underline mode, moves the matching marker to this
        // area, and redraws.
        made->onClick = [this, area, marker] {
            if (area.answers) {
                desk_.setWithAnswers(area.on);
                marker(answerMarker_, area.left, area.top);
            } else {
                desk_.setUnderline(area.on);
                marker(underlineMarker_, area.left, area.top);
            }
            refresh();
        };
    }
    // Starting positions: the answer marker on "without answers", the underline marker on "with
    // underline".
    marker(answerMarker_, kAnswerAreaLeft, kModeLowerTop);
    marker(underlineMarker_, kUnderlineAreaLeft, kModeTop);
}

void xjw::buildDisplayControls()
{
    // One width per font caption, wider for the longer captions. Each label starts 60 after the
    // previous one ends; for example, the second starts at 3480 + 560 + 60 = 4100.
    constexpr std::array<int, 7> kFontLabelWidths = {560, 560, 560, 560, 760, 840, 840};
    int fontLeft = 3480;
    for (std::size_t i = 0; i < papers::kPaperFonts.size(); ++i) {
        const std::string_view caption = papers::kPaperFonts[i].caption;
        const int width = kFontLabelWidths[i];
        auto* font = static_cast<ClickLabel*>(
            label("", twipsRect(fontLeft, 6980, width, 300), 13,
                  QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()))));
        font->setObjectName(QStringLiteral("Font%1").arg(i + 1));
        font->setAlignment(Qt::AlignCenter);
        font->setCursor(Qt::PointingHandCursor);
        // Each caption is drawn in its own font at point size 10, so the label previews it.
        font->setFont(papers::paperDisplayFont(papers::kPaperFonts[i].name, 10));
        // The index is captured; chooseFont stores it and reapplies the paper font.
        font->onClick = [this, i] { chooseFont(i); };
        fontLeft += width + 60;
    }
    // Each size button changes the desk's size within its bounds and then reapplies the font to
    // the paper box.
    connect(button("LargerFont", twipsRect(8650, 6950, 540, 340), QStringLiteral("A+"), {},
                   QStringLiteral("字号加大")),
            &ui::PictureButton::clicked, this, [this] {
                desk_.growFont();
                applyPaperFont();
            });
    connect(button("SmallerFont", twipsRect(9230, 6950, 540, 340), QStringLiteral("A-"), {},
                   QStringLiteral("字号减小")),
            &ui::PictureButton::clicked, this, [this] {
                desk_.shrinkFont();
                applyPaperFont();
            });
    connect(button("ResetFont", twipsRect(9810, 6950, 900, 340), QStringLiteral("9号字"), {},
                   QStringLiteral("恢复9号字")),
            &ui::PictureButton::clicked, this, [this] {
                desk_.resetFont();
                applyPaperFont();
            });

    for (std::size_t i = 0; i < kSwatches.size(); ++i) {
        const Swatch swatch = kSwatches[i];
        auto* made = static_cast<ClickLabel*>(label(
            "", twipsRect(3480 + static_cast<int>(i) * 420, 7370, 380, 280), 13, QString::number(i + 1)));
        made->setObjectName(QStringLiteral("Color%1").arg(i + 1));
        made->setAlignment(Qt::AlignCenter);
        made->setCursor(Qt::PointingHandCursor);
        made->setStyleSheet(
            QStringLiteral("background: %1; color: %2; border: 1px solid #7fa7d6; border-radius: 4px;")
                .arg(QLatin1String(swatch.background), QLatin1String(swatch.text)));
        // A swatch changes only the paper box's colours; the desk keeps no colour.
        made->onClick = [this, swatch] {
            paperBox_->setStyleSheet(paperBoxStyle(swatch.background, swatch.text));
        };
    }
}

void xjw::buildButtons()
{
    // The signs serve as button captions, in the same order as operationNames.
    const std::array<std::pair<papers::ManualOperation, const char*>, 4> operations = {{
        {papers::ManualOperation::Plus, "+"},
        {papers::ManualOperation::Minus, "-"},
        {papers::ManualOperation::Times, "×"},
        {papers::ManualOperation::Divide, "÷"},
    }};
    const std::array<const char*, 4> operationNames = {"PlusButton", "MinusButton", "TimesButton",
                                                       "DivideButton"};
    for (std::size_t i = 0; i < operations.size(); ++i) {
        const papers::ManualOperation operation = operations[i].first;
        const char* sign = operations[i].second;
        connect(button(operationNames[i], twipsRect(3480 + static_cast<int>(i) * 540, 5340, 510, 420),
                       QString::fromUtf8(sign), {}, QStringLiteral("出一道题")),
                &ui::PictureButton::clicked, this, [this, operation] {
                    desk_.buildManual(operation);
                    refresh();
                });
    }
    manualBox_ = new QLineEdit(this);
    manualBox_->setObjectName(QStringLiteral("Text2"));
    manualBox_->setGeometry(twipsRect(3480, 5835, 4000, 270));
    manualBox_->setFont(art::uiFont(11));
    manualBox_->setStyleSheet(
        QStringLiteral("QLineEdit { background: #808080; color: #FFFF00; border: none; }"));
    // textEdited fires only on user edits, not on the setText in refresh, so the desk hears typing
    // but never its own text coming back.
    connect(manualBox_, &QLineEdit::textEdited, this,
            [this](const QString& text) { desk_.setManualText(text.toStdString()); });
    auto* addManual = button("OkButton", twipsRect(7540, 5800, 500, 340), QStringLiteral("OK"), {},
                             QStringLiteral("加入试卷"));
    addManual->describe(QStringLiteral("加入试卷")); // what the Latin caption means, for a screen reader
    // After a successful add, focus goes to the paper box with the cursor at the end, where the
    // problem was appended.
    connect(addManual, &ui::PictureButton::clicked, this, [this] {
        const bool added = desk_.addManual();
        refresh();
        if (added)
            showPaperEnd();
    });

    label("FileCaption", twipsRect(5640, 6270, 900, 280), 13, QStringLiteral("文件名："));
    fileNameBox_ = new QLineEdit(this);
    fileNameBox_->setObjectName(QStringLiteral("Text4"));
    fileNameBox_->setGeometry(twipsRect(6560, 6270, 1540, 270));
    fileNameBox_->setStyleSheet(
        QStringLiteral("QLineEdit { background: #808080; color: white; border: none; }"));
    // This button saves under the typed name; the next one saves under the clock text.
    connect(button("SaveNamed", twipsRect(8130, 5770, 1500, 420), QStringLiteral("按文件名存盘"),
                   QStringLiteral("💾")),
            &ui::PictureButton::clicked, this, [this] { save(true); });
    connect(button("SaveStamped", twipsRect(9690, 5770, 1860, 420), QStringLiteral("按时间存盘"),
                   QStringLiteral("🕘")),
            &ui::PictureButton::clicked, this, [this] { save(false); });

    connect(button("ClearButton", twipsRect(8130, 5340, 1100, 420), QStringLiteral("清空"),
                   QStringLiteral("🧹")),
            &ui::PictureButton::clicked, this, [this] {
                desk_.clear();
                refresh();
            });
    connect(button("NewLineButton", twipsRect(9290, 5340, 1100, 420), QStringLiteral("换行"),
                   QStringLiteral("↵")),
            &ui::PictureButton::clicked, this, [this] {
                // After the new line, the cursor is moved to the end of the paper so the user can
                // continue there.
                desk_.newLine();
                refresh();
                showPaperEnd();
            });
    connect(button("PrintButton", twipsRect(10450, 5340, 1100, 420), QStringLiteral("打印"),
                   QStringLiteral("🖨")),
            &ui::PictureButton::clicked, this, [this] { ui::Navigator::instance().open("ESEMPIO", this); });

    // Shown or hidden by every refresh, following the desk's answersButtonVisible.
    answersButton_ = button("Picture41", twipsRect(10390, 4880, 840, 375), QStringLiteral("答案"), {},
                            QStringLiteral("查看试卷答案"));
    connect(answersButton_, &ui::PictureButton::clicked, this, &xjw::showAnswers);

    connect(button("ChoicePaper", twipsRect(7700, 180, 1700, 480), QStringLiteral("选择题试卷"),
                   QStringLiteral("☑")),
            &ui::PictureButton::clicked, this, [this] {
                ui::PlaySoundEffect(ui::Sound::Click);
                ui::Navigator::instance().open("xrzeFRMwzxy", this);
            });
    connect(
        button("HelpButton", twipsRect(9480, 180, 1000, 480), QStringLiteral("帮助"), QStringLiteral("❓")),
        &ui::PictureButton::clicked, this, [this] {
            ui::PlaySoundEffect(ui::Sound::Click);
            ui::Navigator::instance().open("Form4", this);
        });
    auto* leave = button("CloseButton", twipsRect(10560, 180, 1080, 480), QStringLiteral("关闭"),
                         QStringLiteral("🚪"), QStringLiteral("关闭试卷生成系统"));
    connect(leave, &ui::PictureButton::clicked, this, [this] {
        ui::PlaySoundEffect(ui::Sound::Click);
        ui::Navigator::instance().showMainMenu(this);
    });
    setLeaveButton(leave);

    // Read-only; refresh copies the desk's cell text into it.
    cellBox_ = new QLineEdit(this);
    cellBox_->setObjectName(QStringLiteral("Text3"));
    cellBox_->setGeometry(twipsRect(7080, 8010, 1500, 345));
    cellBox_->setReadOnly(true);
}

QString xjw::paperText() const
{
    return utf8(desk_.paperText());
}

QString xjw::paperFontName() const
{
    // font_ indexes kPaperFonts and is set by chooseFont from a label position below
    // kPaperFonts.size().
    return QString::fromUtf8(papers::kPaperFonts[font_].name.data());
}

int xjw::paperFontSize() const
{
    return desk_.fontSize();
}

// The lists stay disabled while the desk generates and its messages are shown, so they take no
// second double-click meanwhile. The pattern timer starts only after the messages, and only for a
// paper that grows.
void xjw::generateFrom(PaperList list, int index)
{
    for (QListWidget* shown : lists_)
        shown->setEnabled(false);
    const std::vector<std::string> messages = desk_.generate(list, index);
    for (const std::string& message : messages)
        ui::Messages::info(this, utf8(message));
    if (desk_.timerRunning())
        patternTimer_->start();
    refresh();
    for (QListWidget* shown : lists_)
        shown->setEnabled(true);
}

// Order: the border first, then the desk's range, then refresh shows the status the desk has just
// set.
void xjw::chooseRange(std::size_t which)
{
    showRangeBorder(which);
    desk_.chooseRange(papers::kRanges[which]);
    refresh();
}

// Gives the chosen label an orange border and every other label a transparent border of the same
// width, so no label shifts. An index past the end, as when the range is not in kRanges, marks
// none.
void xjw::showRangeBorder(std::size_t which)
{
    for (std::size_t i = 0; i < rangeLabels_.size(); ++i)
        rangeLabels_[i]->setStyleSheet(
            QStringLiteral("color: %1; border: 2px solid %2; border-radius: 4px;")
                .arg(art::palette(kTheme).ink.name(),
                     i == which ? QStringLiteral("#d9480f") : QStringLiteral("transparent")));
}

void xjw::chooseFont(std::size_t which)
{
    font_ = which;
    applyPaperFont();
}

// Combines the chosen font's name with the desk's current size.
void xjw::applyPaperFont()
{
    paperBox_->setFont(papers::paperDisplayFont(papers::kPaperFonts[font_].name, desk_.fontSize()));
}

// If the window that Navigator opens is a daojforM, it receives the desk's answers with their CR
// LF ends turned into LF.
void xjw::showAnswers()
{
    auto* window = dynamic_cast<daojforM*>(ui::Navigator::instance().open("daojforM", this));
    if (window)
        window->setAnswerText(utf8(desk_.answerText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// A message box appears only when the desk refuses the save or the write fails. refresh then shows
// any new status.
void xjw::save(bool underTypedName)
{
    const auto message =
        desk_.save(underTypedName ? std::optional(fileNameBox_->text().toStdString()) : std::nullopt);
    if (message)
        ui::Messages::info(this, utf8(*message));
    refresh();
}

void xjw::showPaperEnd()
{
    paperBox_->setFocus();
    paperBox_->moveCursor(QTextCursor::End);
}

void xjw::refresh()
{
    if (!paperBox_ || !statusLine_)
        return; // still being built
    QString paper = utf8(desk_.paperText());
    paper.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The box is rewritten only when the desk's text differs from what the box last showed, so
    // other refreshes leave the user's cursor alone. updatingPaper_ keeps the textChanged handler
    // from sending the text straight back.
    if (paper != shownPaper_) {
        updatingPaper_ = true;
        paperBox_->setPlainText(paper);
        updatingPaper_ = false;
        shownPaper_ = paper;
    }
    statusLine_->setText(utf8(desk_.status()));
    // Compared first, so a refresh does not replace the line the user is typing in with equal
    // text.
    if (manualBox_->text() != utf8(desk_.manualText()))
        manualBox_->setText(utf8(desk_.manualText()));
    cellBox_->setText(utf8(desk_.cellText()));
    answersButton_->setVisible(desk_.answersButtonVisible());
    // Taken once per answer reset: an answer window found open is emptied and hidden, so it does
    // not keep showing answers that no longer apply.
    if (desk_.takeAnswerWindowHide()) {
        if (auto* window = dynamic_cast<daojforM*>(ui::Navigator::instance().find("daojforM"))) {
            window->setAnswerText({});
            window->hide();
        }
    }
}

} // namespace kalvora
