#pragma once

#include "ui/art/art.h"
#include "ui/art_button.h"

#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace kalvora::ui {
class FormWindow;
} // namespace kalvora::ui

// Small helpers the picture-drill windows share to place their picture and text labels.
namespace kalvora::practice {

// A transparent label that shows one picture, named by its designer name.
QLabel* pictureLabel(QWidget* parent, const QString& name, const QRect& place);

// A transparent text label in the interface font.
QLabel* textLabel(QWidget* parent, const QString& name, const QRect& place, const QString& text,
                  int pixelSize, const QColor& colour, Qt::Alignment alignment = Qt::AlignCenter);

// A picture button from the art module that runs action on a click.
template <typename Action>
ui::PictureButton* actionButton(QWidget* parent, const QString& name, const QRect& place,
                                art::ButtonLook look, Action action)
{
    ui::PictureButton* button = ui::artButton(parent, name, place, std::move(look));
    QObject::connect(button, &ui::PictureButton::clicked, parent, std::move(action));
    return button;
}

// The leave button of a picture drill: a click, the drill's timers stop and the main menu shows.
ui::PictureButton* leaveButton(ui::FormWindow* window, const QString& name, const QRect& place);

} // namespace kalvora::practice
