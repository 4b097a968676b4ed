#pragma once

class QColor;
class QFont;
class QLabel;
class QRect;
class QString;
class QWidget;

// Small helpers that windows use to make and switch their plain controls.
namespace kalvora::ui {

// Enables or disables a control; a disabled one is shown faded, so a child sees it cannot be used now.
// A picture button fades its own picture (PictureButton); any other control is faded here.
void setUsable(QWidget* widget, bool usable);

// A label with its designer name, place (in pixels), font and text colour, on a transparent background.
QLabel* textLabel(QWidget* parent, const QString& designerName, const QRect& place, const QFont& font,
                  const QColor& ink);

} // namespace kalvora::ui
