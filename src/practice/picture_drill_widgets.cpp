/*
 * Builds the transparent picture labels, the text labels and the leave button that the
 * picture-drill windows place at fixed positions.
 */
#include "picture_drill_widgets.h"

#include "ui/navigator.h"
#include "ui/sound.h"

#include <QLabel>
#include <QTimer>

namespace kalvora::practice {

QLabel* pictureLabel(QWidget* parent, const QString& name, const QRect& place)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

QLabel* textLabel(QWidget* parent, const QString& name, const QRect& place, const QString& text,
                  int pixelSize, const QColor& colour, Qt::Alignment alignment)
{
    QLabel* label = pictureLabel(parent, name, place);
    label->setAlignment(alignment);
    label->setFont(art::uiFont(pixelSize, true));
    // The colour is set by its #rrggbb name, so any alpha it carries is dropped.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    label->setText(text);
    return label;
}

ui::PictureButton* leaveButton(ui::FormWindow* window, const QString& name, const QRect& place)
{
    auto* button = actionButton(
        window, name, place,
        {.caption = QStringLiteral("退出"), .theme = art::Theme::Peach, .emoji = QStringLiteral("🏠")},
        [window] {
            ui::PlaySoundEffect(ui::Sound::Click);
            // findChildren searches the whole tree below the window, so every timer of the drill
            // is stopped before the main menu is asked for and none of them fires afterwards.
            for (QTimer* timer : window->findChildren<QTimer*>())
                timer->stop();
            ui::Navigator::instance().showMainMenu(window);
        });
    window->setLeaveButton(button);
    return button;
}

} // namespace kalvora::practice
