#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QRect>
#include <QString>
#include <QtMath>
#include <optional>
#include <vector>

// The one module that paints every picture of the program: backgrounds, picture buttons,
// digits, marks and the emoji picture catalogues. All pictures are cached after first use.
namespace kalvora::art {

// The device pixel ratio every picture is painted at: the screen's (the size setting of the
// windows makes it larger than 1), so a picture is as sharp as the text beside it.
qreal paintingRatio();

// The cache key of a picture painted at a ratio: the same key carries the ratio, so a picture
// painted for one size is never shown at another.
QString keyAtRatio(const QString& cacheKey, qreal ratio);

// Paints a picture once per key into a transparent pixmap (antialiased) and keeps it in Qt's
// pixmap cache; every picture of the art module is made through here. The picture is `size` in
// logical pixels, with size × paintingRatio() device pixels, painted at that ratio.
template <typename Paint> QPixmap cachedPicture(const QString& cacheKey, QSize size, Paint paint)
{
    const qreal ratio = paintingRatio();
    const QString key = keyAtRatio(cacheKey, ratio);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    const QSize logical = size.expandedTo(QSize(1, 1));
    picture = QPixmap(QSize(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio)));
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        paint(painter, QRectF(QPointF(0, 0), QSizeF(logical)));
    }
    QPixmapCache::insert(key, picture);
    return picture;
}

// The colour families of the program; every window picks one, all share the same style.
enum class Theme { Sunny, Sky, Mint, Peach, Lilac, Berry };

struct Palette {
    QColor top;    // background gradient, top
    QColor bottom; // background gradient, bottom
    QColor accent; // buttons, title ribbon
    QColor ink;    // text on light panels
};
Palette palette(Theme theme);

// Fonts: the interface face (Noto Sans CJK SC) at a pixel size, and the colour-emoji face.
QFont uiFont(int pixelSize, bool bold = false);
QFont emojiFont(int pixelSize);

// A friendly speech bubble painted on a background: a picture and a line of text.
struct Note {
    QRect rect;
    QString emoji;
    QString text;
};

// A window background: soft gradient, a title banner with title and motto, rounded light
// panels behind groups of controls, and a few friendly emoji scattered in free corners.
struct Background {
    QSize size;
    Theme theme = Theme::Sunny;
    QString title;
    QString motto;
    std::vector<QRect> panels;
    QString decorations;  // emoji drawn small along the banner
    int bannerHeight = 0; // 0 = a banner sized for the title
    std::vector<Note> notes;
    bool endPictures = true; // the two pictures at the banner's ends (off where a button stands there)
};
QPixmap background(const Background& scene);

// What a background paints that no control may cover: the banner, the ink of its title and motto,
// its two pictures and the notes.
struct PaintedPlaces {
    QRect banner;
    std::vector<QRect> texts;
    std::vector<QRect> pictures;
};
PaintedPlaces paintedPlaces(const Background& scene);
// The places of a picture that background() made (none for any other picture).
PaintedPlaces paintedPlaces(const QPixmap& background);
// The colour family a picture that background() made was painted in (none for any other picture).
std::optional<Theme> themeOf(const QPixmap& background);

// A captioned picture button, normal or pressed. An emoji, when given, stands left of the
// caption (or above it when the button is taller than wide).
struct ButtonLook {
    QString caption;
    QSize size;
    Theme theme = Theme::Sunny;
    QString emoji;
    bool round = false;
};
QPixmap button(const ButtonLook& look, bool pressed);
// Whether the caption is painted whole on the button (not wider than its room, not cut above or below).
bool captionFits(const ButtonLook& look);

// LCD digits: 0-9 in two sizes.
enum class DigitSize { Small, Large };
QPixmap digit(int value, DigitSize size);
QPixmap clockColon(DigitSize size);
// The same LCD pictures at any size (a giant clock face).
QPixmap digit(int value, QSize size);
QPixmap clockColon(QSize size);

QPixmap star(int size, bool lit = true);
QPixmap tick(int size);
QPixmap cross(int size);
QPixmap pencil(int size);
// A loudspeaker with sound waves; a ButtonLook whose emoji is kSpeakerPicture shows it.
QPixmap speaker(int size);
inline constexpr char kSpeakerPicture[] = "speaker";
QPixmap emoji(const QString& glyph, int size);

// Picture catalogues drawn from the emoji font.
enum class Catalog { Objects, Prizes, Small };
int catalogSize(Catalog catalog);
QString catalogGlyph(Catalog catalog, int index);
QPixmap catalogPicture(Catalog catalog, int index, int size);

} // namespace kalvora::art
