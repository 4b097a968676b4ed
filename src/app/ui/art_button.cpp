/*
 * Makes a PictureButton at the given place with two art::button pictures, for false and true,
 * drawn at its own size.
 */
#include "art_button.h"

namespace kalvora::ui {

PictureButton* artButton(QWidget* parent, const QString& designerName, const QRect& geometry, art::ButtonLook look)
{
    look.size = geometry.size();
    auto* button = new PictureButton(designerName, geometry, parent);
    button->setPictures(art::button(look, false), art::button(look, true));
    return button;
}

} // namespace kalvora::ui
