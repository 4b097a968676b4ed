/*
 * A practice window for fraction addition and subtraction that shows the problem of the chosen
 * content as stacked fractions, takes the answer in up to three boxes and shows the practice's
 * counters and verdict list. Content buttons and the Enter key in the denominator box are the only
 * ways into the practice: each call goes to FractionSums first, then the boxes are cleared,
 * refresh redraws everything from the practice's state, and focus returns to the first box.
 * refresh moves the problem row only when the content differs from placedFor_, since contents 1
 * and 3 and content 2 use different layouts.
 */
#include "fraction_sums_window.h"

#include "fractions/fraction_art.h"
#include "ui/art_button.h"
#include "ui/controls.h"
#include "ui/speech.h"
#include "ui/twips.h"
#include "ui/utf8_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace kalvora {

using ui::px;
using ui::twipsRect;

namespace {

constexpr int kRowTop = 1350;
constexpr int kFractionHeight = 850;
constexpr int kBoxWidth = 700;
constexpr int kBoxHeight = 330;
constexpr int kFractionPixels = 20;

// Where the parts of the problem row stand, in twips: without whole parts (contents 1 and 3) and with them.
struct RowPlaces {
    QRect first;
    int firstWholeWidth;
    QRect sign;
    QRect second;
    int secondWholeWidth;
    QRect equals;
    QRect whole;
    QRect numerator;
    QRect bar;
    QRect denominator;
};

// Contents 1 and 3 use a narrower row that starts further right, with no whole box; content 2
// widens each operand so that a 480-pixel column can hold its whole part, and pushes the answer
// boxes from 6420 to 6720 twips. The whole rect stays empty without whole parts because refresh
// hides that box then.
RowPlaces rowPlaces(bool withWholeParts)
{
    if (withWholeParts)
        return {twipsRect(2880, kRowTop, 1300, kFractionHeight),
                px(480),
                twipsRect(4200, 1500, 360, 500),
                twipsRect(4560, kRowTop, 1200, kFractionHeight),
                px(480),
                twipsRect(5760, 1500, 360, 500),
                twipsRect(6120, 1605, 450, 400),
                twipsRect(6720, kRowTop, kBoxWidth, kBoxHeight),
                twipsRect(6600, 1725, 900, 60),
                twipsRect(6720, 1880, kBoxWidth, kBoxHeight)};
    return {twipsRect(3060, kRowTop, 840, kFractionHeight),
            0,
            twipsRect(3900, 1500, 600, 500),
            twipsRect(4740, kRowTop, 840, kFractionHeight),
            0,
            twipsRect(5460, 1500, 600, 500),
            {},
            twipsRect(6420, kRowTop, kBoxWidth, kBoxHeight),
            twipsRect(6300, 1725, 940, 60),
            twipsRect(6420, 1880, kBoxWidth, kBoxHeight)};
}

} // namespace

tebxFRM::tebxFRM()
    : FormWindow(QStringLiteral("tebxFRM"), 7650, 3000),
      practice_(std::make_unique<fractions::FractionSums>(random_))
{
    setWindowTitle(ui::fromUtf8(fractions::FractionSums::kTitle));
    // Both panels sit right of the button column, which ends at 170 + 2340 = 2510 twips: the upper
    // one holds the content caption and counters, the lower one the problem row.
    setBackground(art::background({
        .size = size(),
        .theme = kTheme,
        .title = QStringLiteral("小学数学 4—5 年级基础强化附加练习（专题专练）"),
        .panels = {twipsRect(2640, 480, 4900, 720), twipsRect(2700, 1260, 4840, 1020)},
        // A low banner above the content buttons, without end pictures: the close button stands
        // at its right end.
        .bannerHeight = 20,
        .endPictures = false,
    }));
    // Both builders must run before refresh, which reads every label and box they create.
    buildContents();
    buildRow();
    refresh();
}

// However the window is left, the problems done go into the practice record.
tebxFRM::~tebxFRM()
{
    practice_->leave();
}

// The run is recorded before the base class handles leaving the desktop.
void tebxFRM::leaveFromDesktop()
{
    practice_->leave();
    FormWindow::leaveFromDesktop();
}

QLabel* tebxFRM::label(const char* name, QRect twips, int pixelSize, bool bold)
{
    return ui::textLabel(this, QString::fromLatin1(name), twips, art::uiFont(pixelSize, bold),
                         art::palette(kTheme).ink);
}

void tebxFRM::buildContents()
{
    struct ContentButton {
        const char* name;
        int content; // 0: a button that does nothing
        const char* caption;
        const char* tip;
    };
    // These are listed in on-screen order, so content 3 stands second and content 2 third. Buttons
    // with content 0 get the lilac theme and no click handler.
    const ContentButton buttons[] = {
        {"Picture1", 1, "分数同分母加减练习", ""},
        {"Picture4", 3, "分数异分母加减练习", "要求答案必须准确约分"},
        {"Picture3", 2, "同分母带分数加减练习", ""},
        {"sameDenominatorTimes", 0, "分数同分母乘法练习", ""},
        {"differentDenominatorTimes", 0, "分数异分母乘法练习", ""},
    };
    // Each button is 360 twips high with a 20-twip gap, so the tops run 480, 860, 1240, 1620 and
    // 2000, and the list starts below them at 2400.
    int top = 480;
    for (const ContentButton& b : buttons) {
        auto* made = ui::artButton(this, QString::fromLatin1(b.name), twipsRect(170, top, 2340, 360),
                                   {.caption = QString::fromUtf8(b.caption),
                                    .theme = b.content == 0 ? art::Theme::Lilac : art::Theme::Sunny});
        made->setToolTip(QString::fromUtf8(b.tip));
        if (b.content != 0) {
            const int content = b.content;
            connect(made, &ui::PictureButton::clicked, this, [this, content] { chooseContent(content); });
        }
        top += 380;
    }
    history_ = new QListWidget(this);
    history_->setObjectName(QStringLiteral("List1"));
    history_->setGeometry(twipsRect(170, 2400, 2340, 540));
    history_->setFont(art::uiFont(11));
    history_->setStyleSheet(
        QStringLiteral("QListWidget { background: #fffdf5; border: 2px solid %1; border-radius: 6px; }")
            .arg(art::palette(kTheme).accent.lighter(140).name()));

    auto* exit = ui::artButton(
        this, QStringLiteral("Picture2"), twipsRect(7200, 70, 375, 375),
        {.caption = QString(), .theme = art::Theme::Peach, .emoji = QStringLiteral("❌"), .round = true});
    exit->setToolTip(QStringLiteral("退出"));
    exit->describe(QStringLiteral("退出"));
    connect(exit, &ui::PictureButton::clicked, this, [this] {
        practice_->leave();
        close();
    });
    // Only a problem with a content gets read aloud, as the operands, the sign and "=" in the
    // one-line written form; with no content chosen the text is empty.
    ui::readAloudButton(this, twipsRect(6200, 2390, 1300, 500), art::Theme::Sky, [this] {
        const fractions::FractionSums& p = *practice_;
        if (p.content() == 0)
            return QString();
        return QString::fromStdString(fractions::writtenFraction(p.problem().first) + p.problem().sign +
                                      fractions::writtenFraction(p.problem().second) + "=");
    });
    setLeaveButton(exit);

    label("contentCaption", twipsRect(2760, 540, 1100, 280), 13)->setText(QStringLiteral("当前内容："));
    content_ = label("Label1", twipsRect(3860, 540, 3500, 280), 13, true);
    struct Counter {
        const char* caption;
        const char* name;
        int left;
    };
    // The groups are 1560 twips apart. Each has a caption 420 twips wide, then the value box 700
    // wide, then the unit, so the first group's value starts at 3180 and its unit at 3880.
    const Counter counters[] = {
        {"完成", "Label23", 2760}, {"正确", "Label26", 4320}, {"错误", "Label29", 5880}};
    std::array<QLabel*, 3> values{};
    for (std::size_t i = 0; i < std::size(counters); ++i) {
        const Counter& c = counters[i];
        // Caption and unit labels take the counter's name with a prefix, such as "captionLabel23",
        // so each child keeps a distinct object name.
        label((std::string("caption") + c.name).c_str(), twipsRect(c.left, 860, 420, 280), 13)
            ->setText(QString::fromUtf8(c.caption));
        values[i] = label(c.name, twipsRect(c.left + 420, 860, 700, 280), 13, true);
        values[i]->setAlignment(Qt::AlignCenter);
        label((std::string("unit") + c.name).c_str(), twipsRect(c.left + 1120, 860, 240, 280), 13)
            ->setText(QStringLiteral("道"));
    }
    done_ = values[0];
    right_ = values[1];
    wrong_ = values[2];
}

QLineEdit* tebxFRM::answerBox(const char* name)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setFont(art::uiFont(16, true));
    box->setAlignment(Qt::AlignCenter);
    // Twelve characters keep typed numbers short enough for the centred box.
    box->setMaxLength(12);
    box->setStyleSheet(
        QStringLiteral(
            "QLineEdit { background: #fffbe6; border: 2px solid %1; border-radius: 6px; color: %2; }")
            .arg(art::palette(kTheme).accent.name(), art::palette(kTheme).ink.name()));
    return box;
}

void tebxFRM::buildRow()
{
    // Row parts are created with empty geometry; placeRow gives them their places once a content
    // is known.
    first_ = label("firstFraction", {}, 12);
    sign_ = label("sign", {}, 28, true);
    sign_->setAlignment(Qt::AlignCenter);
    second_ = label("secondFraction", {}, 12);
    equals_ = label("equals", {}, 24, true);
    equals_->setAlignment(Qt::AlignCenter);
    equals_->setText(QStringLiteral("="));
    answerBar_ = label("answerBar", {}, 12);
    whole_ = answerBox("Text3");
    numerator_ = answerBox("Text1");
    denominator_ = answerBox("Text2");
    // Enter walks from the whole part to the numerator to the denominator, which marks the answer.
    connect(whole_, &QLineEdit::returnPressed, this, [this] { numerator_->setFocus(); });
    connect(numerator_, &QLineEdit::returnPressed, this, [this] { denominator_->setFocus(); });
    // mark reads all three boxes. The whole box is passed even when hidden, but FractionSums
    // ignores it outside content 2, and with no content chosen it counts nothing.
    connect(denominator_, &QLineEdit::returnPressed, this, &tebxFRM::mark);
}

void tebxFRM::chooseContent(int content)
{
    practice_->chooseContent(content);
    whole_->clear();
    numerator_->clear();
    denominator_->clear();
    refresh();
    // Focus goes to the whole box in content 2 and to the numerator otherwise, so typing can start
    // at once.
    firstBox()->setFocus();
}

void tebxFRM::mark()
{
    // The verdict is not used here; the counters and the list that refresh shows carry it.
    practice_->mark(whole_->text().toStdString(), numerator_->text().toStdString(),
                    denominator_->text().toStdString());
    whole_->clear();
    numerator_->clear();
    denominator_->clear();
    refresh();
    firstBox()->setFocus();
}

QLineEdit* tebxFRM::firstBox() const
{
    return practice_->withWholeParts() ? whole_ : numerator_;
}

void tebxFRM::placeRow()
{
    // placedFor_ is updated first so that refresh does not place the row again until the content
    // changes.
    placedFor_ = practice_->content();
    const RowPlaces places = rowPlaces(practice_->withWholeParts());
    first_->setGeometry(places.first);
    sign_->setGeometry(places.sign);
    second_->setGeometry(places.second);
    equals_->setGeometry(places.equals);
    whole_->setGeometry(places.whole);
    numerator_->setGeometry(places.numerator);
    answerBar_->setGeometry(places.bar);
    denominator_->setGeometry(places.denominator);
    // The bar is drawn after setGeometry because the pixmap takes the label's new size.
    answerBar_->setPixmap(art::fractionBar(answerBar_->size(), art::palette(kTheme).ink));
}

void tebxFRM::refresh()
{
    const fractions::FractionSums& p = *practice_;
    // This runs before the pictures are drawn, since stackedFraction sizes each operand to its
    // label's current geometry.
    if (placedFor_ != p.content())
        placeRow();
    const bool shown = p.content() != 0;
    for (QWidget* part : std::initializer_list<QWidget*>{first_, sign_, second_, equals_, answerBar_,
                                                         numerator_, denominator_})
        part->setVisible(shown);
    // The whole box shows only for content 2, even while the other parts are shown.
    whole_->setVisible(shown && p.withWholeParts());

    if (shown) {
        const RowPlaces places = rowPlaces(p.withWholeParts());
        // The whole-part width comes from the same layout table, so a mixed number's whole part
        // fills the column that rowPlaces reserved for it.
        const auto draw = [](QLabel* target, const fractions::Fraction& f, int wholeWidth) {
            target->setPixmap(art::stackedFraction(f, target->size(), wholeWidth, kFractionPixels,
                                                   art::palette(kTheme).ink));
        };
        draw(first_, p.problem().first, places.firstWholeWidth);
        draw(second_, p.problem().second, places.secondWholeWidth);
        sign_->setText(QString::fromStdString(p.problem().sign));
    }
    content_->setText(QString::fromStdString(p.contentName()));
    done_->setText(QString::number(p.done()));
    right_->setText(QString::number(p.right()));
    wrong_->setText(QString::number(p.wrong()));
    // Comparing counts is enough because the practice's history only grows by one line per mark or
    // is cleared when a content is chosen, so a change in count means a new or reset list. The
    // whole list is then rebuilt and scrolled to the newest verdict.
    if (history_->count() != static_cast<int>(p.history().size())) {
        history_->clear();
        for (const std::string& line : p.history())
            history_->addItem(QString::fromStdString(line));
        history_->scrollToBottom();
    }
}

void tebxFRM::prepareForSnapshot()
{
    // Mixed numbers, a few answers marked, the next answer half typed.
    random_.reseed(11);
    // After the fixed seed, content 2 draws the same mixed-number problems on every snapshot.
    chooseContent(2);
    for (int i = 0; i < 4; ++i) {
        const fractions::Fraction& e = practice_->problem().expected;
        // Marking the practice directly skips the window's box clearing. Only the third answer, i
        // == 2, has its numerator one too high, so the counters end at 4 done, 3 right and 1
        // wrong.
        practice_->mark(std::to_string(e.whole), std::to_string(e.numerator + (i == 2 ? 1 : 0)),
                        std::to_string(e.denominator));
    }
    // Only the whole part of the next answer is filled in, and its numerator and denominator stay
    // empty.
    whole_->setText(QString::number(practice_->problem().expected.whole));
    refresh();
}

} // namespace kalvora
