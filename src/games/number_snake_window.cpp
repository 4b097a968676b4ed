/*
 * Shows the number snake: SZTCS owns the NumberSnake game and a step timer, and SnakeBoard draws
 * the game cell by cell. Every change goes through refresh(), which makes the board turn the game
 * into one integer picture code per cell, compare the codes with those it last showed and repaint
 * only the cells that differ. The timer drives onStep, arrow keys steer through keyPressEvent, and
 * the bottom buttons change the speed, pause, resume or leave. A game whose end question is put
 * aside stays frozen until an arrow key or the resume button starts a new one.
 */
#include "number_snake_window.h"

#include "games_art.h"
#include "ui/art_button.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/sound.h"
#include "ui/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

namespace kalvora {

using games::NumberSnake;
using ui::twipsRect;

namespace {

constexpr art::Theme kTheme = art::Theme::Mint;
// Code 0 marks an empty cell and 1 the head. Segment codes run 110-189 and food codes 210-289, so
// the kinds never collide.
constexpr int kHead = 1;

// A picture code per piece: the head, a segment or a food of digit d in picture set s.
constexpr int segmentCode(int set, int digit)
{
    // For example, a segment of digit 7 in set 3 is 137 and a food of the same digit and set is
    // 237; they draw the same picture, but their codes stay apart in the grid.
    return 100 + set * 10 + digit;
}
constexpr int foodCode(int set, int digit)
{
    return 200 + set * 10 + digit;
}

QPixmap pictureOf(int code, int side)
{
    if (code == kHead)
        return art::snakeHead(side);
    // Dropping the hundreds gives the set and the digit: 237 % 100 = 37, which is set 3, digit 7.
    return art::snakeDigit((code % 100) / 10, code % 10, side);
}

} // namespace

SnakeBoard::SnakeBoard(const NumberSnake& snake, QWidget* parent)
    : QWidget(parent), snake_(snake),
      shown_(static_cast<std::size_t>(NumberSnake::kColumns * NumberSnake::kRows), 0)
{
    setObjectName(QStringLiteral("Board"));
    cell_ = ui::px(NumberSnake::kCellTwips);
    // The board starts one cell in from the window's corner, so column c begins at c cells, which
    // matches the game's 240 × c twips.
    setGeometry(cell_, cell_, cell_ * NumberSnake::kColumns, cell_ * NumberSnake::kRows);
    // Paint events must cover their whole region; paintEvent does this by first copying the lawn
    // under every rectangle of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Starting from the current codes means the first sync reports only the cells that changed
    // after construction.
    shown_ = picturesNow();
    // Every picture is painted once now, so that no step waits for a picture the first time it shows.
    art::snakeBoard(size(), cell_);
    art::snakeHead(cell_);
    for (int set = 1; set <= NumberSnake::kPictureSets; ++set)
        for (int digit = 0; digit < 10; ++digit)
            art::snakeDigit(set, digit, cell_);
}

std::vector<int> SnakeBoard::picturesNow() const
{
    std::vector<int> codes(static_cast<std::size_t>(NumberSnake::kColumns * NumberSnake::kRows), 0);
    auto at = [&codes](games::BoardCell c) -> int* {
        if (!NumberSnake::onBoard(c))
            return nullptr;
        // The index is row-major from the 1-based cell: (11, 15) gives 14 × 45 + 10 = 640.
        // Off-board cells, such as a head that has just run past the edge, return null and are
        // skipped.
        return &codes[static_cast<std::size_t>((c.row - 1) * NumberSnake::kColumns + (c.column - 1))];
    };
    for (int d = 0; d < 10; ++d)
        if (int* code = at(snake_.foods()[static_cast<std::size_t>(d)].cell))
            *code = foodCode(snake_.pictureSet(), d);
    // The snake lies over the foods, its head over everything.
    const auto& segments = snake_.segments();
    // Walking from the tail to the head lets pieces nearer the head overwrite those behind them,
    // so a head that has run into its body still shows on that cell.
    for (std::size_t i = segments.size(); i-- > 0;)
        if (int* code = at(segments[i].cell))
            *code = i == 0 ? kHead : segmentCode(segments[i].pictureSet, segments[i].digit);
    return codes;
}

QRect SnakeBoard::cellRect(int index) const
{
    // This reverses the index in picturesNow: 640 gives 10 cells across and 14 down.
    return {(index % NumberSnake::kColumns) * cell_, (index / NumberSnake::kColumns) * cell_, cell_, cell_};
}

int SnakeBoard::sync()
{
    const std::vector<int> now = picturesNow();
    QRegion changed;
    int count = 0;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i] != shown_[i]) {
            changed += cellRect(static_cast<int>(i));
            ++count;
        }
    // shown_ is replaced before update(), so the repaint that follows draws the new codes.
    shown_ = now;
    if (count > 0)
        update(changed);
    return count;
}

void SnakeBoard::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QPixmap lawn = art::snakeBoard(size(), cell_);
    for (const QRect& area : event->region())
        painter.drawPixmap(area, lawn, area);
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const QRect r = cellRect(static_cast<int>(i));
        if (shown_[i] != 0 && event->region().intersects(r))
            painter.drawPixmap(r, pictureOf(shown_[i], cell_));
    }
}

SZTCS::SZTCS() : FormWindow(QStringLiteral("SZTCS"), 11220, 6840)
{
    setWindowTitle(QStringLiteral("数字贪吃蛇"));
    setFocusPolicy(Qt::StrongFocus);
    setBackground(art::background({.size = size(), .theme = kTheme}));

    board_ = new SnakeBoard(snake_, this);
    intro_ = new QLabel(this);
    intro_->setObjectName(QStringLiteral("Picture2"));
    intro_->setGeometry(twipsRect(3120, 2280, 4980, 1800));
    intro_->setAlignment(Qt::AlignCenter);
    intro_->setFont(art::uiFont(22, true));
    intro_->setText(QStringLiteral("⬅️ ⬆️ ➡️ ⬇️\n请按键盘上的方向键开始"));
    intro_->setStyleSheet(QStringLiteral("color: rgb(20, 90, 60); background: rgba(255, 255, 255, 225);"
                                         " border: 3px solid rgb(30, 160, 110); border-radius: 18px;"));
    buildBottom();

    timer_.setObjectName(QStringLiteral("Timer1"));
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &SZTCS::onStep);
    // The first step comes at once; the snake waits for an arrow key all the same.
    timer_.start(1);
    refresh();
}

void SZTCS::buildBottom()
{
    auto* title = new QLabel(this);
    title->setGeometry(twipsRect(240, 6300, 4300, 480));
    title->setFont(art::uiFont(17, true));
    title->setTextFormat(Qt::RichText);
    title->setText(QStringLiteral("<span style='color:#0f5c3a'>🐍 数字贪吃蛇</span>"
                                  " <span style='color:#a02858; font-size:13px'>比比看，看谁得分高</span>"));
    // Makes a caption label and, 870 twips to its right, the number label that it returns.
    const auto value = [this](const char* name, const QString& caption, int left) {
        auto* captionLabel = new QLabel(caption, this);
        // Wide enough for "总分数：" at the caption's font.
        captionLabel->setGeometry(twipsRect(left, 6330, 870, 420));
        captionLabel->setFont(art::uiFont(14, true));
        captionLabel->setStyleSheet(QStringLiteral("color: rgb(20, 90, 60);"));
        auto* number = new QLabel(this);
        number->setObjectName(QString::fromLatin1(name));
        number->setGeometry(twipsRect(left + 870, 6330, 570, 420));
        number->setFont(art::uiFont(16, true));
        number->setStyleSheet(QStringLiteral("color: rgb(170, 30, 15);"));
        return number;
    };
    score_ = value("lblfoodcount", QStringLiteral("得分："), 4560);
    total_ = value("Label2", QStringLiteral("总分数："), 6060);
    speed_ = new QLabel(this);
    speed_->setObjectName(QStringLiteral("Label3"));
    speed_->setGeometry(twipsRect(7560, 6330, 1320, 420));
    speed_->setFont(art::uiFont(12));
    speed_->setStyleSheet(QStringLiteral("color: rgb(20, 90, 60);"));

    const struct {
        const char* name;
        int left;
        const char* emoji;
        const char* tip;
    } buttons[] = {{"Picture3", 8940, "➕", "加快速度"},
                   {"Picture4", 9390, "➖", "放慢速度"},
                   {"Picture5", 9840, "⏸️", "暂停"},
                   {"Picture6", 10290, "▶️", "继续"},
                   {"Picture1", 10740, "❌", "退出"}};
    for (const auto& b : buttons) {
        auto* button = ui::artButton(this, QString::fromLatin1(b.name), twipsRect(b.left, 6400, 390, 390),
                                     {.theme = kTheme, .emoji = QString::fromUtf8(b.emoji), .round = true});
        button->setToolTip(QString::fromUtf8(b.tip));
        button->describe(QString::fromUtf8(b.tip));
    }
    // Each button is found by its name from the table above, so a name here must match one there.
    // Every action is followed by refresh(), so the speed, score and board show its effect.
    const auto on = [this](const char* name, auto action) {
        connect(findChild<ui::PictureButton*>(QString::fromLatin1(name)), &ui::PictureButton::clicked, this,
                [this, action] {
                    action();
                    refresh();
                });
    };
    on("Picture3", [this] { snake_.faster(); });
    on("Picture4", [this] { snake_.slower(); });
    on("Picture5", [this] { timer_.stop(); });
    // Resume starts a new game only after a game over whose question was put aside; a paused game
    // just carries on.
    on("Picture6", [this] {
        newGameAfterTheEnd();
        timer_.start(snake_.stepInterval());
    });
    setLeaveButton(findChild<ui::PictureButton*>(QStringLiteral("Picture1")));
    connect(findChild<ui::PictureButton*>(QStringLiteral("Picture1")), &ui::PictureButton::clicked, this,
            [this] {
                ui::closeAllMultimedia();
                ui::Navigator::instance().showMainMenu(this);
            });
}

void SZTCS::keyPressEvent(QKeyEvent* event)
{
    games::Heading heading = games::Heading::None;
    switch (event->key()) {
    case Qt::Key_Left:
        heading = games::Heading::Left;
        break;
    case Qt::Key_Up:
        heading = games::Heading::Up;
        break;
    case Qt::Key_Right:
        heading = games::Heading::Right;
        break;
    case Qt::Key_Down:
        heading = games::Heading::Down;
        break;
    default:
        FormWindow::keyPressEvent(event);
        return;
    }
    // After a put-aside game over, an arrow key starts a fresh game and its timer before the turn
    // is applied.
    if (ended_) {
        newGameAfterTheEnd();
        timer_.start(snake_.stepInterval());
    }
    snake_.steer(heading);
    intro_->setVisible(snake_.introShown());
}

void SZTCS::newGameAfterTheEnd()
{
    if (!ended_)
        return;
    ended_ = false;
    snake_.newGame();
    refresh();
}

void SZTCS::onStep()
{
    // The interval is updated before each step, so a speed change applies from the next tick. The
    // first tick, started at 1 ms, sets the real delay this way.
    timer_.setInterval(snake_.stepInterval());
    const NumberSnake::StepResult result = snake_.step();
    if (result == NumberSnake::StepResult::Ate)
        ui::PlaySoundEffect(ui::Sound::Click);
    refresh();
    if (result != NumberSnake::StepResult::GameOver)
        return;

    // The timer stops before the modal question, so no step runs while the question is open.
    timer_.stop();
    const QString question = QStringLiteral("本局得分：%1\n是否继续玩?").arg(snake_.score());
    switch (ui::Messages::askOrPutAside(this, question, QStringLiteral("游戏结束"))) {
    case ui::Messages::Answer::Yes:
        snake_.newGame();
        refresh();
        timer_.start(snake_.stepInterval());
        break;
    case ui::Messages::Answer::No:
        ui::Navigator::instance().showMainMenu(this);
        break;
    case ui::Messages::Answer::PutAside:
        // Putting the question aside leaves the finished board on show; ended_ lets the next arrow
        // key or the resume button start a new game.
        ended_ = true;
        break;
    }
}

void SZTCS::refresh()
{
    lastRepainted_ = board_->sync();
    intro_->setVisible(snake_.introShown());
    score_->setText(QString::number(snake_.score()));
    total_->setText(QString::number(snake_.total()));
    speed_->setText(QStringLiteral("每步%1毫秒").arg(snake_.delay()));
}

void SZTCS::prepareForSnapshot()
{
    // A snake that has eaten a few digits, on its way to the next.
    timer_.stop();
    // Reseeding random_ makes the draws that follow the same on every snapshot.
    random_.reseed(4);
    snake_.newGame();
    snake_.placeSnake({{12, 12}});
    // The head starts at (12, 12) with foods 3, 7, 5 and 9 on the next four cells to its right.
    // The first four steps right eat them and grow the snake to five pieces, two more steps bring
    // the head to (18, 12), and the three steps down end it at (18, 15).
    const int eaten[] = {3, 7, 5, 9};
    for (int i = 0; i < 4; ++i)
        snake_.placeFood(eaten[i], {13 + i, 12});
    snake_.steer(games::Heading::Right);
    for (int i = 0; i < 6; ++i)
        snake_.step();
    // The last step went right and no turn is waiting, so steer takes Down at once.
    snake_.steer(games::Heading::Down);
    for (int i = 0; i < 3; ++i)
        snake_.step();
    refresh();
}

} // namespace kalvora
