// The blackboard window's controls: where each stands, what it shows and what a click does.
#include "vertical_blackboard_window.h"

#include "practice/sheet_art.h"
#include "practice/sheet_controls.h"

#include "ui/answer_box.h"
#include "ui/art_button.h"
#include "ui/navigator.h"
#include "ui/sound.h"
#include "ui/twips.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>

namespace kalvora {

using practice::BoardDifficulty;
using practice::BoardOperation;
using ui::px;
using ui::twipsRect;

namespace {

constexpr art::Theme kTheme = art::Theme::Lilac;
const QColor kChalk(250, 250, 240);

QLabel* chalkLabel(QWidget* parent, const QString& name, const QRect& geometry, int pixelSize)
{
    QLabel* label = practice::sheetLabel(parent, name, geometry, pixelSize, kTheme, true);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(kChalk.name()));
    return label;
}

} // namespace

void UUJS::buildChoices()
{
    practice::sheetLabel(this, QStringLiteral("contentCaption"), twipsRect(360, 1110, 3000, 330), 15, kTheme,
                         true)
        ->setText(QStringLiteral("练习内容"));
    const std::array<const char*, 4> emoji = {"➕", "➖", "✖️", "➗"};
    for (std::size_t i = 0; i < emoji.size(); ++i) {
        const auto operation = static_cast<BoardOperation>(i + 1);
        auto* spot = ui::artButton(
            this, QStringLiteral("Label%1").arg(i + 1),
            twipsRect(660, 1470 + static_cast<int>(i) * 570, 3090, 480),
            {.caption = QStringLiteral("进行") + practice::shown(practice::boardOperationName(operation)),
             .theme = art::Theme::Sky,
             .emoji = QString::fromUtf8(emoji[i])});
        connect(spot, &ui::PictureButton::clicked, this, [this, operation] {
            board_->chooseOperation(operation);
            refresh();
        });
        operationSpots_[i] = spot;
    }
    operationMarker_ = practice::pointerMarker(this, QStringLiteral("Image1"), 300, kTheme);

    practice::sheetLabel(this, QStringLiteral("difficultyCaption"), twipsRect(360, 3780, 3000, 330), 15,
                         kTheme, true)
        ->setText(QStringLiteral("乘除难度"));
    const std::array<const char*, 2> levels = {"简单", "困难"};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        auto* spot = ui::artButton(this, QStringLiteral("Label%1").arg(i + 5),
                                   twipsRect(i == 0 ? 1170 : 2970, 4140, 930, 450),
                                   {.caption = QString::fromUtf8(levels[i]), .theme = art::Theme::Mint});
        const auto difficulty = static_cast<BoardDifficulty>(i + 1);
        connect(spot, &ui::PictureButton::clicked, this, [this, difficulty] {
            board_->chooseDifficulty(difficulty);
            refresh();
        });
        difficultySpots_[i] = spot;
    }
    difficultyMarker_ =
        practice::sheetLabel(this, QStringLiteral("Shape1"), twipsRect(880, 4215, 270, 300), 10, kTheme);
    difficultyMarker_->setPixmap(art::star(px(270)));

    practice::sheetLabel(this, QStringLiteral("rangeCaption"), twipsRect(360, 4710, 3000, 330), 15, kTheme,
                         true)
        ->setText(QStringLiteral("取值范围"));
    for (std::size_t spot = 0; spot < practice::kBoardRanges.size(); ++spot) {
        const int range = practice::kBoardRanges[spot];
        const QRect where = twipsRect(540 + static_cast<int>(spot % 3) * 1200,
                                      5070 + static_cast<int>(spot / 3) * 510, 930, 420);
        auto* button = practice::rangeSpot(this, range, where, QString::number(range), [this, spot] {
            board_->chooseRange(static_cast<int>(spot));
            refresh();
        });
        button->setToolTip(QStringLiteral("取值范围：%1以内").arg(range));
        rangeSpots_[spot] = button;
    }
    rangeMarker_ = practice::pointerMarker(this, QStringLiteral("Image2"), 270, kTheme);
}

void UUJS::buildBoard()
{
    // The board stands at 4080, 1050 (twips); everything on it is placed relative to that.
    const QRect board = twipsRect(4080, 1050, 3930, 5040);
    auto on = [&board](int left, int top, int width, int height) {
        return QRect(board.left() + left, board.top() + top, width, height);
    };
    auto* picture = practice::sheetLabel(this, QStringLiteral("blackboard"), board, 10, kTheme);
    picture->setPixmap(art::blackboard(board.size(), 196, 34, board.width() - 34));

    problemCaption_ = chalkLabel(this, QStringLiteral("problemNumber"), on(22, 16, 200, 28), 17);
    topNumber_ = chalkLabel(this, QStringLiteral("Label10"), on(40, 58, board.width() - 80, 62), 50);
    topNumber_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sign_ = chalkLabel(this, QStringLiteral("Label11"), on(36, 124, 60, 62), 46);
    sign_->setAlignment(Qt::AlignCenter);
    secondNumber_ = chalkLabel(this, QStringLiteral("Label12"), on(96, 124, board.width() - 136, 62), 50);
    secondNumber_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    answer_ = practice::sheetAnswerBox(this, QStringLiteral("Text1"), on(46, 208, board.width() - 80, 60), 42,
                                       kTheme);
    answer_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    answer_->setStyleSheet(
        QStringLiteral("QLineEdit { background: rgba(255, 255, 255, 30); color: %1;"
                       " border: 2px dashed rgba(250, 250, 240, 150); border-radius: 8px;"
                       " padding: 0 6px; }"
                       " QLineEdit:focus { border: 2px solid %1; }"
                       " QLineEdit:disabled { border: 2px dashed rgba(250, 250, 240, 60); }")
            .arg(kChalk.name()));
    connect(answer_, &ui::AnswerBox::entered, this, &UUJS::enter);
    chalkLabel(this, QStringLiteral("boardHint"), on(22, 282, board.width() - 44, 24), 13)
        ->setText(QStringLiteral("写好答案后按回车"));
}

void UUJS::buildStatistics()
{
    practice::sheetLabel(this, QStringLiteral("statisticsCaption"), twipsRect(8310, 1110, 3300, 330), 15,
                         kTheme, true)
        ->setText(QStringLiteral("练习统计"));
    const std::array<std::pair<const char*, QLabel**>, 9> rows = {{{"开始时间：", &startTime_},
                                                                   {"进行时间：", &elapsed_},
                                                                   {"进行数量：", &done_},
                                                                   {"正确数量：", &right_},
                                                                   {"错题数量：", &wrong_},
                                                                   {"每分钟完成：", &rate_},
                                                                   {"可否保存：", &saveable_},
                                                                   {"本次得分：", &sheetScore_},
                                                                   {"累计得分：", &totalScore_}}};
    const std::array<const char*, 9> names = {"startTime",  "elapsedTime", "doneCount",
                                              "rightCount", "wrongCount",  "rate",
                                              "saveable",   "sheetScore",  "totalScore"};
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int top = 1470 + static_cast<int>(k) * 330;
        practice::sheetLabel(this, QStringLiteral("caption_") + QString::fromLatin1(names[k]),
                             twipsRect(8340, top, 1560, 330), 14, kTheme)
            ->setText(QString::fromUtf8(rows[k].first));
        *rows[k].second = practice::sheetLabel(this, QString::fromLatin1(names[k]),
                                               twipsRect(9900, top, 1800, 330), 14, kTheme, true);
    }

    horizontal_ = new ui::PictureButton(QStringLiteral("Picture4"), twipsRect(8280, 4500, 3390, 780), this);
    ui::paintArtButton(horizontal_, {.theme = art::Theme::Sunny});
    horizontal_->setToolTip(QString::fromUtf8(practice::kBoardHorizontalTip));
    practice::sheetLabel(horizontal_, QStringLiteral("horizontalCaption"), QRect(12, 4, 100, 20), 12, kTheme,
                         true)
        ->setText(QStringLiteral("横式转换"));
    horizontalText_ = practice::sheetLabel(
        horizontal_, QStringLiteral("horizontalForm"),
        QRect(8, 20, horizontal_->width() - 16, horizontal_->height() - 24), 22, kTheme, true);
    horizontalText_->setAlignment(Qt::AlignCenter);
    for (QWidget* child : horizontal_->findChildren<QLabel*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(horizontal_, &ui::PictureButton::clicked, this, &UUJS::save);

    startButton_ = ui::artButton(
        this, QStringLiteral("Picture1"), twipsRect(8280, 5370, 1650, 630),
        {.caption = QStringLiteral("开始练习"), .theme = art::Theme::Mint, .emoji = QStringLiteral("🚀")});
    connect(startButton_, &ui::PictureButton::clicked, this, &UUJS::start);
    handInButton_ = ui::artButton(
        this, QStringLiteral("Picture2"), twipsRect(10020, 5370, 1650, 630),
        {.caption = QStringLiteral("答完交卷"), .theme = art::Theme::Sunny, .emoji = QStringLiteral("📮")});
    connect(handInButton_, &ui::PictureButton::clicked, this, &UUJS::handIn);
}

void UUJS::buildMarkers()
{
    for (int i = 0; i < practice::kBoardProblems; ++i) {
        const QRect where = twipsRect(330 + (i % 25) * 450, 6270 + (i / 25) * 480, 390, 390);
        QLabel* marker = practice::sheetLabel(this, QStringLiteral("marker%1").arg(i + 1), where, 10, kTheme);
        marker->installEventFilter(this);
        markers_[static_cast<std::size_t>(i)] = marker;
    }
    status_ = practice::sheetLabel(this, QStringLiteral("statusLine"), twipsRect(300, 7350, 10080, 870), 14,
                                   kTheme, true);
    status_->setWordWrap(true);
    auto* leave = ui::artButton(
        this, QStringLiteral("Picture3"), twipsRect(10440, 7470, 1380, 660),
        {.caption = QStringLiteral("退出"), .theme = art::Theme::Peach, .emoji = QStringLiteral("🏠")});
    setLeaveButton(leave);
    connect(leave, &ui::PictureButton::clicked, this, [this] {
        ui::PlaySoundEffect(ui::Sound::Click);
        board_->leave();
        ui::Navigator::instance().showMainMenu(this);
    });
}

void UUJS::buildSavePanel()
{
    savePanel_ = new QWidget(this);
    savePanel_->setObjectName(QStringLiteral("Picture5"));
    savePanel_->setGeometry(twipsRect(2700, 1140, 6600, 6000));
    auto* look = new QLabel(savePanel_);
    look->setGeometry(savePanel_->rect());
    look->setPixmap(art::background({.size = savePanel_->size(),
                                     .theme = art::Theme::Sunny,
                                     .title = QStringLiteral("练习报告"),
                                     .bannerHeight = 36}));

    reportView_ = new QPlainTextEdit(savePanel_);
    reportView_->setObjectName(QStringLiteral("Text2"));
    reportView_->setGeometry(16, 56, savePanel_->width() - 32, savePanel_->height() - 120);
    reportView_->setReadOnly(true);
    reportView_->setFont(art::uiFont(13));
    reportView_->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: #fffdf5; border: 2px solid %1; border-radius: 6px; }")
            .arg(art::palette(art::Theme::Sunny).accent.name()));

    saveButton_ =
        ui::artButton(savePanel_, QStringLiteral("Picture6"), QRect(24, savePanel_->height() - 54, 240, 42),
                      {.caption = QStringLiteral("保存试卷并返回"),
                       .theme = art::Theme::Mint,
                       .emoji = QStringLiteral("💾")});
    connect(saveButton_, &ui::PictureButton::clicked, this, &UUJS::save);
    auto* close = ui::artButton(savePanel_, QStringLiteral("Picture7"),
                                QRect(savePanel_->width() - 144, savePanel_->height() - 54, 120, 42),
                                {.caption = QStringLiteral("关闭"), .theme = art::Theme::Peach});
    connect(close, &ui::PictureButton::clicked, this, [this] {
        board_->closeSavePanel();
        refresh();
    });
    savePanel_->hide();
}

bool UUJS::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter)
        for (int i = 0; i < practice::kBoardProblems; ++i)
            if (watched == markers_[static_cast<std::size_t>(i)]) {
                board_->hover(i);
                refresh();
                break;
            }
    return FormWindow::eventFilter(watched, event);
}

} // namespace kalvora
