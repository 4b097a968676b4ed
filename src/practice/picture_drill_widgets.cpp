#include "picture_drill_widgets.h"

#include "practice/practice_art.h"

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
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    label->setText(text);
    return label;
}

VerdictLabels::VerdictLabels(QWidget* parent, const QString& markName, const QRect& markPlace,
                             const QString& noteName, const QRect& notePlace, int pixelSize,
                             Qt::Alignment alignment)
    : mark_(pictureLabel(parent, markName, markPlace)),
      note_(textLabel(parent, noteName, notePlace, {}, pixelSize, art::answerInk(true), alignment))
{
    show(Look::Hidden);
}

void VerdictLabels::show(Look look, const QString& note)
{
    mark_->setVisible(look != Look::Hidden);
    note_->setVisible(look != Look::Hidden);
    if (look == Look::Hidden)
        return;
    const int side = std::min(mark_->width(), mark_->height());
    mark_->setPixmap(look == Look::Right ? art::tick(side) : art::cross(side));
    const QString sheet = QStringLiteral("color: %1;").arg(art::answerInk(look == Look::Right).name());
    if (note_->styleSheet() != sheet)
        note_->setStyleSheet(sheet);
    if (note_->text() != note)
        note_->setText(note);
}

ui::PictureButton* leaveButton(ui::FormWindow* window, const QString& name, const QRect& place)
{
    auto* button = actionButton(
        window, name, place,
        {.caption = QStringLiteral("退出"), .theme = art::Theme::Peach, .emoji = QStringLiteral("🏠")},
        [window] {
            ui::PlaySoundEffect(ui::Sound::Click);
            for (QTimer* timer : window->findChildren<QTimer*>())
                timer->stop();
            ui::Navigator::instance().showMainMenu(window);
        });
    window->setLeaveButton(button);
    return button;
}

} // namespace kalvora::practice
