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
    const QPixmap normal = art::button(look, false);
    button->setPictures(normal, [look = std::move(look)] { return art::button(look, true); });
}

} // namespace kalvora::ui
