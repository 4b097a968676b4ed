#include "art_button.h"

namespace kalvora::ui {

PictureButton* artButton(QWidget* parent, const QString& designerName, const QRect& geometry, art::ButtonLook look)
{
    auto* button = new PictureButton(designerName, geometry, parent);
    paintArtButton(button, std::move(look));
    return button;
}

void paintArtButton(PictureButton* button, art::ButtonLook look)
{
    look.size = button->size();
    button->setPictures(art::button(look, false), art::button(look, true));
}

} // namespace kalvora::ui
