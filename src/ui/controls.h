#pragma once

#include "ui/art/art.h"

#include <QColor>

class QFont;
class QLabel;
class QPainter;
class QRect;
class QRectF;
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

// A label of a themed window in the interface font and the theme's ink, placed in pixels.
QLabel* themedLabel(QWidget* parent, const char* designerName, const QRect& place, int pixelSize, bool bold,
                    art::Theme theme);

// Which side of its option a pointer stands on (a 👉 left of it, a 👈 right of it).
enum class PointerSide { Left, Right };

// Places a pointer picture (a label beside the chosen one of a group of options) in the free gap
// beside the option, centred on the option's line. It never covers another control: where the gap
// is narrower than the pointer, the pointer shrinks to fit it (and grows back in a wider gap). The
// pointer and the option share a parent.
void pointAt(QLabel* pointer, const QWidget* option, PointerSide side = PointerSide::Left);
// The same for an option that is a place on the window's picture (in the pointer's parent).
void pointAt(QLabel* pointer, const QRect& option, PointerSide side = PointerSide::Left);

// True for a label that pointAt has placed (so that guards can tell pointers from other pictures).
bool isPointer(const QWidget* widget);

// How far apart two colours stand for the eye, as the accessibility guidelines reckon it (WCAG 2.x
// relative luminance): 1 for the same colour up to 21 for black on white.
double contrastRatio(QRgb a, QRgb b);

// The ring that marks the control the keyboard is on: a dark band in the window's ink with a white
// line inside it, the same in every window. One of the two always stands out at least 3:1 from any
// colour beside it, so the ring shows on a blue button as on a pale background.
struct FocusColours {
    QColor ink;
    QColor light;
};
// The ring's colours for a control: those of its window's background picture.
FocusColours focusColours(const QWidget* control);
// How wide the ring is, in pixels.
constexpr int kFocusRingWidth = 5;
// Paints the ring just inside the edge of place, its corners rounded by radius.
void paintFocusRing(QPainter& painter, const QRectF& place, double radius, const FocusColours& colours);

// Marks every focused control of a Kalvora window that does not paint its own ring (picture
// buttons do) with a ring around it, which follows the focus. Installed once for the application.
void markFocusedControls();
// True for the ring that markFocusedControls places around a focused control.
bool isFocusRing(const QWidget* widget);

} // namespace kalvora::ui
