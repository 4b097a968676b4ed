/*
 * Shows a child's school term as picture buttons over a TermChoice model. The constructor makes
 * the twelve term buttons row by row, then the preschool button, then close. This buttons_ order
 * is both the order the arrow keys walk and the order buttonOf relies on: term n ≥ 1 is buttons_[n
 * - 1] and Preschool is buttons_[12]. refresh() repaints every button from the model. choose()
 * saves through the model and, only when saving works, emits termChosen and closes; otherwise the
 * window stays open with the reason.
 */
#include "term_window.h"

#include "ui/art/art.h"
#include "ui/art_button.h"
#include "ui/controls.h"
#include "ui/sound.h"
#include "ui/twips.h"

#include <QKeyEvent>
#include <QLabel>

namespace kalvora {

using ui::twipsRect;

namespace {

constexpr art::Theme kTheme = art::Theme::Sky;
constexpr int kColumns = 4;
constexpr int kTermButtons = 12;
// The term set now wears this colour, pressed in.
constexpr art::Theme kMarkedTheme = art::Theme::Peach;

// Each school year has its own picture and colour, so a child finds its year by sight.
struct Year {
    const char* emoji;
    art::Theme theme;
};
constexpr Year kYears[] = {
    {"🐣", art::Theme::Sunny},    {"🐥", art::Theme::Mint},     {"🐰", art::Theme::Sky},
    {"🦊", art::Theme::Lilac}, {"🦁", art::Theme::Berry}, {"🦅", art::Theme::Mint},
};
constexpr const char* kPreschoolEmoji = "🧸";

QString shown(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

art::ButtonLook lookOf(SchoolTerm term, QSize size, bool marked)
{
    const int index = static_cast<int>(term);
    // Term index 0 is preschool, and every two terms share one year. Indexes 1 and 2 take
    // kYears[0], and index 12 takes (12 - 1) / 2 = 5.
    const Year year = index == 0 ? Year{kPreschoolEmoji, art::Theme::Sunny} : kYears[(index - 1) / 2];
    return {.caption = shown(termName(term)),
            .size = size,
            .theme = marked ? kMarkedTheme : year.theme,
            .emoji = QString::fromUtf8(year.emoji)};
}

} // namespace

TermFRM::TermFRM() : FormWindow(QStringLiteral("TermFRM"), 9600, 7140)
{
    setWindowTitle(QStringLiteral("年级学期"));
    for (int i = 0; i < kTermButtons; ++i) {
        // The list is read from index 1 on, because index 0 is Preschool, whose button is made
        // separately below.
        const SchoolTerm term = allTerms()[static_cast<std::size_t>(i + 1)];
        // There are four columns and three rows. Button 6 lands at column 2 and row 1, at left 540
        // + 2 × 2160 = 4860 and top 1620 + 1380 = 3000.
        const QRect place = twipsRect(540 + (i % kColumns) * 2160, 1620 + (i / kColumns) * 1380, 2040, 1260);
        auto* button = ui::artButton(this, QStringLiteral("term%1").arg(i + 1), place,
                                     lookOf(term, place.size(), false));
        connect(button, &ui::PictureButton::clicked, this, [this, term] { choose(term); });
        buttons_.push_back(button);
    }
    const QRect preschoolPlace = twipsRect(540, 5940, 3000, 900);
    auto* preschool = ui::artButton(this, QStringLiteral("term0"), preschoolPlace,
                                    lookOf(SchoolTerm::Preschool, preschoolPlace.size(), false));
    connect(preschool, &ui::PictureButton::clicked, this, [this] { choose(SchoolTerm::Preschool); });
    buttons_.push_back(preschool);

    messageLabel_ =
        ui::themedLabel(this, "messageLabel", twipsRect(3720, 5940, 3840, 900), 14, false, kTheme);
    messageLabel_->setWordWrap(true);
    messageLabel_->setAlignment(Qt::AlignCenter);

    closeButton_ = ui::artButton(this, QStringLiteral("closeButton"), twipsRect(7740, 6120, 1320, 540),
                                 {.caption = QStringLiteral("关闭"), .theme = art::Theme::Peach});
    closeButton_->setToolTip(QStringLiteral("先不选，以后可以在主菜单里再选"));
    connect(closeButton_, &ui::PictureButton::clicked, this, &QWidget::close);
    setLeaveButton(closeButton_);
    // Close goes last in buttons_, so the arrow walk can reach it after preschool.
    buttons_.push_back(closeButton_);
    refresh();
}

void TermFRM::askFor(const Profile& child)
{
    // The model is replaced for the given child and marked as asked at once, so closing without a
    // choice does not bring the question back.
    model_ = profiles::TermChoice(child);
    model_.noteAsked();
    refresh();
}

void TermFRM::prepareForSnapshot()
{
    model_ = profiles::TermChoice(Profile{.id = "p1", .name = "小明", .picture = "3", .term = "二年级上册"});
    refresh();
}

ui::PictureButton* TermFRM::buttonOf(SchoolTerm term) const
{
    const auto index = static_cast<std::size_t>(term);
    return index == 0 ? buttons_[kTermButtons] : buttons_[index - 1];
}

void TermFRM::refresh()
{
    const QString title = QString::fromStdString(model_.title());
    setBackground(art::background({
        .size = size(),
        .theme = kTheme,
        .title = title,
        .motto = QStringLiteral("点一下上学的年级，练习就从这个年级的内容开始"),
        .panels = {twipsRect(360, 1500, 8880, 4260), twipsRect(360, 5820, 8880, 1140)},
        .decorations = QStringLiteral("🎒 📚"),
        .bannerHeight = 64,
    }));
    for (SchoolTerm term : allTerms()) {
        ui::PictureButton* button = buttonOf(term);
        // The marked term is compared as an optional, so when no term is set no button is marked.
        const bool marked = model_.marked() == term;
        const art::ButtonLook look = lookOf(term, button->size(), marked);
        // The marked term is drawn as a pressed picture in the marked colour, while the others get
        // the ordinary button look.
        if (marked)
            button->setPicture(art::button(look, true));
        else
            ui::paintArtButton(button, look);
        const QString name = shown(termName(term));
        button->setToolTip(marked ? QStringLiteral("现在选的是%1").arg(name)
                                  : QStringLiteral("选%1").arg(name));
        button->describe(marked ? QStringLiteral("%1（现在的年级）").arg(name) : name);
    }
}

void TermFRM::choose(SchoolTerm term)
{
    ui::PlaySoundEffect(ui::Sound::Click);
    if (const std::string why = model_.choose(term); !why.empty()) {
        messageLabel_->setText(QString::fromStdString(why));
        return;
    }
    refresh();
    Q_EMIT termChosen();
    close();
}

void TermFRM::keyPressEvent(QKeyEvent* event)
{
    // The arrows walk the buttons as they stand: left and right one by one, up and down a row.
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Right:
        step = 1;
        break;
    case Qt::Key_Up:
        step = -kColumns;
        break;
    case Qt::Key_Down:
        step = kColumns;
        break;
    default:
        FormWindow::keyPressEvent(event);
        return;
    }
    event->accept();
    const auto count = static_cast<int>(buttons_.size());
    const auto at = std::find(buttons_.begin(), buttons_.end(), focusWidget());
    // When no button has focus, Right and Down start before the first button and Left and Up start
    // after the last. Right lands on 0, Down on 3 and Left on close. Clamping stops at the ends,
    // so Down from button 10 goes to 14 and is clamped to 13, the close button.
    int index = at == buttons_.end() ? (step > 0 ? -1 : count) : static_cast<int>(at - buttons_.begin());
    index = std::clamp(index + step, 0, count - 1);
    buttons_[static_cast<std::size_t>(index)]->setFocus(Qt::TabFocusReason);
}

} // namespace kalvora
