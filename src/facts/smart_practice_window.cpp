/*
 * znlxFORM is the Qt window over one SmartPractice. The constructor lays out labels and buttons in
 * twips, connects the answer box and the buttons, and creates a one-second QTimer. Every user
 * action calls into practice_ and then refresh, which redraws every control from practice_'s
 * state. The timer runs only while a session runs. shownAt_ measures the time since the current
 * problem appeared and passes it to submit. showSnapshotFace drives a session with made-up answers
 * to produce a picture of it.
 */
#include "smart_practice_window.h"

#include "core/profiles.h"
#include "facts/fact_store.h"

#include "ui/answer_box.h"
#include "ui/answer_verdict.h"
#include "ui/art_button.h"
#include "ui/controls.h"
#include "ui/navigator.h"
#include "ui/sound.h"
#include "ui/speech.h"
#include "ui/twips.h"
#include "ui/utf8_text.h"

#include <QLabel>
#include <QTimer>

namespace kalvora {

using ui::px;
using ui::twipsRect;

namespace {

constexpr art::Theme kTheme = art::Theme::Mint;
constexpr int kRowTop = 1560;
constexpr int kRowHeight = 720;
// The problem row: left number, sign, right number, "=", then the answer box and its mark.
constexpr std::array<int, 4> kSlotLefts = {700, 2500, 3400, 5200};
// The slots end at 6100, just before the answer box at kAnswerLeft.
constexpr std::array<int, 4> kSlotWidths = {1700, 900, 1700, 900};
constexpr int kAnswerLeft = 6200, kAnswerWidth = 1900;
constexpr int kButtonTop = 6420, kButtonWidth = 1580, kButtonStep = 1700;

QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

znlxFORM::znlxFORM() : FormWindow(QStringLiteral("znlxFORM"), 9600, 7200), practice_(SystemClock::instance())
{
    // The child's school term keeps out the facts the class has not met yet.
    if (const auto term = Profiles::schoolTerm())
        practice_.limitTo(factsInPlay(*term));
    const QString title = ui::fromUtf8(facts::kSmartPracticeTitle);
    setWindowTitle(title);
    setBackground(art::background({
        .size = size(),
        .theme = kTheme,
        .title = title,
        .motto = QStringLiteral("每天练五分钟，不熟的题多练几遍"),
        .panels = {twipsRect(480, 1380, 8640, 1080), twipsRect(480, 2580, 8640, 1560),
                   twipsRect(480, 4260, 8640, 1980)},
        .decorations = QStringLiteral("🧠 ⭐"),
        .bannerHeight = 60,
    }));

    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // The slots are named rowSlot1 to rowSlot4.
        slots_[i] = label(QStringLiteral("rowSlot%1").arg(i + 1).toLatin1().constData(),
                          twipsRect(kSlotLefts[i], kRowTop, kSlotWidths[i], kRowHeight), 34, true);
        slots_[i]->setAlignment(Qt::AlignCenter);
    }
    answer_ = new ui::AnswerBox(QStringLiteral("Text1"), this);
    answer_->setGeometry(twipsRect(kAnswerLeft, kRowTop, kAnswerWidth, kRowHeight));
    ui::styleAnswerBox(answer_, kTheme);
    // Every edit is copied into practice_, because submit marks practice_'s typed text, not the
    // box. textEdited fires only on user edits, so refresh's setText does not echo back here.
    connect(answer_, &QLineEdit::textEdited, this,
            [this](const QString& text) { practice_.setTyped(text.toStdString()); });
    // Enter submits just as the OK button does, but without the click sound.
    connect(answer_, &ui::AnswerBox::entered, this, &znlxFORM::submit);
    // Before and after a session the row tells what to do.
    rowNote_ = label("rowNote", twipsRect(700, kRowTop, 8200, kRowHeight), 24, true);
    // The note shares the row's area with the slots; refresh blanks the note while a session runs
    // and blanks the slots while there is no problem.
    rowNote_->setAlignment(Qt::AlignCenter);

    label("numberIcon", twipsRect(600, 2700, 360, 360), 12)
        ->setPixmap(art::emoji(QStringLiteral("📋"), px(360)));
    numberLabel_ = label("number", twipsRect(1000, 2700, 2000, 360), 17, true);
    label("rightIcon", twipsRect(3100, 2700, 360, 360), 12)->setPixmap(art::tick(px(360)));
    rightLabel_ = label("rightCount", twipsRect(3500, 2700, 1500, 360), 17, true);
    label("wrongIcon", twipsRect(5100, 2700, 360, 360), 12)->setPixmap(art::cross(px(360)));
    wrongLabel_ = label("wrongCount", twipsRect(5500, 2700, 1400, 360), 17, true);
    label("timeIcon", twipsRect(6950, 2700, 360, 360), 12)
        ->setPixmap(art::emoji(QStringLiteral("⏰"), px(360)));
    timeLabel_ = label("timeLeft", twipsRect(7350, 2700, 1700, 360), 17, true);
    // The mark of the answer just given stands before what the status line says about it.
    verdict_ = ui::AnswerVerdict(this, QStringLiteral("mark"), twipsRect(600, 3300, 480, 480));
    statusLabel_ = label("status", twipsRect(1200, 3260, 7800, 780), 16);
    statusLabel_->setWordWrap(true);

    // The stars stand beside their caption, so that the summary below has three lines.
    label("starCaption", twipsRect(600, 4400, 1400, 420), 14, true)->setText(QStringLiteral("今天的星星"));
    for (int k = 0; k < facts::SmartPractice::kStars; ++k) {
        const QRect place = twipsRect(2000 + k * 480, 4400, 420, 420);
        // Each star place shows an unfilled star that is always visible; the filled star laid over
        // it is shown by refresh once starShown(k) holds, which is at 3 rights for the first star
        // and 30 for the tenth.
        label("starPlace", place, 10)->setPixmap(art::star(place.width(), false));
        QLabel* star = label(QStringLiteral("star%1").arg(k + 1).toLatin1().constData(), place, 10);
        star->setPixmap(art::star(place.width()));
        stars_[static_cast<std::size_t>(k)] = star;
    }
    // Reads the current problem, such as "8×7=", and otherwise reads whatever the row note says.
    ui::readAloudButton(this, twipsRect(7200, 4420, 1700, 620), art::Theme::Sky, [this] {
        const std::optional<facts::Fact>& fact = practice_.problem();
        if (!practice_.running() || !fact)
            return rowNote_->text();
        return QString::number(facts::leftOf(*fact)) +
               fromUtf8(std::string(facts::signText(fact->operation))) +
               QString::number(facts::rightOf(*fact)) + QStringLiteral("=");
    });
    learnedLabel_ = label("learned", twipsRect(600, 5060, 8400, 400), 18, true);
    workOnLabel_ = label("workOn", twipsRect(600, 5470, 8400, 370), 16);
    // Filled at the end of a session: today's practice in every window.
    practiceTodayLabel_ = label("practiceToday", twipsRect(600, 5850, 8400, 370), 16);

    const auto button = [this](const char* name, int place, const char* caption, art::Theme theme,
                               const char* emoji) {
        // The five buttons sit 1700 twips apart from x 600, so the last one spans 7400 to 8980.
        return ui::artButton(
            this, QString::fromLatin1(name),
            twipsRect(600 + place * kButtonStep, kButtonTop, kButtonWidth, 540),
            {.caption = QString::fromUtf8(caption), .theme = theme, .emoji = QString::fromUtf8(emoji)});
    };
    startButton_ = button("startButton", 0, "开始练习", art::Theme::Sky, "▶️");
    connect(startButton_, &ui::PictureButton::clicked, this, &znlxFORM::start);
    okButton_ = button("okButton", 1, "确定", art::Theme::Mint, "✅");
    okButton_->setToolTip(QStringLiteral("算好了就点这里，或者按回车"));
    connect(okButton_, &ui::PictureButton::clicked, this, [this] {
        if (practice_.soundOn())
            ui::PlaySoundEffect(ui::Sound::Click);
        submit();
    });
    auto* map = button("mapButton", 2, "知识地图", art::Theme::Lilac, "🗺️");
    map->setToolTip(QStringLiteral("看看哪些题已经会了，哪些题还要多练"));
    connect(map, &ui::PictureButton::clicked, this, [this] {
        if (practice_.soundOn())
            ui::PlaySoundEffect(ui::Sound::Click);
        // Opens the window registered as kstuFRM, which is the fact map.
        ui::Navigator::instance().open("kstuFRM", this, ui::Opener::Stays);
    });
    soundButton_ = button("soundButton", 3, "声音：开", art::Theme::Sunny, "🔔");
    connect(soundButton_, &ui::PictureButton::clicked, this, [this] {
        practice_.setSound(!practice_.soundOn());
        refresh();
    });
    auto* leave = button("closeButton", 4, "关闭", art::Theme::Peach, "🚪");
    setLeaveButton(leave);
    connect(leave, &ui::PictureButton::clicked, this, [this] {
        // The session is recorded as left before the timer stops and the main menu takes over.
        practice_.leave();
        clock_->stop();
        ui::Navigator::instance().showMainMenu(this);
    });

    // The timer is created stopped; only start runs it, and only when a session is actually under
    // way.
    clock_ = new QTimer(this);
    clock_->setObjectName(QStringLiteral("Timer1"));
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &znlxFORM::clockTick);

    refresh();
}

// Closed any way at all, a session under way is still recorded.
znlxFORM::~znlxFORM()
{
    practice_.leave();
}

QLabel* znlxFORM::label(const char* name, QRect twips, int pixelSize, bool bold)
{
    return ui::themedLabel(this, name, twips, pixelSize, bold, kTheme);
}

void znlxFORM::start()
{
    if (practice_.soundOn())
        ui::PlaySoundEffect(ui::Sound::NewGame);
    practice_.start();
    // start can end the session at once when nothing is due, and then the timer stays stopped.
    if (practice_.running())
        clock_->start();
    // The first answer's time counts from here.
    shownAt_.start();
    refresh();
    answer_->setFocus();
}

void znlxFORM::clockTick()
{
    practice_.tick();
    // Stops once tick has reached kSeconds and the session has finished.
    if (!practice_.running())
        clock_->stop();
    refresh();
}

void znlxFORM::submit()
{
    if (!practice_.running())
        return;
    // An invalid timer gives 0 ms, which counts as a quick answer.
    const bool right = practice_.submit(shownAt_.isValid() ? shownAt_.elapsed() : 0);
    if (practice_.soundOn())
        ui::PlaySoundEffect(right ? ui::Sound::Win : ui::Sound::Lose);
    // The answer may have used up the session's problems, which finishes it.
    if (!practice_.running())
        clock_->stop();
    // Restarted so the next problem is timed from when it appears.
    shownAt_.start();
    refresh();
    answer_->setFocus();
}

void znlxFORM::refresh()
{
    const std::optional<facts::Fact>& fact = practice_.problem();
    const std::array<QString, 4> row =
        fact ? std::array<QString, 4>{QString::number(facts::leftOf(*fact)),
                                      fromUtf8(std::string(facts::signText(fact->operation))),
                                      QString::number(facts::rightOf(*fact)), QStringLiteral("=")}
             : std::array<QString, 4>{};
    for (std::size_t i = 0; i < slots_.size(); ++i)
        slots_[i]->setText(row[i]);
    rowNote_->setText(practice_.running() ? QString()
                      : practice_.finished() ? QStringLiteral("🎉 今天的练习完成了，明天再来吧！")
                                             : QStringLiteral("点“开始练习”，题目会出现在这里"));
    // ask clears typed() after each answer, so this empties the box for the next problem.
    answer_->setText(fromUtf8(practice_.typed()));
    answer_->setVisible(practice_.running());
    okButton_->setEnabled(practice_.running());
    const std::optional<bool> last = practice_.lastRight();
    using Look = ui::AnswerVerdict::Look;
    verdict_.show(!last ? Look::Hidden : *last ? Look::Right : Look::Wrong);

    numberLabel_->setText(
        QStringLiteral("第%1题 / 共%2题").arg(std::max(practice_.number(), 1)).arg(practice_.length()));
    rightLabel_->setText(QStringLiteral("对%1道").arg(practice_.rights()));
    wrongLabel_->setText(QStringLiteral("错%1道").arg(practice_.wrongs()));
    const int left = practice_.secondsLeft();
    // For example, 83 seconds left shows as "1分23秒".
    timeLabel_->setText(QStringLiteral("%1分%2秒").arg(left / 60).arg(left % 60, 2, 10, QLatin1Char('0')));
    statusLabel_->setText(fromUtf8(practice_.status()));
    for (int k = 0; k < facts::SmartPractice::kStars; ++k)
        stars_[static_cast<std::size_t>(k)]->setVisible(practice_.starShown(k));

    if (practice_.finished()) {
        learnedLabel_->setText(fromUtf8(practice_.learnedText() + "　" + practice_.firstRightText()));
        practiceTodayLabel_->setText(fromUtf8(practice_.practiceTodayText()));
        workOnLabel_->setText(fromUtf8(practice_.workOnText()));
    } else {
        practiceTodayLabel_->clear();
        // Outside a session the record is read from the file at every refresh, along with any
        // waiting fed answers. During a session, record_ already holds this session's answers.
        const facts::FactRecord& record = practice_.running() ? practice_.record() : facts::loadRecord();
        learnedLabel_->setText(
            QStringLiteral("已经熟练 %1 道，正在学 %2 道")
                .arg(record.count(facts::Knowledge::Fluent))
                .arg(record.count(facts::Knowledge::Learning) + record.count(facts::Knowledge::OftenWrong)));
        workOnLabel_->setText(QStringLiteral("还有 %1 道没练过，练完这里会告诉你今天学会了什么")
                                  .arg(record.count(facts::Knowledge::Never)));
    }
    // Repainted at every refresh so that the caption and icon follow the sound setting.
    ui::paintArtButton(
        soundButton_,
        {.caption = practice_.soundOn() ? QStringLiteral("声音：开") : QStringLiteral("声音：关"),
         .theme = art::Theme::Sunny,
         .emoji = practice_.soundOn() ? QStringLiteral("🔔") : QStringLiteral("🔕")});
}

void znlxFORM::prepareForSnapshot()
{
    showSnapshotFace(0);
}

void znlxFORM::showSnapshotFace(int face)
{
    // The snapshot's own data folder: a few sessions' worth of answers, then a session under way
    // (face 0) or just finished (face 1).
    start();
    // Face 0 answers 7 problems and face 1 up to 40, stopping early if the session ends. Answers i
    // = 3, 8, 13 and so on are one too high and take 5.2 s; the rest are right in 1.8 s, which is
    // quick.
    for (int i = 0; practice_.running() && i < (face == 0 ? 7 : 40); ++i) {
        const facts::Fact fact = *practice_.problem();
        const bool miss = i % 5 == 3;
        practice_.setTyped(std::to_string(facts::answerOf(fact) + (miss ? 1 : 0)));
        practice_.submit(miss ? 5200 : 1800);
    }
    if (face == 0) {
        // Types the first digit of the answer, as if the child were midway through typing. The 83
        // ticks leave 217 seconds, shown as "3分37秒".
        practice_.setTyped(std::to_string(facts::answerOf(*practice_.problem())).substr(0, 1));
        for (int second = 0; second < 83; ++second)
            practice_.tick();
    }
    refresh();
}

} // namespace kalvora
