#pragma once

#include "ui/art/art.h"

#include <QColor>
#include <QPixmap>

// Pictures of the help viewer.
namespace kalvora::art {

// A background in the shared style whose field is a gradient of the given colour instead of the
// theme's; the banner (scene.bannerHeight must be set), the panels and the rim keep the theme's look.
QPixmap tintedBackground(const Background& scene, const QColor& field);

} // namespace kalvora::art
