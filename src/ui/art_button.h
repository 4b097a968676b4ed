#pragma once

#include "art/art.h"
#include "picture_button.h"

namespace kalvora::ui {

// A picture button whose normal and pressed pictures come from the art module.
PictureButton* artButton(QWidget* parent, const QString& designerName, const QRect& geometry,
                         art::ButtonLook look);

// The caption and picture a button was painted with, kept as its properties.
constexpr char kCaptionProperty[] = "kalvoraCaption";
constexpr char kPictureProperty[] = "kalvoraPicture";

// Gives an existing picture button the art module's normal and pressed pictures at its current size.
void paintArtButton(PictureButton* button, art::ButtonLook look);

} // namespace kalvora::ui
