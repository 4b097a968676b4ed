/*
 * Builds the mistake book's fixed layout in twips and mirrors MistakeDrill in it. Text typed in
 * the single answer box goes to drill_.setTyped as it is edited. Enter or the OK button calls
 * submit, which plays the drill's cheer and redraws. The button handlers change the drill first
 * and then call refresh, which sets every label from the drill and moves the answer box over the
 * row slot the current problem leaves blank. The close button, leaving from the desktop and
 * destruction all call drill_.leave.
 */
#include "mistake_drill_window.h"

#include "practice/cheer_sound.h"

#include "ui/answer_box.h"
#include "ui/art_button.h"
#include "ui/controls.h"
#include "ui/sound.h"
#include "ui/speech.h"
#include "ui/twips.h"
#include "ui/utf8_text.h"

#include <QFileInfo>
#include <QLabel>

namespace kalvora {

using ui::px;
using ui::twipsRect;

namespace {

constexpr art::Theme kTheme = art::Theme::Berry;
constexpr int kRowTop = 1900;
constexpr int kRowHeight = 615;
// The five row slots in twips, each ending before the next begins: 600+1935=2535 is left of 2700.
constexpr std::array<int, 5> kRowLefts = {600, 2700, 3900, 6000, 7200};
constexpr std::array<int, 5> kRowWidths = {1935, 1200, 1935, 1200, 1935};

} // namespace

// The form is 9600 by 7200 twips.
ctbFORM::ctbFORM() : FormWindow(QStringLiteral("ctbFORM"), 9600, 7200)
{
    const QString title = ui::fromUtf8(practice::kMistakeBookTitle);
    setWindowTitle(title);
    setBackground(art::background({
        .size = size(),
        .theme = kTheme,
        .title = title,
        .motto = QStringLiteral("做错的题再做一次，每道题做对就过关"),
        .panels = {twipsRect(480, 1780, 8640, 860), twipsRect(480, 2760, 8640, 1300),
                   twipsRect(480, 4180, 8640, 1900)},
        .decorations = QStringLiteral("📕 ⭐"),
        .bannerHeight = 60,
    }));

    sourceLabel_ = label("source", twipsRect(600, 1230, 8400, 330), 13);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i] = label(QStringLiteral("rowSlot%1").arg(i + 1).toLatin1().constData(),
                          twipsRect(kRowLefts[i], kRowTop, kRowWidths[i], kRowHeight), 30, true);
        slots_[i]->setAlignment(Qt::AlignCenter);
    }
    answer_ = new ui::AnswerBox(QStringLiteral("Text1"), this);
    ui::styleAnswerBox(answer_, kTheme);
    // Only the user's edits emit textEdited, so refresh setting the box's text does not loop back
    // into the drill.
    connect(answer_, &QLineEdit::textEdited, this,
            [this](const QString& text) { drill_.setTyped(text.toStdString()); });
    connect(answer_, &ui::AnswerBox::entered, this, &ctbFORM::submit);

    label("scoreIcon", twipsRect(600, 2880, 330, 330), 12)
        ->setPixmap(art::emoji(QStringLiteral("⭐"), px(330)));
    scoreLabel_ = label("score", twipsRect(960, 2880, 1500, 330), 17, true);
    label("wrongIcon", twipsRect(2600, 2880, 330, 330), 12)
        ->setPixmap(art::emoji(QStringLiteral("❌"), px(330)));
    wrongLabel_ = label("wrongCount", twipsRect(2960, 2880, 1500, 330), 17, true);
    remainingLabel_ = label("remaining", twipsRect(4600, 2880, 2300, 330), 15, true);
    statusLabel_ = label("status", twipsRect(600, 3400, 8400, 330), 15);

    okButton_ = ui::artButton(
        this, QStringLiteral("okButton"), twipsRect(7100, 2840, 1900, 480),
        {.caption = QStringLiteral("确定"), .theme = art::Theme::Mint, .emoji = QStringLiteral("✅")});
    okButton_->setToolTip(QStringLiteral("小朋友，如果您觉得自己回答正确的话，就点这里吧。"));
    // The click plays only with sound on; submit itself does nothing once the drill is done.
    connect(okButton_, &ui::PictureButton::clicked, this, [this] {
        if (drill_.soundOn())
            ui::PlaySoundEffect(ui::Sound::Click);
        submit();
    });

    label("starCaption", twipsRect(600, 4260, 3200, 300), 14, true)->setText(QStringLiteral("星级显示"));
    for (int k = 0; k < practice::kStars; ++k) {
        const QRect place = twipsRect(660 + (k % 14) * 300, 4640 + (k / 14) * 320, 285, 285);
        // A star label drawn with false stays visible here, and a second star label sits on top;
        // refresh shows or hides the top one.
        label("starPlace", place, 10)->setPixmap(art::star(place.width(), false));
        QLabel* star = label(QStringLiteral("star%1").arg(k + 1).toLatin1().constData(), place, 10);
        star->setPixmap(art::star(place.width()));
        stars_[static_cast<std::size_t>(k)] = star;
    }

    auto* again = ui::artButton(
        this, QStringLiteral("againButton"), twipsRect(600, 6280, 2200, 520),
        {.caption = QStringLiteral("从头再练"), .theme = art::Theme::Sky, .emoji = QStringLiteral("🔁")});
    connect(again, &ui::PictureButton::clicked, this, [this] {
        if (drill_.soundOn())
            ui::PlaySoundEffect(ui::Sound::Click);
        drill_.restart();
        refresh();
    });
    soundButton_ = ui::artButton(
        this, QStringLiteral("soundButton"), twipsRect(3000, 6280, 2200, 520),
        {.caption = QStringLiteral("声音开关"), .theme = art::Theme::Sunny, .emoji = QStringLiteral("🔔")});
    connect(soundButton_, &ui::PictureButton::clicked, this, [this] {
        drill_.setSound(!drill_.soundOn());
        refresh();
    });
    auto* leave = ui::artButton(
        this, QStringLiteral("closeButton"), twipsRect(6800, 6280, 2200, 520),
        {.caption = QStringLiteral("关闭"), .theme = art::Theme::Peach, .emoji = QStringLiteral("🚪")});
    connect(leave, &ui::PictureButton::clicked, this, [this] {
        drill_.leave();
        close();
    });
    // Gives no text to read once no problem remains.
    ui::readAloudButton(this, twipsRect(5350, 6280, 1300, 520), art::Theme::Lilac, [this] {
        return drill_.remaining() > 0 ? QString::fromStdString(practice::askedLine(drill_.problem()))
                                      : QString();
    });
    setLeaveButton(leave);

    refresh();
}

ctbFORM::~ctbFORM()
{
    drill_.leave();
}

void ctbFORM::leaveFromDesktop()
{
    drill_.leave();
    FormWindow::leaveFromDesktop();
}

QLabel* ctbFORM::label(const char* name, QRect twips, int pixelSize, bool bold)
{
    return ui::themedLabel(this, name, twips, pixelSize, bold, kTheme);
}

bool ctbFORM::practiseFile(const QString& path)
{
    // Set before practise, which passes source_ to the drill as the run's content.
    source_ = QFileInfo(path).fileName();
    std::vector<practice::Problem> problems =
        practice::problemsOf(records::readWrongProblemFile(path.toStdString()));
    const bool any = !problems.empty();
    // Runs even for an empty list, so the drill resets and shows its message for a file with
    // nothing to drill.
    practise(std::move(problems));
    return any;
}

void ctbFORM::practise(std::vector<practice::Problem> problems)
{
    drill_.practise(std::move(problems), source_.toStdString());
    refresh();
    answer_->setFocus();
}

void ctbFORM::prepareForSnapshot()
{
    source_ = QStringLiteral("错题2026年12月13日19时05分07秒.txt");
    std::vector<practice::Problem> problems;
    // Lines that readRecordLine rejects are dropped.
    for (const char* line : {"12+5=16×", "30÷6=4×", "7+=15×", "-8=3×", "9×6=56×", "41-17=23×"})
        if (const auto problem = practice::readRecordLine(line))
            problems.push_back(*problem);
    practise(std::move(problems));
    // Of the first three problems asked, the first and third are answered right and the second is
    // off by one, so it goes to the back of the queue. "1" is then left typed in the box.
    for (int i = 0; i < 3; ++i) {
        drill_.setTyped(std::to_string(drill_.problem().answer + (i == 1 ? 1 : 0)));
        drill_.submit();
    }
    drill_.setTyped("1");
    refresh();
}

void ctbFORM::submit()
{
    // Enter in the box still calls this once the drill is done.
    if (drill_.done())
        return;
    practice::playCheer(drill_.submit());
    refresh();
    answer_->setFocus();
}

void ctbFORM::refresh()
{
    sourceLabel_->setText(source_.isEmpty()
                              ? QStringLiteral("在“各类练习及试卷存盘情况管理”里选一个错题文件，点“错题再练”")
                              : QStringLiteral("错题文件：") + source_);
    const std::array<std::string, 5> row = drill_.row();
    // The slot under the answer box is left blank so its text does not show through.
    const int slot = practice::answerSlot(drill_.problem().layout);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i]->setText(static_cast<int>(i) == slot ? QString() : QString::fromStdString(row[i]));
    }
    answer_->setGeometry(twipsRect(kRowLefts[static_cast<std::size_t>(slot)], kRowTop,
                                   kRowWidths[static_cast<std::size_t>(slot)], kRowHeight));
    // submit clears the typed answer, so after each answer the box shows empty.
    answer_->setText(QString::fromStdString(drill_.typed()));
    answer_->setVisible(!drill_.done());
    okButton_->setEnabled(!drill_.done());
    // Once done, problem() is the empty problem, so every slot is cleared.
    if (drill_.done())
        for (QLabel* shown : slots_)
            shown->clear();
    scoreLabel_->setText(QString::number(drill_.score()) + QStringLiteral("分"));
    wrongLabel_->setText(QStringLiteral("错") + QString::number(drill_.wrongCount()) + QStringLiteral("次"));
    remainingLabel_->setText(QStringLiteral("还剩%1题 / 共%2题").arg(drill_.remaining()).arg(drill_.total()));
    statusLabel_->setText(QString::fromStdString(drill_.status()));
    for (int k = 0; k < practice::kStars; ++k)
        stars_[static_cast<std::size_t>(k)]->setVisible(drill_.starShown(k));
    // The sound button is repainted so its caption and emoji match the sound setting.
    ui::paintArtButton(soundButton_,
                       {.caption = drill_.soundOn() ? QStringLiteral("声音：开") : QStringLiteral("声音：关"),
                        .theme = art::Theme::Sunny,
                        .emoji = drill_.soundOn() ? QStringLiteral("🔔") : QStringLiteral("🔕")});
}

} // namespace kalvora
