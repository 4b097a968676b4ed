#include "art_button.h"

#include <algorithm>

namespace kalvora::ui {

PictureButton* artButton(QWidget* parent, const QString& designerName, const QRect& geometry,
                         art::ButtonLook look)
{
    auto* button = new PictureButton(designerName, geometry, parent);
    paintArtButton(button, std::move(look));
    return button;
}

void paintArtButton(PictureButton* button, art::ButtonLook look)
{
    look.size = button->size();
    // Kept with the button so that the layout guards can measure the caption on it.
    button->setProperty(kCaptionProperty, look.caption);
    button->setProperty(kPictureProperty, look.emoji);
    // The caption is what a screen reader calls the button; a button without one is named where
    // it is made.
    if (!look.caption.isEmpty())
        button->describe(look.caption);
    // The focus ring follows the painted outline: a round button's ring is round.
    const double side = std::min(look.size.width(), look.size.height());
    button->setRingRadius(look.round ? side / 2 : side / 4);
    const QPixmap normal = art::button(look, false);
    button->setPictures(normal, [look = std::move(look)] { return art::button(look, true); });
}

} // namespace kalvora::ui
