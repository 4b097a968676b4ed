/*
 * Lays out the fill-in training window around one FillInTraining: ten sentence rows, four family
 * buttons, score digit pictures, a running total, hand-in, demonstration, clear, save and
 * read-aloud buttons, and thirteen range hot spots under a pointing arrow. Every button handler
 * calls into the training and then refresh(), which redraws every row, score and picture from the
 * training's state. Choosing a family starts a 60 ms timer, whose ticks call
 * FillInTraining::buildTick() until it reports the paper complete. The destructor, the desktop
 * leave and the leave button each tell the training to leave, which closes the paper's run.
 */
#include "fill_in_training_window.h"

#include "practice/sheet_controls.h"
#include "records/score_log.h"

#include "core/profiles.h"
#include "ui/answer_box.h"
#include "ui/art_button.h"
#include "ui/controls.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/sound.h"
#include "ui/speech.h"
#include "ui/twips.h"
#include "ui/utf8_text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <array>
#include <memory>

namespace kalvora {

using practice::FillInFamily;
using practice::FillInMood;
using practice::shown;
using ui::px;
using ui::twipsRect;

namespace {

constexpr art::Theme kTheme = art::Theme::Mint;
// Row i stands at 1140 + 510 × i twips, so the tenth row spans 5730 to 6180, inside the left panel
// that ends at 6300.
constexpr int kRowTop = 1140; // twips
constexpr int kRowStep = 510;
constexpr int kRowHeight = 450;
constexpr int kMarkLeft = 230; // the tick or cross before a marked row
constexpr int kMarkSide = 270;
constexpr int kNumberLeft = 510;
constexpr int kNumberWidth = 540;
constexpr int kSentenceLeft = 1050; // the sentence runs from here
constexpr int kRowsRight = 7350;    // and the row ends here, inside its panel
constexpr int kBoxWidth = 930;
constexpr int kTextPixels = 16;
constexpr int kNumberPixels = 17;
// The range hot spots stand seven in the first row and six in the second, each 1170 twips to the
// right of the one before.
constexpr int kRangeLeft = 1770;
constexpr int kRangeStep = 1170;
constexpr int kRangeTop = 6450;
constexpr int kRangeRowStep = 480;

QRect rangeSpotRect(int spot)
{
    // Spots 0 to 6 fill the first row, and later spots restart at column 0 one row lower. Spot 8
    // is column 1, at left 1770 + 1170 = 2940 and top 6450 + 480 = 6930.
    const bool firstRow = spot < practice::kFillInRangesFirstRow;
    const int column = firstRow ? spot : spot - practice::kFillInRangesFirstRow;
    return twipsRect(kRangeLeft + column * kRangeStep, kRangeTop + (firstRow ? 0 : kRangeRowStep), 870, 390);
}

// The state picture and the illustration for each moment of a paper.
struct MoodPictures {
    const char* state;
    const char* illustration;
};
MoodPictures moodPictures(FillInMood mood)
{
    switch (mood) {
    case FillInMood::Building:
        return {"⏳", "🤔"};
    case FillInMood::Perfect:
        return {"🏆", "🥳"};
    case FillInMood::Marked:
        return {"📋", "💪"};
    case FillInMood::Demonstrated:
        return {"💡", "🤓"};
    case FillInMood::Ready:
        break;
    }
    // Ready, and any value outside the enum, get this default pair.
    return {"✏️", "🐼"};
}

} // namespace

tkFORM::tkFORM(const Clock& clock)
    : FormWindow(QStringLiteral("tkFORM"), 10800, 7485),
      training_(std::make_unique<practice::FillInTraining>(random_, clock))
{
    setWindowTitle(ui::fromUtf8(practice::FillInTraining::kTitle));
    setBackground(art::background({
        .size = size(),
        .theme = kTheme,
        .title = ui::fromUtf8(practice::FillInTraining::kTitle),
        .motto = QStringLiteral("读懂每句话，找出这个数"),
        .panels = {twipsRect(180, 1020, 7200, 5280), twipsRect(7500, 1020, 3120, 5280),
                   twipsRect(180, 6360, 10440, 1020)},
        .decorations = QStringLiteral("📝 🔍"),
        .bannerHeight = 52,
    }));

    // Rows are built before the side column because its focus watcher keeps the answer boxes'
    // addresses. refresh() needs the rows, side labels, range spots and arrow all built.
    buildRows();
    buildSide();
    buildRanges();

    buildTimer_ = new QTimer(this);
    buildTimer_->setObjectName(QStringLiteral("Timer1"));
    // At 60 ms a tick, a ten-sentence paper appears in about 0.6 s, one sentence at a time.
    buildTimer_->setInterval(60);
    connect(buildTimer_, &QTimer::timeout, this, &tkFORM::buildTick);
    // The child's school term picks where the choices start; any other can still be chosen.
    if (const auto start = Profiles::startFor("tkFORM"))
        training_->startFrom(*start);
    // The training's constructor already built the opening paper, so the first refresh shows a
    // full paper with hand-in available.
    refresh();
}

tkFORM::~tkFORM()
{
    // However the window went, the paper's run goes into the practice record.
    training_->leave();
}

void tkFORM::leaveFromDesktop()
{
    training_->leave();
    FormWindow::leaveFromDesktop();
}

void tkFORM::buildRows()
{
    // Mark, number, verb, a, "后等于", b, "，", "这个数是：", answer box, "。" and, after a wrong
    // answer, the right number across each row; layOutRow() sets the sentence's widths.
    for (int i = 0; i < practice::kSentences; ++i) {
        const int top = kRowTop + i * kRowStep;
        const QString n = QString::number(i + 1);
        auto at = [top](int left, int width) { return twipsRect(left, top, width, kRowHeight); };
        // Sentence parts start at kSentenceLeft with zero width, and layOutRows() gives them their
        // widths. Each label's object name ends in its row number.
        auto text = [this, &n, &at](const char* name, int pixelSize, bool bold) {
            return practice::sheetLabel(this, QString::fromLatin1(name) + n, at(kSentenceLeft, 0), pixelSize,
                                        kTheme, bold);
        };
        Row& row = rows_[static_cast<std::size_t>(i)];
        const QRect markPlace = at(kMarkLeft, kMarkSide);
        // The mark is a kMarkSide square centred on the row's middle height.
        row.verdict = practice::verdictLabels(
            this, QStringLiteral("row") + n,
            QRect(markPlace.left(), markPlace.center().y() - px(kMarkSide) / 2, px(kMarkSide), px(kMarkSide)),
            at(kSentenceLeft, 0), 13);
        row.number = practice::sheetLabel(this, QStringLiteral("number") + n, at(kNumberLeft, kNumberWidth),
                                          17, kTheme, true);
        row.number->setText(n + QStringLiteral("、"));
        row.verb = text("verb", kTextPixels, false);
        row.first = text("first", kNumberPixels, true);
        row.gives = text("gives", kTextPixels, false);
        row.gives->setText(QStringLiteral("后等于"));
        row.second = text("second", kNumberPixels, true);
        row.comma = text("comma", kTextPixels, false);
        row.comma->setText(QStringLiteral("，"));
        row.question = text("question", kTextPixels, false);
        row.question->setText(QStringLiteral("这个数是："));
        for (QLabel* number : {row.first, row.second}) {
            number->setAlignment(Qt::AlignCenter);
            number->setStyleSheet(
                QStringLiteral("color: %1;").arg(art::palette(kTheme).accent.darker(150).name()));
        }
        row.answer = practice::sheetAnswerBox(this, QStringLiteral("Text") + n, at(kSentenceLeft, kBoxWidth),
                                              17, kTheme);
        row.stop = text("stop", kTextPixels, false);
        row.stop->setText(QStringLiteral("。"));
        // textEdited fires only for the child's own edits, so text that code puts in the box does
        // not reach setAnswer().
        connect(row.answer, &QLineEdit::textEdited, this,
                [this, i](const QString& typed) { training_->setAnswer(i, typed.toStdString()); });
        // Enter moves the focus to the next row's box, and from the tenth row back to the first.
        connect(row.answer, &ui::AnswerBox::entered, this, [this, i] {
            rows_[static_cast<std::size_t>((i + 1) % practice::kSentences)].answer->setFocus();
        });
    }
}

void tkFORM::layOutRows()
{
    // Each part of a sentence is as wide as its text, and the answer boxes stand in one column
    // just after the longest sentence, so that every row leaves room at its end for the right
    // number of a wrong answer.
    auto follow = [](int& x, QWidget* part, int width) {
        part->setGeometry(x, part->y(), width, part->height());
        x += width;
    };
    auto textWidth = [](QLabel* label) {
        return QFontMetrics(label->font()).horizontalAdvance(label->text());
    };
    // column ends at the rightmost comma end of any row. With rows ending at 280, 310 and 295 px
    // it is 310, and every question label starts there.
    int column = 0;
    for (Row& row : rows_) {
        int x = px(kSentenceLeft);
        for (QLabel* part : {row.verb, row.first, row.gives, row.second})
            follow(x, part, textWidth(part) + 2);
        follow(x, row.comma, textWidth(row.comma));
        column = std::max(column, x);
    }
    for (Row& row : rows_) {
        int x = column;
        follow(x, row.question, textWidth(row.question) + 2);
        follow(x, row.answer, row.answer->width());
        follow(x, row.stop, textWidth(row.stop));
        QLabel* right = row.verdict.note();
        // The note for the right number takes whatever remains of the row, up to kRowsRight.
        right->setGeometry(x, right->y(), px(kRowsRight) - x, right->height());
    }
}

void tkFORM::buildSide()
{
    struct FamilyButton {
        const char* name;
        FillInFamily family;
        const char* caption;
        int left;
        int top;
    };
    const FamilyButton families[] = {
        {"Picture2", FillInFamily::AddSub, "加减练习", 7590, 1110},
        {"Picture3", FillInFamily::MulDiv, "乘除练习", 9090, 1110},
        {"Picture4", FillInFamily::Mixed, "四则混合", 7590, 1650},
        {"Picture6", FillInFamily::SimpleMulDiv, "低位乘除", 9090, 1650},
    };
    for (const FamilyButton& f : families) {
        auto* button = ui::artButton(this, QString::fromLatin1(f.name), twipsRect(f.left, f.top, 1440, 480),
                                     {.caption = QString::fromUtf8(f.caption), .theme = art::Theme::Sky});
        const FillInFamily family = f.family;
        connect(button, &ui::PictureButton::clicked, this, [this, family] { chooseFamily(family); });
    }

    practice::sheetLabel(this, QStringLiteral("scoreCaption"), twipsRect(7620, 2250, 2900, 330), 15, kTheme,
                         true)
        ->setText(QStringLiteral("本卷得分"));
    // All three digit pictures share the size of the large 0 and stand 6 px apart, starting at x =
    // 7800 twips.
    const QSize digit = art::digit(0, art::DigitSize::Large).deviceIndependentSize().toSize();
    for (std::size_t i = 0; i < 3; ++i) {
        auto* picture = practice::sheetLabel(
            this, i < 2 ? QStringLiteral("scoreDigit%1").arg(i + 1) : QStringLiteral("scoreOnes"),
            QRect(QPoint(px(7800) + static_cast<int>(i) * (digit.width() + 6), px(2610)), digit), 12, kTheme);
        // Only the hundreds and tens pictures change, because paperScore() is a multiple of ten.
        if (i < 2)
            scoreDigits_[i] = picture;
        else
            picture->setPixmap(art::digit(0, art::DigitSize::Large)); // the ones place is always 0
    }
    practice::sheetLabel(this, QStringLiteral("scoreUnit"), twipsRect(9960, 3420, 500, 330), 16, kTheme, true)
        ->setText(QStringLiteral("分"));

    practice::sheetLabel(this, QStringLiteral("totalCaption"), twipsRect(7620, 3840, 1000, 360), 16, kTheme,
                         true)
        ->setText(QStringLiteral("积分："));
    totalLabel_ = practice::sheetLabel(this, QStringLiteral("Label1"), twipsRect(8580, 3810, 1900, 390), 20,
                                       kTheme, true);

    handInButton_ = ui::artButton(
        this, QStringLiteral("Picture5"), twipsRect(7590, 4290, 1440, 540),
        {.caption = QStringLiteral("答完交卷"), .theme = art::Theme::Sunny, .emoji = QStringLiteral("📮")});
    connect(handInButton_, &ui::PictureButton::clicked, this, [this] {
        // The click sounds on every press. The losing sound follows only when hand-in was accepted
        // and the paper was not perfect, so a refused hand-in plays just the click.
        ui::PlaySoundEffect(ui::Sound::Click);
        if (training_->handIn() && training_->mood() != FillInMood::Perfect)
            ui::PlaySoundEffect(ui::Sound::Lose);
        refresh();
    });
    auto* demo = ui::artButton(
        this, QStringLiteral("Picture7"), twipsRect(9090, 4290, 1440, 540),
        {.caption = QStringLiteral("试卷演示"), .theme = art::Theme::Lilac, .emoji = QStringLiteral("💡")});
    connect(demo, &ui::PictureButton::clicked, this, [this] {
        ui::PlaySoundEffect(ui::Sound::Click);
        training_->demonstrate();
        refresh();
    });
    auto* clear = ui::artButton(this, QStringLiteral("Image1"), twipsRect(7590, 4890, 1440, 480),
                                {.caption = QStringLiteral("清除积分"), .theme = art::Theme::Peach});
    connect(clear, &ui::PictureButton::clicked, this, [this] {
        training_->clearTotal();
        refresh();
    });
    auto* saveButton = ui::artButton(
        this, QStringLiteral("Image2"), twipsRect(9090, 4890, 1440, 480),
        {.caption = QStringLiteral("保存试卷"), .theme = art::Theme::Sky, .emoji = QStringLiteral("💾")});
    saveButton->setToolTip(QStringLiteral("把这张试卷保存到程序文件夹中"));
    connect(saveButton, &ui::PictureButton::clicked, this, &tkFORM::save);

    statePicture_ = practice::sheetLabel(this, QStringLiteral("statePicture"),
                                         twipsRect(7680, 5460, 780, 780), 12, kTheme);
    illustration_ = practice::sheetLabel(this, QStringLiteral("illustration"),
                                         twipsRect(9780, 5430, 780, 840), 12, kTheme);
    illustration_->setAlignment(Qt::AlignCenter);

    // 读题 reads the sentence whose answer box has (or last had) the focus. The focus also moves
    // while the window is being destroyed, so the watcher holds the boxes' addresses, not the window.
    auto readRow = std::make_shared<int>(0);
    // readRow is shared by the focus watcher and the read-aloud button. It starts at 0, so before
    // any box has had the focus the button reads sentence 1.
    std::array<const QWidget*, practice::kSentences> boxes{};
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i] = rows_[i].answer;
    // When the focus moves to anything other than an answer box, readRow keeps its value.
    connect(qApp, &QApplication::focusChanged, this, [boxes, readRow](QWidget*, QWidget* now) {
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i] == now)
                *readRow = static_cast<int>(i);
    });
    ui::readAloudButton(this, twipsRect(8580, 5520, 1140, 660), art::Theme::Sky, [this, readRow] {
        return QString::fromStdString(practice::askedSentence(training_->sentence(*readRow)));
    });
}

void tkFORM::buildRanges()
{
    practice::sheetLabel(this, QStringLiteral("rangeCaption"), twipsRect(300, 6450, 1380, 390), 16, kTheme,
                         true)
        ->setText(QStringLiteral("范围设置："));
    // Each spot changes only the range for the next paper, and refresh() moves the arrow to it.
    for (std::size_t spot = 0; spot < practice::kFillInRanges.size(); ++spot) {
        const int range = practice::kFillInRanges[spot];
        auto* button =
            ui::artButton(this, QStringLiteral("range%1").arg(range), rangeSpotRect(static_cast<int>(spot)),
                          {.caption = QString::number(range), .theme = art::Theme::Sunny});
        button->setToolTip(QStringLiteral("出题范围：%1以内").arg(range));
        connect(button, &ui::PictureButton::clicked, this, [this, spot] {
            training_->chooseRange(static_cast<int>(spot));
            refresh();
        });
        rangeSpots_[spot] = button;
    }
    // As tall as a hot spot, so that standing at the same height it points at the middle of it.
    rangeArrow_ = practice::sheetLabel(this, QStringLiteral("Image3"), rangeSpotRect(0), 10, kTheme);
    // Placed first at spot 0, the arrow becomes a 270-twip square, and refresh() points it at the
    // chosen spot through ui::pointAt.
    rangeArrow_->resize(px(270), px(270));
    rangeArrow_->setAlignment(Qt::AlignCenter);
    rangeArrow_->setPixmap(art::emoji(QStringLiteral("👉"), px(270)));

    auto* leave = ui::artButton(
        this, QStringLiteral("Image8"), twipsRect(8880, 6870, 1620, 450),
        {.caption = QStringLiteral("退出特训"), .theme = art::Theme::Peach, .emoji = QStringLiteral("🏠")});
    connect(leave, &ui::PictureButton::clicked, this, [this] {
        // The run closes before the main menu takes over.
        training_->leave();
        ui::Navigator::instance().showMainMenu(this);
    });
    setLeaveButton(leave);
}

void tkFORM::chooseFamily(FillInFamily family)
{
    ui::PlaySoundEffect(ui::Sound::Click);
    training_->chooseFamily(family);
    // start() on a running timer restarts it, and the training has reset its build counter to 1,
    // so a family chosen mid-build begins a fresh paper.
    buildTimer_->start();
    refresh();
}

void tkFORM::buildTick()
{
    if (training_->buildTick()) {
        // When the paper is complete the timer stops and the first answer box takes the focus.
        // That also makes the first sentence the one read aloud.
        buildTimer_->stop();
        rows_[0].answer->setFocus();
    }
    // Every tick refreshes, so each newly drawn sentence appears as it is built, with its answer
    // box emptied.
    refresh();
}

void tkFORM::save()
{
    const auto outcome = training_->save();
    if (!outcome.saved)
        ui::Messages::info(this, shown(records::notSavedMessage(outcome.file)));
}

void tkFORM::prepareForSnapshot()
{
    // A mixed paper handed in: six answers, one of them wrong, and the last four left empty.
    training_->chooseRange(2);
    training_->chooseFamily(FillInFamily::Mixed);
    // The build runs to completion at once, without the timer.
    while (!training_->buildTick()) {
    }
    for (int i = 0; i < 6; ++i)
        training_->setAnswer(i, decimal(training_->sentence(i).answer + (i == 3 ? 2 : 0)));
    training_->handIn();
    refresh();
}

void tkFORM::refresh()
{
    const practice::FillInTraining& t = *training_;
    for (int i = 0; i < practice::kSentences; ++i) {
        const practice::Sentence& s = t.sentence(i);
        Row& row = rows_[static_cast<std::size_t>(i)];
        row.verb->setText(shown(practice::verbText(s.kind)));
        row.first->setText(QString::number(s.a));
        row.second->setText(QString::number(s.b));
        // The typed answer comes from the training, so a demonstration's filled answers and a
        // rebuild's cleared ones both show.
        practice::showAnswer(row.answer, t.answer(i));
        practice::showVerdict(row.verdict, row.answer, t.mark(i), t.rightAnswer(i));
    }
    // The widths depend on the texts just set, so layout must follow them.
    layOutRows();
    scoreDigits_[0]->setPixmap(art::digit(t.hundreds(), art::DigitSize::Large));
    scoreDigits_[1]->setPixmap(art::digit(t.tens(), art::DigitSize::Large));
    totalLabel_->setText(QString::number(t.total()));
    ui::setUsable(handInButton_, t.canHandIn());

    const MoodPictures pictures = moodPictures(t.mood());
    // Each picture is drawn at its label's height, so it fills the label.
    statePicture_->setPixmap(art::emoji(QString::fromUtf8(pictures.state), statePicture_->height()));
    illustration_->setPixmap(art::emoji(QString::fromUtf8(pictures.illustration), illustration_->height()));

    ui::pointAt(rangeArrow_, rangeSpots_[static_cast<std::size_t>(t.rangeSpot())]);
}

} // namespace kalvora
