/*
 * Builds the games menu window on a lilac background and fills it with two kinds of buttons that
 * open other windows through the navigator. Four picture tiles on the left panel come from a local
 * table: each is an emoji tile with a caption label laid over its lower part. Six themed art
 * buttons on the right come from kEntries. Every button keeps its target as a string_view and
 * hands it to openFromMenu when clicked, and the button named Picture3 becomes the leave button.
 */
#include "games_menu_window.h"

#include "games_art.h"
#include "ui/art_button.h"
#include "ui/navigator.h"
#include "ui/twips.h"

#include <QLabel>

namespace kalvora {

using ui::twipsRect;

namespace {

struct Entry {
    const char* name;
    int left, top, width, height;
    const char* caption;
    const char* emoji;
    art::Theme theme;
    const char* target; // the window it opens; empty = back to the main menu
    const char* tip;
};

// The four wide buttons share left 6690 and step down by 920 twips (3320, 4240, 5160, 6080),
// leaving 155 twips between buttons 765 high; the two 525-twip squares sit in the top-right
// corner.
constexpr Entry kEntries[] = {
    {"Picture5", 6690, 3320, 4230, 765, "选择题大练习", "🔤", art::Theme::Sky, "XRZEfrm",
     "四则、混合、求X 选择题"},
    {"Picture2", 6690, 4240, 4230, 765, "难题百宝箱", "🎁", art::Theme::Berry, "NJTIBLBK",
     "答对一题，奖励一件小宝贝"},
    {"Picture1", 6690, 5160, 4230, 765, "人机口算大赛", "🤖", art::Theme::Peach, "zmYx",
     "和电脑比一比谁算得快"},
    {"Picture4", 6690, 6080, 4230, 765, "分数比较加强练习", "⚖️", art::Theme::Mint, "FFuu1",
     "比一比两个分数的大小"},
    {"Picture6", 10200, 80, 525, 525, "", "🐍", art::Theme::Mint, "SZTCS", "数字贪吃蛇"},
    {"Picture3", 10740, 80, 525, 525, "", "🏠", art::Theme::Sunny, "", "返回主菜单"},
};

} // namespace

GAMESTART::GAMESTART() : FormWindow(QStringLiteral("GAMESTART"), 11385, 7185)
{
    setWindowTitle(QStringLiteral("附加部分"));
    setBackground(art::background({
        .size = size(),
        .theme = art::Theme::Lilac,
        .title = QStringLiteral("附加部分"),
        .motto = QStringLiteral("玩一玩，算一算，越玩越聪明！"),
        .panels = {twipsRect(6540, 3170, 4530, 3790), twipsRect(420, 2660, 5820, 4300)},
        .decorations = QStringLiteral("🎈 🎮"),
        .bannerHeight = 130,
        .notes = {{twipsRect(6540, 2420, 4530, 600), QStringLiteral("🐼"),
                   QStringLiteral("想玩哪一个？点一点！")}},
    }));

    // The left half: the games' pictures on the panel, each opening the game its caption names.
    const struct {
        const char* name;
        const char* emoji;
        const char* caption;
        int left, top;
        const char* target;
    } pictures[] = {
        {"racePicture", "🤖", "人机口算大赛", 720, 2900, "zmYx"},
        {"boxPicture", "🎁", "难题百宝箱", 3420, 2900, "NJTIBLBK"},
        {"snakePicture", "🐍", "数字贪吃蛇", 720, 4900, "SZTCS"},
        // Every right answer in the treasure box wins a small prize picture.
        {"prizePicture", "🏆", "赢取小奖品", 3420, 4900, "NJTIBLBK"},
    };
    for (const auto& picture : pictures) {
        auto* tile = new ui::PictureButton(QString::fromLatin1(picture.name),
                                           twipsRect(picture.left, picture.top, 2520, 1890), this);
        // The tile is 1890 twips high: the emoji takes the upper 1440, and the caption label
        // starts at 1470 and is 420 high, so it ends at the tile's bottom.
        const int pictureHeight = ui::px(1440);
        const QString glyph = QString::fromUtf8(picture.emoji);
        // The pressed picture is built only when it is asked for; the lambda copies the glyph, the
        // size and the height, so it does not depend on the loop's locals.
        tile->setPictures(art::menuTile(glyph, tile->size(), pictureHeight, false),
                          [glyph, size = tile->size(), pictureHeight] {
                              return art::menuTile(glyph, size, pictureHeight, true);
                          });
        tile->setToolTip(QString::fromUtf8(picture.caption));
        tile->describe(QString::fromUtf8(picture.caption));
        auto* caption = new QLabel(QString::fromUtf8(picture.caption), tile);
        caption->setGeometry(0, ui::px(1470), tile->width(), ui::px(420));
        caption->setAlignment(Qt::AlignCenter);
        caption->setFont(art::uiFont(18, true));
        // The caption fades with its picture when the tile cannot be used.
        caption->setStyleSheet(QStringLiteral(
            "QLabel { color: rgb(60, 40, 110); } QLabel:disabled { color: rgb(200, 196, 210); }"));
        // Clicks on the caption fall through to the tile beneath, so the whole tile stays
        // clickable.
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The view points into a string literal, which lives for the whole program, so the click
        // lambda can keep it after the loop ends.
        const std::string_view target = picture.target;
        connect(tile, &ui::PictureButton::clicked, this, [this, target] { ui::openFromMenu(this, target); });
    }

    for (const Entry& e : kEntries) {
        // Entries with an empty caption (the snake and home squares) become round buttons. Only
        // these get their tip as the accessible description, since they show no text of their own.
        const bool small = e.caption[0] == '\0';
        auto* button =
            ui::artButton(this, QString::fromLatin1(e.name), twipsRect(e.left, e.top, e.width, e.height),
                          {.caption = QString::fromUtf8(e.caption),
                           .theme = e.theme,
                           .emoji = QString::fromUtf8(e.emoji),
                           .round = small});
        button->setToolTip(QString::fromUtf8(e.tip));
        if (small)
            button->describe(QString::fromUtf8(e.tip));
        const std::string_view target = e.target;
        connect(button, &ui::PictureButton::clicked, this,
                [this, target] { ui::openFromMenu(this, target); });
    }
    // This relies on the loop above having created a button named Picture3; otherwise findChild
    // returns null.
    setLeaveButton(findChild<ui::PictureButton*>(QStringLiteral("Picture3")));
    // A spare place in the corner, kept hidden.
    auto* spare = new ui::PictureButton(QStringLiteral("Picture7"), twipsRect(9660, 80, 525, 525), this);
    spare->hide();
}

} // namespace kalvora
