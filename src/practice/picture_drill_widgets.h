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

// The verdict on an answer: a tick or a cross, and a short note in green or red beside it.
class VerdictLabels {
  public:
    enum class Look { Hidden, Right, Wrong };
    VerdictLabels(QWidget* parent, const QString& markName, const QRect& markPlace, const QString& noteName,
                  const QRect& notePlace, int pixelSize, Qt::Alignment alignment = Qt::AlignCenter);
    // Shows the mark and the note, or hides both.
    void show(Look look, const QString& note = {});
    QLabel* mark() const { return mark_; }
    QLabel* note() const { return note_; }

  private:
    QLabel* mark_ = nullptr;
    QLabel* note_ = nullptr;
};

// The leave button of a picture drill: a click, the drill's timers stop and the main menu shows.
ui::PictureButton* leaveButton(ui::FormWindow* window, const QString& name, const QRect& place);

} // namespace kalvora::practice
