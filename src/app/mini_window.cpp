/*
 * Builds the small always-on-top corner window: one round picture button on a sunny background
 * that hides this window and asks the navigator to open the main menu by its name "start".
 */
#include "mini_window.h"

#include "ui/art_button.h"
#include "ui/navigator.h"
#include "ui/twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace kalvora {

miniFRM1::miniFRM1()
    : FormWindow(QStringLiteral("miniFRM1"), 480, 600,
                 {.draggable = true, .alwaysOnTop = true, .centred = false})
{
    // The background is drawn at size(), so it relies on the 480 by 600 size already set by the
    // FormWindow constructor.
    setBackground(art::background({.size = size(), .theme = art::Theme::Sunny}));
    auto* button = ui::artButton(
        this, QStringLiteral("Picture1"), ui::twipsRect(0, 200, 480, 405),
        {.caption = {}, .theme = art::Theme::Sunny, .emoji = QStringLiteral("🧮"), .round = true});
    button->setToolTip(QStringLiteral("回到主菜单"));
    button->describe(QStringLiteral("主菜单"));
    // Hides itself before opening the menu, so the two windows are never both shown.
    connect(button, &ui::PictureButton::clicked, this, [this] {
        hide();
        ui::Navigator::instance().open("start");
    });
    // The top right corner of the screen, once; afterwards it stays where it was dragged.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().right() + 1 - width(), screen->geometry().top());
}

} // namespace kalvora
