/*
 * A form window that shows one operation's board at a time, with four tabs, the board picture, the
 * count of each kind and the history of the chosen cell. Every change goes through refresh, which
 * redraws all of these from record_, operation_ and chosen_. reload reads the record from storage
 * first; it runs at construction and on every show. Presses on the board are caught by an event
 * filter, turned into a fact by factUnder using the label's width, and passed to choose. printMap
 * and the snapshot methods reuse these paths to send the map to print and to set up a sample
 * record.
 */
#include "fact_map_window.h"

#include "papers/print/page_painter.h"

#include "facts/fact_art.h"
#include "facts/fact_store.h"
#include "papers/print/class_layout.h"
#include "papers/print/pdf_export.h"
#include "papers/print/print_engine.h"

#include "core/profiles.h"
#include "ui/art_button.h"
#include "ui/controls.h"
#include "ui/mark_labels.h"
#include "ui/sound.h"
#include "ui/twips.h"

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace kalvora {

using ui::px;
using ui::twipsRect;

namespace {

constexpr art::Theme kTheme = art::Theme::Lilac;
// Square side of the board label in twips. Its pixel width serves both the painted picture and the
// hit test, so the two always agree.
constexpr int kBoardSide = 6480; // twips

struct Tab {
    const char* name;
    facts::Operation operation;
    const char* caption;
    const char* emoji;
    art::Theme theme;
};
// The array order sets each tab's position and its slot in tabs_.
constexpr std::array<Tab, 4> kTabs = {{
    {"addButton", facts::Operation::Add, "加法", "➕", art::Theme::Sky},
    {"subtractButton", facts::Operation::Subtract, "减法", "➖", art::Theme::Mint},
    {"multiplyButton", facts::Operation::Multiply, "乘法", "✖️", art::Theme::Peach},
    {"divideButton", facts::Operation::Divide, "除法", "➗", art::Theme::Sunny},
}};

// Says which operand the row headings, the column headings and the cells stand for on each board.
QString captionOf(facts::Operation operation)
{
    switch (operation) {
    case facts::Operation::Add:
        return QStringLiteral("左边是第一个加数，上边是第二个加数，格子里是和");
    case facts::Operation::Subtract:
        return QStringLiteral("左边是减数，上边是差，格子里是被减数");
    case facts::Operation::Multiply:
        return QStringLiteral("左边是第一个因数，上边是第二个因数");
    case facts::Operation::Divide:
        return QStringLiteral("左边是除数，上边是商");
    }
    return {};
}

} // namespace

kstuFRM::kstuFRM() : FormWindow(QStringLiteral("kstuFRM"), 12000, 9000)
{
    setWindowTitle(QStringLiteral("知识地图"));
    setBackground(art::background({
        .size = size(),
        .theme = kTheme,
        .title = QStringLiteral("知识地图"),
        .motto = QStringLiteral("绿色的题已经熟练，红色的题还要多练"),
        .panels = {twipsRect(360, 1620, 6720, 7200), twipsRect(7260, 1020, 4380, 7800)},
        .decorations = QStringLiteral("🗺️ 🌟"),
        .bannerHeight = 60,
    }));

    // Tabs are placed 1650 twips apart from the left of the board panel.
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        const Tab& tab = kTabs[i];
        tabs_[i] = ui::artButton(this, QString::fromLatin1(tab.name),
                                 twipsRect(480 + static_cast<int>(i) * 1650, 1050, 1530, 480),
                                 {.caption = QString::fromUtf8(tab.caption),
                                  .theme = tab.theme,
                                  .emoji = QString::fromUtf8(tab.emoji)});
        const facts::Operation operation = tab.operation;
        // operation is captured by value, so each button keeps its own operation.
        connect(tabs_[i], &ui::PictureButton::clicked, this, [this, operation] {
            ui::PlaySoundEffect(ui::Sound::Click);
            showOperation(operation);
        });
    }
    boardCaption_ = label("boardCaption", twipsRect(480, 1700, 6480, 330), 13);
    board_ = label("board", twipsRect(480, 2100, kBoardSide, kBoardSide), 10);
    board_->setCursor(Qt::PointingHandCursor);
    // Presses reach eventFilter and do not go to the label's own handling.
    board_->installEventFilter(this);

    boardName_ = label("boardName", twipsRect(7440, 1140, 4000, 420), 20, true);
    // Swatches and count labels follow kKnowledgeKinds, the same order knowledgeCounts uses in
    // refresh.
    for (std::size_t k = 0; k < counts_.size(); ++k) {
        const int top = 1740 + static_cast<int>(k) * 450;
        label("swatch", twipsRect(7440, top, 330, 330), 10)
            ->setPixmap(art::knowledgeSwatch(facts::kKnowledgeKinds[k], px(330)));
        counts_[k] = label(QStringLiteral("count%1").arg(k + 1).toLatin1().constData(),
                           twipsRect(7900, top - 15, 3600, 360), 16, true);
    }
    label("historyCaption", twipsRect(7440, 3660, 4000, 360), 15, true)
        ->setText(QStringLiteral("这道题的记录"));
    // The recent attempts (the fifth line) may take two lines; the others one each.
    int top = 4050;
    // History labels are stacked with a 20-twip gap: 330 twips each, except the attempts line at
    // 640.
    for (std::size_t i = 0; i < history_.size(); ++i) {
        const int height = i == kAttemptsLine ? 640 : 330;
        history_[i] = label(QStringLiteral("history%1").arg(i + 1).toLatin1().constData(),
                            twipsRect(7440, top, 4100, height), i == 0 ? 16 : 14, i == 0);
        history_[i]->setWordWrap(true);
        history_[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        top += height + 20;
    }
    label("printHint", twipsRect(7440, 6600, 4000, 700), 13)
        ->setText(QStringLiteral("打印出来贴在墙上，\n每练熟一道就看看它变成绿色"));
    auto* print = ui::artButton(this, QStringLiteral("printButton"), twipsRect(7500, 7440, 1900, 540),
                                {.caption = QStringLiteral("打印地图"),
                                 .theme = art::Theme::Sky,
                                 .emoji = QStringLiteral("🖨️")});
    print->setToolTip(QStringLiteral("彩色地图印在纸上，写上名字和日期，在打印预览里查看和打印"));
    connect(print, &ui::PictureButton::clicked, this, [this] {
        ui::PlaySoundEffect(ui::Sound::Click);
        printMap();
    });
    auto* leave = ui::artButton(
        this, QStringLiteral("closeButton"), twipsRect(9540, 7440, 1900, 540),
        {.caption = QStringLiteral("关闭"), .theme = art::Theme::Peach, .emoji = QStringLiteral("🚪")});
    connect(leave, &ui::PictureButton::clicked, this, &QWidget::close);
    setLeaveButton(leave);

    // Called last, because refresh writes to every label and button created above.
    reload();
}

QLabel* kstuFRM::label(const char* name, QRect twips, int pixelSize, bool bold)
{
    return ui::themedLabel(this, name, twips, pixelSize, bold, kTheme);
}

void kstuFRM::printMap()
{
    // The coloured boards as the report draws them, with the counts of all four boards above.
    constexpr double kMapHeightCm = 10.0;
    // The board is painted into a PNG in the engine's picture folder, 10 cm high, with the count
    // lines of all four boards from mapCountLines.
    print::PrintEngine& engine = print::PrintEngine::instance();
    engine.tempInit();
    const print::ReportBlock map = print::paintedBlock(
        engine.pictureFolder() + QStringLiteral("/fact-map.png"), kMapHeightCm, facts::mapCountLines(record_),
        [&](QPainter& p, const QRectF& r) { art::paintFactMap(p, r, record_); });
    // The title carries the child's name only when a profile is current.
    const std::optional<Profile> child = Profiles::current();
    const std::string title =
        child ? child->name + "的" + std::string(facts::kMapTitle) : std::string(facts::kMapTitle);
    print::writeLayoutPages(
        engine,
        print::reportPages(title, facts::dayText(facts::dayOf(SystemClock::instance().now())), {map}));
}

void kstuFRM::reload()
{
    record_ = facts::loadRecord();
    refresh();
}

void kstuFRM::showEvent(QShowEvent* event)
{
    // Reloads on every show so that practice done since the last show appears.
    reload();
    // Opens on the board the child has practised most.
    if (!chosen_)
        showOperation(facts::mostPractised(record_));
    FormWindow::showEvent(event);
}

void kstuFRM::showOperation(facts::Operation operation)
{
    // Switching boards always drops the selection.
    operation_ = operation;
    chosen_.reset();
    refresh();
}

void kstuFRM::choose(const facts::Fact& fact)
{
    // Takes the fact's own operation, so choosing a fact can move the window to another board.
    operation_ = fact.operation;
    chosen_ = fact;
    refresh();
}

bool kstuFRM::eventFilter(QObject* watched, QEvent* event)
{
    // Every press on the board is consumed, even one on a heading or an empty cell. The position
    // is already relative to board_, the coordinate system factUnder expects.
    if (watched == board_ && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (const auto fact = art::factUnder(operation_, board_->width(), press->position().toPoint()))
            choose(*fact);
        return true;
    }
    return FormWindow::eventFilter(watched, event);
}

void kstuFRM::refresh()
{
    boardCaption_->setText(captionOf(operation_));
    board_->setPixmap(
        art::factBoard(operation_, facts::mapCells(record_, operation_), board_->width(), chosen_));
    boardName_->setText(QString::fromStdString(facts::boardName(operation_)));
    const std::array<int, 4> counts = facts::knowledgeCounts(record_, operation_);
    for (std::size_t k = 0; k < counts_.size(); ++k)
        counts_[k]->setText(QStringLiteral("%1 %2 道")
                                .arg(QString::fromStdString(facts::knowledgeName(facts::kKnowledgeKinds[k])))
                                .arg(counts[k]));
    // With nothing chosen there is one hint line; the labels past the end of lines are cleared
    // with an empty string.
    const std::vector<std::string> lines = chosen_
                                               ? facts::historyLines(record_, *chosen_)
                                               : std::vector<std::string>{"点一个格子，看看这道题练得怎么样"};
    for (std::size_t i = 0; i < history_.size(); ++i)
        ui::showMarked(history_[i], i < lines.size() ? QString::fromStdString(lines[i]) : QString());
    // The current board's tab is repainted in Berry, and the others in their own themes.
    for (std::size_t i = 0; i < kTabs.size(); ++i)
        ui::paintArtButton(tabs_[i],
                           {.caption = QString::fromUtf8(kTabs[i].caption),
                            .theme = kTabs[i].operation == operation_ ? art::Theme::Berry : kTabs[i].theme,
                            .emoji = QString::fromUtf8(kTabs[i].emoji)});
}

// Writes a made-up record through saveRecord and reads it back, so the snapshot goes through the
// same loading path as real use.
void kstuFRM::prepareForSnapshot()
{
    // The snapshot's own data folder: a record of some weeks of practice.
    facts::FactRecord record;
    const facts::Day today = facts::dayOf(SystemClock::instance().now());
    int i = 0;
    for (const facts::Fact& fact : facts::allFacts()) {
        ++i;
        // Every seventh fact, and products with a+b above 13, are skipped so that some cells stay
        // Never.
        if (i % 7 == 0 || (fact.operation == facts::Operation::Multiply && fact.a + fact.b > 13))
            continue;
        const bool hard = (fact.a * 7 + fact.b * 3) % 11 == 0 || (fact.a >= 7 && fact.b >= 6);
        const bool slow = i % 5 == 0;
        // Each kept fact is noted at nine days and two days before today; hard ones are also noted
        // wrong one day before. For example, 7×6 is hard because a>=7 and b>=6, and 7+6 = 13 is
        // not skipped by the product rule.
        record.note(fact, !hard, hard ? 52 : 18, today - 9);
        record.note(fact, !hard || i % 2 == 0, slow ? 47 : 26, today - 2);
        if (hard)
            record.note(fact, false, 61, today - 1);
    }
    facts::saveRecord(record);
    reload();
    showSnapshotFace(0);
}

void kstuFRM::showSnapshotFace(int face)
{
    // Face 0 selects 7×6 on the multiplication board; every other face selects 9+8 on the addition
    // board.
    if (face == 0)
        choose({facts::Operation::Multiply, 7, 6});
    else
        choose({facts::Operation::Add, 9, 8});
}

} // namespace kalvora
