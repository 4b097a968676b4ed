#include "art_button.h"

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
    const QPixmap normal = art::button(look, false);
    button->setPictures(normal, [look = std::move(look)] { return art::button(look, true); });
}

} // namespace kalvora::ui
