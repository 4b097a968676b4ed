// The standard practice's controls: where each stands, what it shows and what a click does.
#include "standard_practice_window.h"

#include "standard_practice_panels.h"

#include "ui/answer_box.h"
#include "ui/art_button.h"
#include "ui/controls.h"
#include "ui/navigator.h"
#include "ui/twips.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

namespace kalvora {

using practice::Mode;
using practice::OperationSet;
using ui::px;
using ui::twipsRect;

// Every label takes the form's kTheme, so only the name, the twips rectangle, the size and the
// boldness vary.
QLabel* Form1::label(const char* name, QRect twips, int pixelSize, bool bold)
{
    return ui::themedLabel(this, name, twips, pixelSize, bold, kTheme);
}

ui::PictureButton* Form1::button(const char* name, QRect twips, const QString& caption, art::Theme theme,
                                 const QString& emoji, const QString& tip)
{
    auto* made = ui::artButton(this, QString::fromLatin1(name), twips,
                               {.caption = caption, .theme = theme, .emoji = emoji});
    // An empty tip leaves the button without a tooltip, as for Picture35 below.
    if (!tip.isEmpty())
        made->setToolTip(tip);
    return made;
}

void Form1::buildChoices()
{
    label("contentCaption", twipsRect(320, 3740, 2400, 300), 14, true)->setText(QStringLiteral("练习内容"));
    struct SetButton {
        const char* name;
        OperationSet set;
        const char* caption;
        const char* emoji;
        const char* tip;
    };
    const SetButton sets[] = {
        {"Picture1", OperationSet::AddSub, "加减练习", "➕", "进行加减法的各种练习"},
        {"Picture2", OperationSet::MulDiv, "乘除练习", "✖️", "进行乘除法的各种练习"},
        {"Picture35", OperationSet::SimpleMulDiv, "低位乘除", "🔟", ""},
    };
    // The set buttons stack 540 twips apart from 4070 (4070, 4610, 5150). Each is 480 twips tall,
    // which leaves a 60-twip gap.
    int top = 4070;
    for (const SetButton& s : sets) {
        auto* made = button(s.name, twipsRect(360, top, 2440, 480), QString::fromUtf8(s.caption),
                            art::Theme::Sunny, QString::fromUtf8(s.emoji), QString::fromUtf8(s.tip));
        // The set is copied out so the lambda captures a value; s refers into sets, which goes
        // away when buildChoices returns.
        const OperationSet set = s.set;
        connect(made, &ui::PictureButton::clicked, this, [this, set] {
            clickSound();
            drill_->chooseSet(set);
            refresh();
        });
        top += 540;
    }

    modeSpots_ = {twipsRect(480, 5770, 900, 420), twipsRect(1740, 5770, 900, 420)};
    const std::array<const char*, 2> modeNames = {"Label26", "Label29"};
    const std::array<QString, 2> modeCaptions = {QStringLiteral("计算练习"), QStringLiteral("填空练习")};
    const std::array<QString, 2> modeTips = {QStringLiteral("练习内容为计算练习"),
                                             QStringLiteral("练习内容为填空练习")};
    for (std::size_t i = 0; i < 2; ++i) {
        auto* made = button(modeNames[i], modeSpots_[i], modeCaptions[i], art::Theme::Mint, {}, modeTips[i]);
        // Index 0 is calculation with the right-pointing arrow, and index 1 is fill-in with the
        // left-pointing one.
        const Mode mode = i == 0 ? Mode::Calculation : Mode::FillIn;
        connect(made, &ui::PictureButton::clicked, this, [this, mode] {
            clickSound();
            drill_->chooseMode(mode);
            refresh();
        });
        // Each arrow is made at the origin, 240 twips square, with its pixmap sized from the same
        // 240 twips.
        modeArrows_[i] = label(i == 0 ? "modeArrowLeft" : "modeArrowRight", twipsRect(0, 0, 240, 240), 12);
        modeArrows_[i]->setPixmap(art::emoji(i == 0 ? QStringLiteral("👉") : QStringLiteral("👈"), px(240)));
    }

    paperView_ = new QPlainTextEdit(this);
    paperView_->setObjectName(QStringLiteral("paperView"));
    paperView_->setGeometry(twipsRect(300, 6330, 2560, 1280));
    paperView_->setReadOnly(true);
    paperView_->setFont(art::uiFont(13));
    // The border uses the theme's accent lightened by a factor of 1.4.
    paperView_->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: #fffdf5; border: 2px solid %1; border-radius: 6px; }")
            .arg(art::palette(kTheme).accent.lighter(140).name()));

    label("rangeCaption", twipsRect(3100, 3740, 1900, 300), 14, true)->setText(QStringLiteral("出题范围"));
    // The loop runs one past kRangeSpots. Indexes 0-7 make the fixed spots, and index 8, equal to
    // kCustomSpot, makes the custom opener and breaks. Spots stand 400 twips apart, so the
    // opener's top is 4070+8*400 = 7270.
    for (std::size_t i = 0; i <= practice::kRangeSpots.size(); ++i) {
        const bool custom = i == practice::kRangeSpots.size();
        const QRect spot = twipsRect(3380, 4070 + static_cast<int>(i) * 400, 1400, 370);
        rangeSpots_.push_back(spot);
        if (custom) {
            auto* opener =
                button("Label30", spot, QStringLiteral("自定义"), art::Theme::Lilac,
                       QStringLiteral("🎛️"), QStringLiteral("打开“出题范围任意选择器”，进行精细调整"));
            connect(opener, &ui::PictureButton::clicked, this, [this] {
                clickSound();
                drill_->openPicker();
                refresh();
            });
            break;
        }
        const practice::RangeSpot& r = practice::kRangeSpots[i];
        // Two hot spots choose 1000; the second one says it in words.
        const QString caption =
            r.control == "Label38" ? QStringLiteral("一千以内") : QStringLiteral("%1以内").arg(r.range);
        // The name is copied into a std::string because a string_view need not end in a zero. The
        // c_str pointer lasts only for this call.
        auto* made = button(std::string(r.control).c_str(), spot, caption, art::Theme::Sky, {},
                            QStringLiteral("将范围设置在%1以内").arg(r.range));
        const int index = static_cast<int>(i);
        // Only Label25 passes false as chooseRange's second argument; every other spot passes
        // true.
        const bool silent = r.control == "Label25";
        connect(made, &ui::PictureButton::clicked, this,
                [this, index, silent] { chooseRange(index, !silent); });
    }
    // The range arrows are made once, after every spot, and both start at the origin.
    for (std::size_t i = 0; i < 2; ++i) {
        rangeArrows_[i] = label(i == 0 ? "rangeArrowLeft" : "rangeArrowRight", twipsRect(0, 0, 240, 240), 12);
        rangeArrows_[i]->setPixmap(art::emoji(i == 0 ? QStringLiteral("👉") : QStringLiteral("👈"), px(240)));
    }
}

void Form1::buildKeypad()
{
    // Keys 1-9 in three rows, then clear, 0 and delete.
    constexpr std::array<int, 3> lefts = {5300, 6320, 7340};
    for (int digit = 0; digit <= 9; ++digit) {
        // place maps keys 1-9 to 0-8 and key 0 to 10. Key 7 lands at place 6: column 0, row 2, so
        // left 5300 and top 3800+2*600 = 5000. Key 0 lands at place 10: column 1, row 3, so left
        // 6320 and top 5600, between clear and delete.
        const int place = digit == 0 ? 10 : digit - 1;
        // Key 0 is Picture12, and keys 1-9 are Picture3 to Picture11.
        const QByteArray name =
            digit == 0 ? QByteArray("Picture12") : QByteArray("Picture") + QByteArray::number(digit + 2);
        const QRect where =
            twipsRect(lefts[static_cast<std::size_t>(place % 3)], 3800 + place / 3 * 600, 900, 540);
        auto* key = button(name.constData(), where, QString::number(digit), art::Theme::Sunny);
        const char typed = static_cast<char>('0' + digit);
        // Digit keys play no click sound, unlike clear, delete and OK.
        connect(key, &ui::PictureButton::clicked, this, [this, typed] {
            drill_->typeDigit(typed);
            refresh();
        });
        // runControls_ collects the ten digit keys and, below, clear, delete and OK.
        runControls_.push_back(key);
        rememberKey(Qt::Key_0 + digit, key, {.caption = QString::number(digit), .theme = art::Theme::Sunny});
    }
    auto* clear = button("Picture15", twipsRect(lefts[0], 5600, 900, 540), QStringLiteral("清除"),
                         art::Theme::Peach, {}, QStringLiteral("删除输入框中的内容"));
    connect(clear, &ui::PictureButton::clicked, this, [this] {
        clickSound();
        drill_->clearAnswer();
        refresh();
        // Clear gives the focus back to the answer box; delete does not.
        answer_->setFocus();
    });
    auto* erase = button("Picture14", twipsRect(lefts[2], 5600, 900, 540), QStringLiteral("删除"),
                         art::Theme::Peach, {}, QStringLiteral("向前删除输入框中的内容"));
    connect(erase, &ui::PictureButton::clicked, this, [this] {
        clickSound();
        drill_->deleteFirst();
        refresh();
    });
    auto* ok =
        button("Picture13", twipsRect(5300, 6200, 2940, 560), QStringLiteral("确定"), art::Theme::Mint,
               QStringLiteral("👍"), QStringLiteral("小朋友，如果您觉得自己回答正确的话，就点这里吧。"));
    connect(ok, &ui::PictureButton::clicked, this, [this] {
        clickSound();
        submit();
    });
    runControls_.insert(runControls_.end(), {clear, erase, ok});
    // Delete clears the whole answer. Backspace runs deleteFirst, which drops the first character
    // only when at least two are typed.
    rememberKey(Qt::Key_Delete, clear, {.caption = QStringLiteral("清除"), .theme = art::Theme::Peach});
    rememberKey(Qt::Key_Backspace, erase, {.caption = QStringLiteral("删除"), .theme = art::Theme::Peach});
    // Only Qt::Key_Enter is registered here for OK.
    rememberKey(Qt::Key_Enter, ok,
                {.caption = QStringLiteral("确定"), .theme = art::Theme::Mint, .emoji = QStringLiteral("👍")});

    auto* speaker = label("soundCaption", twipsRect(5260, 6910, 300, 360), 12);
    speaker->setPixmap(art::emoji(QStringLiteral("🔊"), px(300)));
    auto* on = button("Label43", twipsRect(5560, 6910, 400, 360), QStringLiteral("开"), art::Theme::Mint);
    auto* off = button("Label44", twipsRect(6000, 6910, 400, 360), QStringLiteral("关"), art::Theme::Peach);
    // The sound buttons change only the drill's setting, with no click sound either way.
    connect(on, &ui::PictureButton::clicked, this, [this] {
        drill_->setSound(true);
        refresh();
    });
    connect(off, &ui::PictureButton::clicked, this, [this] {
        drill_->setSound(false);
        refresh();
    });
    soundIndicator_ = label("soundIndicator", twipsRect(kSoundOffX, 7310, 200, 200), 10);
    soundIndicator_->setPixmap(art::emoji(QStringLiteral("🔺"), px(200)));
    auto* chart = button("Picture33", twipsRect(6600, 6910, 1640, 560), QStringLiteral("成绩图"),
                         art::Theme::Sunny, QStringLiteral("📊"));
    connect(chart, &ui::PictureButton::clicked, this, [this] {
        // The chart is refreshed before it is shown, so it reads the scores as they stand at the
        // click.
        chart_->refresh();
        chart_->show();
        chart_->raise();
    });
}

void Form1::buildRunPanel()
{
    startButton_ =
        button("Picture16", twipsRect(8500, 3800, 1550, 560), QStringLiteral("开始"), art::Theme::Mint,
               QStringLiteral("🚀"), QStringLiteral("开始进行练习，正确将有鼓声鼓励！"));
    connect(startButton_, &ui::PictureButton::clicked, this, &Form1::start);
    stopButton_ = button("Picture17", twipsRect(10150, 3800, 1550, 560), QStringLiteral("停止"),
                         art::Theme::Peach, QStringLiteral("✋"), QStringLiteral("停止练习"));
    connect(stopButton_, &ui::PictureButton::clicked, this, &Form1::stop);

    // The ten running lights stand 310 twips apart from 8550, and the five minute lights stand 420
    // apart.
    for (int i = 0; i < practice::kRunningLights; ++i)
        runningLights_[static_cast<std::size_t>(i)] =
            label(QStringLiteral("runningLight%1").arg(i + 1).toLatin1().constData(),
                  twipsRect(8550 + i * 310, 4470, 270, 270), 10);
    for (int i = 0; i < practice::kMinuteLights; ++i)
        minuteLights_[static_cast<std::size_t>(i)] =
            label(QStringLiteral("minuteLight%1").arg(i + 1).toLatin1().constData(),
                  twipsRect(8550 + i * 420, 4830, 330, 330), 10);
    label("minuteCaption", twipsRect(10700, 4830, 1000, 330), 13)->setText(QStringLiteral("五分钟"));
    label("starCaption", twipsRect(8520, 5190, 3200, 300), 14, true)->setText(QStringLiteral("星级显示"));
    for (int k = 0; k < practice::kStars; ++k) {
        // Stars stand 14 to a row, 230 twips apart, with rows 250 apart. Star 15 (k 14) opens the
        // second row at left 8470, top 5760.
        const QRect place = twipsRect(8470 + (k % 14) * 230, 5510 + (k / 14) * 250, 225, 225);
        // An unlit star marks each place of the board until its star is won.
        label("starPlace", place, 10)->setPixmap(art::star(place.width(), false));
        QLabel* star = label(QStringLiteral("star%1").arg(k + 1).toLatin1().constData(), place, 10);
        star->setPixmap(art::star(place.width()));
        stars_[static_cast<std::size_t>(k)] = star;
    }

    auto* savePaper = button("Picture18", twipsRect(8500, 6370, 1550, 500), QStringLiteral("存试卷"),
                             art::Theme::Sky, QStringLiteral("💾"),
                             QStringLiteral("将试卷以年月日分秒的起名方式保存在本软件目录的文本文件中"));
    connect(savePaper, &ui::PictureButton::clicked, this, [this] { save(true); });
    auto* saveWrong = button("Picture41", twipsRect(10150, 6370, 1550, 500), QStringLiteral("存错题"),
                             art::Theme::Sky, QStringLiteral("📕"));
    connect(saveWrong, &ui::PictureButton::clicked, this, [this] { save(false); });
    auto* records = button("Picture23", twipsRect(8500, 6950, 1030, 500), QStringLiteral("成绩记录"),
                           art::Theme::Lilac, {}, QStringLiteral("查看各个时期您的成绩"));
    connect(records, &ui::PictureButton::clicked, this, &Form1::openRecords);
    auto* help =
        button("Picture27", twipsRect(9580, 6950, 1030, 500), QStringLiteral("帮助"), art::Theme::Lilac);
    auto* leaveButton =
        button("Picture24", twipsRect(10660, 6950, 1040, 500), QStringLiteral("退出"), art::Theme::Peach, {},
               QStringLiteral("退出本软件后，软件将自动记录退出的时间"));
    auto* helpCorner =
        button("Picture36", twipsRect(9600, 240, 600, 600), QStringLiteral("?"), art::Theme::Lilac);
    auto* closeCorner = button("Picture26", twipsRect(10290, 240, 600, 600), QStringLiteral("✕"),
                               art::Theme::Peach, {}, QStringLiteral("关闭"));
    // Both help buttons play a click and open Form4 through the navigator. The bottom help spot
    // does the same without a sound.
    for (auto* helper : {help, helpCorner})
        connect(helper, &ui::PictureButton::clicked, this, [this] {
            clickSound();
            ui::Navigator::instance().open("Form4", this);
        });
    // The two top exits call leave(true); the bottom exit spot calls leave(false).
    for (auto* leaver : {leaveButton, closeCorner})
        connect(leaver, &ui::PictureButton::clicked, this, [this] { leave(true); });
}

void Form1::buildBottom()
{
    label("runScoreCaption", twipsRect(400, 7880, 2100, 330), 14, true)
        ->setText(QStringLiteral("最近各次得分"));
    // Score slots stand 525 twips apart from 2535, so slot 11 runs from 7785 to 8285.
    for (int i = 0; i < practice::kRunSlots; ++i) {
        QLabel* slot = label(QStringLiteral("runScore%1").arg(i + 1).toLatin1().constData(),
                             twipsRect(2535 + i * 525, 7880, 500, 330), 14, true);
        slot->setAlignment(Qt::AlignCenter);
        runScoreLabels_[static_cast<std::size_t>(i)] = slot;
    }
    statusLabel_ = label("statusLine", twipsRect(3360, 8510, 4900, 330), 14, true);
    auto* helpSpot =
        button("Label33", twipsRect(300, 8470, 1300, 400), QStringLiteral("帮助说明"), art::Theme::Lilac);
    connect(helpSpot, &ui::PictureButton::clicked, this,
            [this] { ui::Navigator::instance().open("Form4", this); });
    auto* leaveSpot = button("Label31", twipsRect(1700, 8470, 1300, 400), QStringLiteral("退出练习"),
                             art::Theme::Peach, {}, QStringLiteral("退出软件"));
    connect(leaveSpot, &ui::PictureButton::clicked, this, [this] { leave(false); });

    results_ = new QListWidget(this);
    results_->setObjectName(QStringLiteral("List1"));
    results_->setGeometry(twipsRect(8400, 7790, 3400, 1240));
    results_->setFont(art::uiFont(12));
    results_->setStyleSheet(
        QStringLiteral("QListWidget { background: #fffdf5; border: 2px solid %1; border-radius: 6px; }")
            .arg(art::palette(kTheme).accent.lighter(140).name()));
    // The clicked item's row goes to the drill, which ignores rows outside its results; refresh
    // then shows whatever status the drill holds.
    connect(results_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        drill_->showResult(results_->row(item));
        refresh();
    });
}

} // namespace kalvora
