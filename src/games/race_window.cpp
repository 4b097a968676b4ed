#include "race_window.h"

#include "games_art.h"
#include "ui/answer_box.h"
#include "ui/art_button.h"
#include "ui/controls.h"
#include "ui/mark_labels.h"
#include "ui/picture_button.h"
#include "ui/twips.h"
#include "ui/utf8_text.h"

#include <QKeyEvent>
#include <QLabel>

namespace kalvora {

using ui::twipsRect;

namespace {

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

zmYx::zmYx() : FormWindow(QStringLiteral("zmYx"), 9435, 7140)
{
    setWindowTitle(ui::fromUtf8(games::Race::kTitle));
    // Outside its outline the window has nothing: a picture of it shows the true shape.
    setAttribute(Qt::WA_TranslucentBackground);
    buildScreen();
    buildOptions();
    buildButtons();
    chooseBody(art::Theme::Sky);

    timer_.setObjectName(QStringLiteral("Timer1"));
    connect(&timer_, &QTimer::timeout, this, &zmYx::onTick);
    connect(answerBox_, &ui::AnswerBox::entered, this, &zmYx::answer);
    answerBox_->installEventFilter(this);
    connect(rulesButton_, &ui::PictureButton::clicked, this, [this] {
        race_.toggleRules();
        refresh();
    });
    moveMarkers();
    refresh();
}

// However the window is left, a game in progress goes into the practice record.
zmYx::~zmYx()
{
    race_.leave();
}

void zmYx::leaveFromDesktop()
{
    race_.leave();
    FormWindow::leaveFromDesktop();
}

void zmYx::chooseBody(art::Theme theme)
{
    theme_ = theme;
    setBackground(art::raceBody(size(), theme));
    // The outline follows every change of background.
    setMask(QRegion(art::raceOutline(), Qt::OddEvenFill));
}

void zmYx::start()
{
    race_.start();
    refresh();
    timer_.start(race_.timerInterval());
    answerBox_->setFocus();
}

void zmYx::onTick()
{
    timer_.setInterval(race_.timerInterval());
    race_.tick();
    refresh();
}

void zmYx::answer()
{
    // A wrong answer stays in the box, marked, until the next key; a right one clears it.
    if (race_.answer(answerBox_->text().toStdString()) || race_.missedAnswer().empty())
        answerBox_->clear();
    refresh();
}

bool zmYx::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == answerBox_ && event->type() == QEvent::KeyPress &&
        answerBox_->property("verdict") == "wrong") {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) {
            answerBox_->clear();
            answerBox_->setProperty("verdict", QString());
            answerBox_->setStyleSheet(QString());
        }
    }
    return FormWindow::eventFilter(watched, event);
}

void zmYx::moveMarkers()
{
    const auto place = [](QLabel* marker, const auto& options, int chosen) {
        for (const Option& o : options)
            if (o.value == chosen)
                ui::pointAt(marker, o.button);
    };
    place(operationMarker_, operations_, race_.operation());
    place(speedMarker_, speeds_, race_.speed());
    place(rangeMarker_, ranges_, race_.range());
}

void zmYx::refresh()
{
    const bool playing = race_.playing();
    // While a race runs a click anywhere on the screen leaves the keyboard with the answer box.
    screen_->setFocusPolicy(playing ? Qt::NoFocus : Qt::ClickFocus);
    if (!playing && timer_.isActive()) {
        timer_.stop();
        screen_->setFocus();
    }
    screen_->setPixmap(art::raceScreen(race_.screen(), screen_->size()));

    level_->setText(text(race_.levelCaption()));
    childScore_->setText(QString::number(race_.childScore()));
    computerScore_->setText(QString::number(race_.computerScore()));
    problem_[0]->setText(text(race_.first()));
    problem_[1]->setText(text(race_.sign()));
    problem_[2]->setText(text(race_.second()));
    problem_[4]->setText(text(race_.result()));
    hiddenAnswer_->setText(text(race_.correctAnswer()));
    stage_->setText(text(race_.stage()));

    // A wrong answer: the cross and the right answer under the problem, the box's text in red.
    const bool missed = playing && !race_.missedAnswer().empty();
    missRow_->setVisible(missed);
    miss_.show(missed ? ui::AnswerVerdict::Look::Wrong : ui::AnswerVerdict::Look::Hidden,
               text(ui::shouldBe(race_.correctAnswer())));
    const bool boxWrong = missed && answerBox_->text() == text(race_.missedAnswer());
    if ((answerBox_->property("verdict") == "wrong") != boxWrong) {
        answerBox_->setProperty("verdict", boxWrong ? QStringLiteral("wrong") : QString());
        answerBox_->setStyleSheet(boxWrong ? QStringLiteral("color: %1;").arg(ui::markColour(false).name())
                                           : QString());
    }

    topLine_->setVisible(playing);
    problemRow_->setVisible(playing);
    strip_->setVisible(playing);
    leftFigure_->setVisible(!playing);
    rightFigure_->setVisible(!playing);
    rulesButton_->setVisible(!playing);

    // The rules push the racers aside and turn the toggle to its second face.
    const bool rules = race_.rulesShown();
    leftFigure_->move(ui::px(rules ? -120 : 240), leftFigure_->y());
    rightFigure_->move(ui::px(rules ? 5680 : 5320), rightFigure_->y());
    ui::paintArtButton(rulesButton_,
                       {.caption = rules ? QStringLiteral("我明白了") : QStringLiteral("游戏规则"),
                        .theme = art::Theme::Sunny,
                        .emoji = rules ? QStringLiteral("👍") : QStringLiteral("📜")});
}

void zmYx::prepareForSnapshot()
{
    // A race in progress, with the computer half-way through its thinking and a wrong answer.
    random_.reseed(12);
    start();
    for (int i = 0; i < 3; ++i)
        onTick();
    timer_.stop();
    // One answer typed wrong, marked on the screen.
    answerBox_->setText(QString::number(std::stoll(race_.correctAnswer()) + 1));
    answer();
}

} // namespace kalvora
