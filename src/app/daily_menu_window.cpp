/*
 * Builds the daily-practice picture menu from a constant table, where each row becomes a picture
 * button placed in twips. A click on a button opens the window named by its target through the
 * menu opener. Buttons in the two columns also turn a pointer label toward their own side when
 * hovered. Moving over bare background restores the normal picture of every button whose name
 * begins with "Image". The pointer starts out pointing left.
 */
#include "daily_menu_window.h"

#include "ui/art_button.h"
#include "ui/navigator.h"
#include "ui/twips.h"

#include <QLabel>
#include <QMouseEvent>

namespace kalvora {

using ui::twipsRect;

namespace {

// One button of the menu, with its place and size in twips; column picks both its theme and
// whether hovering it turns the pointer.
struct Entry {
    const char* name;
    int left, top, width, height;
    const char* caption;
    const char* emoji;
    const char* target; // window opened; empty = back to the main menu
    int column;         // 0 left, 1 right, -1 the small buttons, 2 the wide button below both columns
};

// The column values 0, 1 and 2 index kColumnThemes, so any new row must keep column within -1..2.
constexpr Entry kEntries[] = {
    {"Image4", 870, 2190, 4035, 1065, "标准练习", "✏️", "Form1", 0},
    {"Image5", 870, 3285, 4035, 1065, "低年级儿童专用练习器", "🍎", "dlFORM", 0},
    {"Image7", 870, 4380, 4035, 1065, "找规律填空", "🔢", "GVLVTMUU", 0},
    {"Image9", 870, 5475, 4035, 1065, "连续运算", "🔗", "LXYS", 0},
    {"Picture3", 870, 6570, 4035, 1065, "最大填数", "📈", "ZVDATMUU", 0},
    {"Image3", 5280, 2190, 4035, 1065, "填空题特训", "📝", "tkFORM", 1},
    {"Image6", 5280, 3285, 4035, 1065, "观察力特别训练", "👀", "GCTx", 1},
    {"Image8", 5280, 4380, 4035, 1065, "图形比较", "⚖️", "BIJCGAME", 1},
    {"Image2", 5280, 5475, 4035, 1065, "竖式计算黑板练习", "🧮", "UUJS", 1},
    {"Picture4", 5280, 6570, 4035, 1065, "时间转换", "⏰", "UIJMVRHR", 1},
    {"Picture2", 870, 1605, 1560, 390, "巨型图形电子表", "🕰️", "RFUIUIJM", -1},
    {"Picture1", 7560, 1605, 855, 390, "返回", "🏠", "", -1},
    {"Picture5", 870, 7890, 8445, 1065, "智能练习", "🧠", "znlxFORM", 2},
};

constexpr art::Theme kColumnThemes[] = {art::Theme::Sky, art::Theme::Mint, art::Theme::Lilac};

// Left shows a hand pointing left, and any other value a hand pointing right, sized to the smaller
// side of the label.
QPixmap pointerPicture(xzFORM::Pointer pointer, QSize size)
{
    return art::emoji(pointer == xzFORM::Pointer::Left ? QStringLiteral("👈") : QStringLiteral("👉"),
                      std::min(size.width(), size.height()));
}

} // namespace

// The menu grew by one row below the two columns for smart practice.
xzFORM::xzFORM() : FormWindow(QStringLiteral("xzFORM"), 10155, 9165)
{
    setWindowTitle(QStringLiteral("每日练习"));
    setMouseTracking(true);
    setBackground(art::background({
        .size = size(),
        .theme = art::Theme::Sky,
        .title = QStringLiteral("每日练习"),
        .panels = {twipsRect(720, 2070, 4335, 5685), twipsRect(5130, 2070, 4335, 5685),
                   twipsRect(720, 7815, 8745, 1230)},
        .decorations = QStringLiteral("🌞 🌈"),
        .bannerHeight = 46,
        .notes = {{twipsRect(2550, 1620, 4900, 420), QStringLiteral("🐼"),
                   QStringLiteral("今天练哪一项？点一点下面的按钮吧！")}},
    }));

    for (const Entry& e : kEntries) {
        // Small buttons (column -1) take the Sunny theme and no emoji, so kColumnThemes is never
        // indexed with -1.
        const bool small = e.column < 0;
        auto* button =
            ui::artButton(this, QString::fromLatin1(e.name), twipsRect(e.left, e.top, e.width, e.height),
                          {.caption = QString::fromUtf8(e.caption),
                           .theme = small ? art::Theme::Sunny : kColumnThemes[e.column],
                           .emoji = small ? QString() : QString::fromUtf8(e.emoji)});
        // The view points into the static table's string, so the lambda can keep it after this
        // loop ends.
        const std::string_view target = e.target;
        connect(button, &ui::PictureButton::clicked, this,
                [this, target] { ui::openFromMenu(this, target); });
        // Only the two columns turn the pointer; the small buttons and the wide smart-practice
        // button leave it as it is.
        if (e.column == 0 || e.column == 1) {
            const Pointer side = e.column == 0 ? Pointer::Left : Pointer::Right;
            connect(button, &ui::PictureButton::hovered, this, [this, side] { point(side); });
        }
    }

    // point() dereferences indicator_, so the label must exist before the first call below.
    indicator_ = new QLabel(this);
    indicator_->setObjectName(QStringLiteral("Image1"));
    indicator_->setGeometry(twipsRect(4800, 880, 555, 705));
    indicator_->setAlignment(Qt::AlignCenter);
    point(Pointer::Left);
}

void xzFORM::point(Pointer pointer)
{
    pointer_ = pointer;
    // The picture is sized from the label's current size, which the setGeometry call above set.
    indicator_->setPixmap(pointerPicture(pointer, indicator_->size()));
}

void xzFORM::mouseMoveEvent(QMouseEvent* event)
{
    // Over the bare background every big button shows its normal picture again.
    if (!childAt(event->position().toPoint()))
        for (auto* button : findChildren<ui::PictureButton*>())
            if (button->objectName().startsWith(QLatin1String("Image")))
                button->showNormalPicture();
    FormWindow::mouseMoveEvent(event);
}

} // namespace kalvora
