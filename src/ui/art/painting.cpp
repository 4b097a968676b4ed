/*
 * Paints every picture of the program on demand and caches each one under a text key. Emoji,
 * digits, the colon and the small marks go through cachedPicture only, while backgrounds and
 * buttons go through keptPicture, which can also read a picture from disk and queue it to be
 * written there. background() records, under the returned pixmap's cacheKey, the places it painted
 * and its colour family, so paintedPlaces and themeOf can later answer from the pixmap alone. The
 * banner and button layout helpers are shared by painting and measuring, so paintedPlaces and
 * captionFits report exactly what gets drawn.
 */
#include "art.h"
#include "kept_pictures.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <map>

namespace kalvora::art {

namespace {

// Builds a cache key from a kind and its parts, joined by '|': key("tick", {"24"}) gives
// "tick|24". The device pixel ratio is added later by keyAtRatio.
QString key(const QString& kind, const QStringList& parts)
{
    return kind + QLatin1Char('|') + parts.join(QLatin1Char('|'));
}

// The largest font not above maxPixel at which text fits into width.
QFont fittedFont(const QString& text, qreal width, int maxPixel, bool bold)
{
    // Starts at maxPixel and steps down one pixel while the text is wider than width. It stops at
    // 8 pixels, so a long text can still be too wide at 8. A maxPixel of 8 or less is returned
    // unchanged.
    int pixel = maxPixel;
    QFont font = uiFont(pixel, bold);
    while (pixel > 8 && QFontMetrics(font).horizontalAdvance(text) > width) {
        --pixel;
        font = uiFont(pixel, bold);
    }
    return font;
}

// The shadow goes first, offset by 1.5 pixels down and right, so the text drawn second covers it
// and only a rim of shadow shows.
void drawShadowedText(QPainter& p, const QRectF& rect, int flags, const QString& text, const QColor& colour,
                      const QColor& shadow)
{
    p.setPen(shadow);
    p.drawText(rect.translated(1.5, 1.5), flags, text);
    p.setPen(colour);
    p.drawText(rect, flags, text);
}

// Where a background's banner puts its title, motto and two pictures.
struct BannerLayout {
    QRectF banner, title, motto;
    QFont titleFont, mottoFont;
    int pictureSide = 0;
    QRectF firstPicture, lastPicture;
};

// Computes the banner geometry once, for both painting the banner and reporting its places.
// Without a set height the banner is 16% of the window height, clamped to 44-96: a 400 px window
// gives 64, a 200 px window 44, an 800 px window 96. Sixty pixels stay free at each end for the
// pictures.
BannerLayout bannerLayout(const Background& scene)
{
    BannerLayout b;
    const QRectF r(QPointF(0, 0), QSizeF(scene.size));
    const qreal bannerHeight =
        scene.bannerHeight > 0 ? scene.bannerHeight : std::clamp(r.height() * 0.16, 44.0, 96.0);
    b.banner = QRectF(r.left() + 12, r.top() + 10, r.width() - 24, bannerHeight);
    const bool hasMotto = !scene.motto.isEmpty();
    // With a motto, the title takes the banner's upper 64% and the motto starts at 60%, so the two
    // boxes overlap slightly. Without one, the title gets the full height.
    b.title = hasMotto ? b.banner.adjusted(60, 2, -60, -b.banner.height() * 0.36)
                       : b.banner.adjusted(60, 0, -60, 0);
    b.titleFont = fittedFont(scene.title, b.title.width(), static_cast<int>(b.title.height() * 0.72), true);
    if (hasMotto) {
        b.motto = b.banner.adjusted(60, b.banner.height() * 0.6, -60, -2);
        b.mottoFont =
            fittedFont(scene.motto, b.motto.width(), static_cast<int>(b.motto.height() * 0.7), false);
    }
    // The end pictures are 80% of the banner height, capped at 48. A 64 px banner gives min(51.2,
    // 48) = 48, and the picture sits 10 px inside each end, vertically centred.
    b.pictureSide = static_cast<int>(std::min(bannerHeight * 0.8, 48.0));
    const qreal side = b.pictureSide;
    b.firstPicture = QRectF(b.banner.left() + 10, b.banner.center().y() - side / 2.0, side, side);
    b.lastPicture = QRectF(b.banner.right() - 10 - side, b.banner.center().y() - side / 2.0, side, side);
    return b;
}

// The ink of a line of text drawn centred in a rectangle.
QRect centredInk(const QString& text, const QFont& font, const QRectF& rect)
{
    // An empty text has no ink and gives a null rectangle. boundingRect places the line box as
    // AlignCenter does; tightBoundingRect is relative to the baseline, so it is shifted by the box
    // top plus the ascent. toAlignedRect then rounds outward to whole pixels.
    if (text.isEmpty())
        return {};
    const QFontMetricsF fm(font);
    const QRectF block = fm.boundingRect(rect, Qt::AlignCenter, text);
    const QRectF ink = fm.tightBoundingRect(text);
    return QRectF(block.left() + ink.left(), block.top() + fm.ascent() + ink.top(), ink.width(), ink.height())
        .toAlignedRect();
}

// The places painted on each background picture, by the picture's cache key.
std::map<qint64, PaintedPlaces>& placesOfBackgrounds()
{
    // Keyed by QPixmap::cacheKey(). A background fetched again from the cache shares that key, so
    // a repeat call of background() overwrites the same entry.
    static std::map<qint64, PaintedPlaces> places;
    return places;
}

// The colour family of each background picture, by the picture's cache key.
std::map<qint64, Theme>& themesOfBackgrounds()
{
    static std::map<qint64, Theme> themes;
    return themes;
}

// What the kept pictures were painted by: this build of the painter, with or without the
// interface and emoji fonts installed (without them the pictures are painted in the system's
// fallback fonts). The ratio they were painted at is part of each picture's key.
QString pictureGeneration()
{
    // Computed once, on first use: the version text, the build date and time, and whether each
    // font family is installed. keptFolder hashes this string into the folder name, so pictures
    // painted in fallback fonts or by another build are not reused.
    static const QString generation = QStringLiteral("%1|%2|%3")
                                          .arg(QStringLiteral(KALVORA_VERSION_TEXT " " __DATE__ " " __TIME__))
                                          .arg(QFontDatabase::hasFamily(uiFont(12).family()))
                                          .arg(QFontDatabase::hasFamily(emojiFont(12).family()));
    return generation;
}

// A picture painted through cachedPicture which, while a KeepOnDisk lives, is also kept on disk.
template <typename Paint> QPixmap keptPicture(const QString& cacheKey, QSize size, Paint paint)
{
    // Without a live KeepOnDisk this is plain cachedPicture. Otherwise it tries the memory cache
    // first, then a kept file from disk, and only then paints.
    if (!keepingOnDisk())
        return cachedPicture(cacheKey, size, paint);
    const qreal ratio = paintingRatio();
    const QString key = keyAtRatio(cacheKey, ratio);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    // A picture read from disk is put into the memory cache as well, so the next request does not
    // touch the disk again.
    if (std::optional<QPixmap> kept = readKeptPicture(pictureGeneration(), key, size, ratio)) {
        QPixmapCache::insert(key, *kept);
        return *kept;
    }
    // cachedPicture gets the key without the ratio because it adds the ratio itself; the disk copy
    // is filed under the key with the ratio.
    picture = cachedPicture(cacheKey, size, paint);
    keepPicture(pictureGeneration(), key, picture);
    return picture;
}

} // namespace

// Without an application object, pictures are painted at ratio 1.
qreal paintingRatio()
{
    return qApp ? qApp->devicePixelRatio() : 1.0;
}

QString keyAtRatio(const QString& cacheKey, qreal ratio)
{
    return cacheKey + QStringLiteral("@") + QString::number(ratio);
}

// Each entry lists top, bottom, accent and ink, in the field order of Palette.
Palette palette(Theme theme)
{
    switch (theme) {
    case Theme::Sunny:
        return {QColor(255, 244, 196), QColor(255, 214, 150), QColor(244, 128, 36), QColor(110, 60, 20)};
    case Theme::Sky:
        return {QColor(214, 240, 255), QColor(150, 205, 250), QColor(40, 132, 220), QColor(20, 60, 110)};
    case Theme::Mint:
        return {QColor(222, 250, 230), QColor(150, 226, 186), QColor(30, 160, 110), QColor(20, 90, 60)};
    case Theme::Peach:
        return {QColor(255, 232, 226), QColor(255, 186, 176), QColor(232, 84, 96), QColor(120, 40, 50)};
    case Theme::Lilac:
        return {QColor(240, 230, 255), QColor(200, 180, 246), QColor(128, 84, 214), QColor(60, 40, 110)};
    case Theme::Berry:
        return {QColor(255, 230, 244), QColor(246, 176, 214), QColor(208, 56, 140), QColor(110, 30, 80)};
    }
    // A value outside the enum gets four invalid colours.
    return {};
}

QFont uiFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    // A size below 1 is raised to 1. The family is requested by name, and whether it is installed
    // goes into pictureGeneration.
    font.setPixelSize(std::max(1, pixelSize));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont emojiFont(int pixelSize)
{
    QFont font(QStringLiteral("Noto Color Emoji"));
    font.setPixelSize(std::max(1, pixelSize));
    return font;
}

// The glyph is drawn at 78% of the square's side, leaving a margin so it is not clipped. Emoji are
// cached in memory only, by glyph and size.
QPixmap emoji(const QString& glyph, int size)
{
    return cachedPicture(key(QStringLiteral("emoji"), {glyph, QString::number(size)}), QSize(size, size),
                         [&](QPainter& p, const QRectF& r) {
                             p.setFont(emojiFont(static_cast<int>(size * 0.78)));
                             p.drawText(r, Qt::AlignCenter, glyph);
                         });
}

namespace {

// Returns nothing when endPictures is off. Otherwise it returns the space-separated decorations,
// or a star and a rainbow when there are none. Only the first and last entries are painted, so a
// single decoration appears at both ends. Decorations made only of spaces split to an empty list,
// and then no end pictures are drawn.
QStringList bannerPictures(const Background& scene)
{
    if (!scene.endPictures)
        return {};
    return scene.decorations.isEmpty() ? QStringList{QStringLiteral("⭐"), QStringLiteral("🌈")}
                                       : scene.decorations.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QPixmap paintedBackground(const Background& scene);

} // namespace

// Works from the scene alone, without painting. The banner, texts and end pictures count only when
// there is a title. Each note's whole rectangle counts as a picture place.
PaintedPlaces paintedPlaces(const Background& scene)
{
    PaintedPlaces places;
    if (!scene.title.isEmpty()) {
        const BannerLayout b = bannerLayout(scene);
        places.banner = b.banner.toAlignedRect();
        places.texts.push_back(centredInk(scene.title, b.titleFont, b.title));
        if (!scene.motto.isEmpty())
            places.texts.push_back(centredInk(scene.motto, b.mottoFont, b.motto));
        if (!bannerPictures(scene).isEmpty())
            places.pictures = {b.firstPicture.toAlignedRect(), b.lastPicture.toAlignedRect()};
    }
    for (const Note& note : scene.notes)
        places.pictures.push_back(note.rect);
    return places;
}

// Only pixmaps returned by background() are known; any other pixmap gives no theme.
std::optional<Theme> themeOf(const QPixmap& background)
{
    const auto& known = themesOfBackgrounds();
    const auto found = known.find(background.cacheKey());
    return found == known.end() ? std::nullopt : std::optional<Theme>(found->second);
}

// Any pixmap that background() did not return gives empty places.
PaintedPlaces paintedPlaces(const QPixmap& background)
{
    const auto& known = placesOfBackgrounds();
    const auto found = known.find(background.cacheKey());
    return found == known.end() ? PaintedPlaces{} : found->second;
}

// Records the places and the theme under the returned pixmap's cacheKey, which is how the
// pixmap-only lookups find them later.
QPixmap background(const Background& scene)
{
    const QPixmap picture = paintedBackground(scene);
    placesOfBackgrounds()[picture.cacheKey()] = paintedPlaces(scene);
    themesOfBackgrounds()[picture.cacheKey()] = scene.theme;
    return picture;
}

namespace {

QPixmap paintedBackground(const Background& scene)
{
    // The key holds every scene field that changes the picture, including each note's text and
    // rectangle and each panel's rectangle, so two scenes differing in any of them never share a
    // picture.
    QStringList parts{scene.title,
                      scene.motto,
                      scene.decorations,
                      QString::number(static_cast<int>(scene.theme)),
                      QString::number(scene.size.width()),
                      QString::number(scene.size.height()),
                      QString::number(scene.bannerHeight),
                      scene.endPictures ? QStringLiteral("ends") : QStringLiteral("plain")};
    for (const Note& note : scene.notes)
        parts << note.emoji << note.text
              << QStringLiteral("%1,%2,%3,%4")
                     .arg(note.rect.x())
                     .arg(note.rect.y())
                     .arg(note.rect.width())
                     .arg(note.rect.height());
    for (const QRect& panel : scene.panels)
        parts << QStringLiteral("%1,%2,%3,%4")
                     .arg(panel.x())
                     .arg(panel.y())
                     .arg(panel.width())
                     .arg(panel.height());
    // The paint order is gradient, bubbles, rim, banner, notes, then panels, so panels lie over
    // the bubbles.
    return keptPicture(key(QStringLiteral("bg"), parts), scene.size, [&](QPainter& p, const QRectF& r) {
        const Palette colours = palette(scene.theme);
        QLinearGradient sky(r.topLeft(), r.bottomLeft());
        sky.setColorAt(0, colours.top);
        sky.setColorAt(1, colours.bottom);
        p.fillRect(r, sky);

        // Soft bubbles: fixed places derived from the size, so a window always looks the same.
        p.setPen(Qt::NoPen);
        // Bubble centres are fractions of the window size. The radius cycles through 8%, 11% and
        // 14% of the height: at 400 px that is 32, 44 and 56.
        const std::array<QPointF, 7> spots = {QPointF(0.08, 0.85), QPointF(0.92, 0.12), QPointF(0.3, 0.95),
                                              QPointF(0.75, 0.9),  QPointF(0.5, 0.35),  QPointF(0.05, 0.3),
                                              QPointF(0.97, 0.6)};
        for (std::size_t i = 0; i < spots.size(); ++i) {
            const qreal radius = r.height() * (0.08 + 0.03 * static_cast<qreal>(i % 3));
            const QPointF centre(spots[i].x() * r.width(), spots[i].y() * r.height());
            QRadialGradient bubble(centre, radius);
            bubble.setColorAt(0, QColor(255, 255, 255, 90));
            bubble.setColorAt(1, QColor(255, 255, 255, 0));
            p.setBrush(bubble);
            p.drawEllipse(centre, radius, radius);
        }

        // White rim, so the borderless window has a clean edge.
        p.setBrush(Qt::NoBrush);
        // A 4 px white rim inset by 2 px, then a thin darker accent line on the outer edge; the
        // 0.75 inset keeps the 1.5 px pen inside the picture.
        p.setPen(QPen(QColor(255, 255, 255, 220), 4));
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 14, 14);
        p.setPen(QPen(colours.accent.darker(120), 1.5));
        p.drawRoundedRect(r.adjusted(0.75, 0.75, -0.75, -0.75), 15, 15);

        if (!scene.title.isEmpty()) {
            const BannerLayout b = bannerLayout(scene);
            const QRectF banner = b.banner;
            const qreal bannerHeight = banner.height();
            QLinearGradient ribbon(banner.topLeft(), banner.bottomLeft());
            ribbon.setColorAt(0, colours.accent.lighter(125));
            ribbon.setColorAt(1, colours.accent);
            p.setPen(QPen(QColor(255, 255, 255, 230), 3));
            p.setBrush(ribbon);
            // The banner's corner radius is a third of its height.
            p.drawRoundedRect(banner, bannerHeight / 3, bannerHeight / 3);

            p.setFont(b.titleFont);
            drawShadowedText(p, b.title, Qt::AlignCenter, scene.title, Qt::white, colours.accent.darker(170));
            if (!scene.motto.isEmpty()) {
                p.setFont(b.mottoFont);
                p.setPen(QColor(255, 255, 240));
                p.drawText(b.motto, Qt::AlignCenter, scene.motto);
            }
            // Two friendly pictures at the ends of the banner.
            const QStringList pictures = bannerPictures(scene);
            if (!pictures.isEmpty()) {
                // Both end pictures use the side computed in bannerLayout, so they match the
                // places paintedPlaces reports.
                p.drawPixmap(b.firstPicture.topLeft(), emoji(pictures.front(), b.pictureSide));
                p.drawPixmap(b.lastPicture.topLeft(), emoji(pictures.back(), b.pictureSide));
            }
        }

        for (const Note& note : scene.notes) {
            // For a note 50 px high: the corner radius is 20, the picture side is 40 and it sits
            // 10 px from the left. The text area starts 15 + 40 = 55 px in and ends 15 px before
            // the right edge. The text font is at most 21 px, shrunk to fit.
            const QRectF box(note.rect);
            p.setPen(QPen(colours.accent, 2));
            p.setBrush(QColor(255, 255, 255, 235));
            p.drawRoundedRect(box, box.height() / 2.5, box.height() / 2.5);
            const int side = static_cast<int>(box.height() * 0.8);
            p.drawPixmap(QPointF(box.left() + box.height() * 0.2, box.center().y() - side / 2.0),
                         emoji(note.emoji, side));
            const QRectF text = box.adjusted(box.height() * 0.3 + side, 2, -box.height() * 0.3, -2);
            p.setFont(fittedFont(note.text, text.width(), static_cast<int>(box.height() * 0.42), true));
            p.setPen(colours.ink);
            p.drawText(text, Qt::AlignCenter, note.text);
        }

        // Each panel first gets a faint shadow offset by (3, 4), then a mostly opaque white panel
        // with a light accent border on top.
        for (const QRect& panel : scene.panels) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 28));
            p.drawRoundedRect(QRectF(panel).translated(3, 4), 14, 14);
            p.setBrush(QColor(255, 255, 255, 215));
            p.setPen(QPen(colours.accent.lighter(150), 2));
            p.drawRoundedRect(QRectF(panel), 14, 14);
        }
    });
}

} // namespace

namespace {

// Where a button puts its picture and its caption inside its body.
struct ButtonLayout {
    QRectF textArea;
    int pictureSide = 0;
    QPointF pictureAt;
    QFont captionFont;
};

// A body is "tall" when its height is at least 85% of its width. An emoji alone takes 72% of the
// smaller side, centred. With a caption, a tall body puts the picture near the top and the text
// below it. A wide body puts the picture at the left and the text to its right.
ButtonLayout buttonLayout(const ButtonLook& look, const QRectF& body)
{
    ButtonLayout layout;
    // Square and tall buttons put the picture above the caption, wide ones beside it.
    const bool tall = body.height() >= body.width() * 0.85;
    layout.textArea = body.adjusted(4, 2, -4, -2);
    if (!look.emoji.isEmpty()) {
        if (look.caption.isEmpty()) {
            layout.pictureSide = static_cast<int>(std::min(body.width(), body.height()) * 0.72);
            layout.pictureAt = QPointF(body.center().x() - layout.pictureSide / 2.0,
                                       body.center().y() - layout.pictureSide / 2.0);
        } else if (tall) {
            layout.pictureSide = static_cast<int>(std::min(body.width() * 0.6, body.height() * 0.5));
            layout.pictureAt =
                QPointF(body.center().x() - layout.pictureSide / 2.0, body.top() + body.height() * 0.1);
            layout.textArea.setTop(layout.pictureAt.y() + layout.pictureSide);
        } else {
            // For a 120x40 body: the side is min(28.8, 48) = 28, the picture sits 7.2 px from the
            // left, and the text area starts 37.2 px in.
            layout.pictureSide = static_cast<int>(std::min(body.height() * 0.72, body.width() * 0.4));
            layout.pictureAt =
                QPointF(body.left() + body.height() * 0.18, body.center().y() - layout.pictureSide / 2.0);
            layout.textArea.setLeft(layout.pictureAt.x() + layout.pictureSide + 2);
        }
    }
    if (!look.caption.isEmpty()) {
        // Short buttons get a relatively larger caption so it stays readable.
        const qreal share = layout.textArea.height() < 24 ? 0.85 : 0.62;
        const int maxPixel = static_cast<int>(std::min(layout.textArea.height() * share, 34.0));
        layout.captionFont = fittedFont(look.caption, layout.textArea.width() - 4, maxPixel, true);
    }
    return layout;
}

} // namespace

QPixmap button(const ButtonLook& look, bool pressed)
{
    // Pressed and normal are separate pictures with separate keys, each kept on its own.
    const QStringList parts{look.caption,
                            look.emoji,
                            QString::number(static_cast<int>(look.theme)),
                            QString::number(look.size.width()),
                            QString::number(look.size.height()),
                            look.round ? QStringLiteral("r") : QStringLiteral("s"),
                            pressed ? QStringLiteral("p") : QStringLiteral("n")};
    return keptPicture(key(QStringLiteral("button"), parts), look.size, [&](QPainter& p, const QRectF& r) {
        const Palette colours = palette(look.theme);
        // The body leaves 2 px at the sides and top and 4 px at the bottom for the shadow. A press
        // moves it 2 px down.
        const qreal sink = pressed ? 2.0 : 0.0;
        const QRectF body = r.adjusted(2, 2 + sink, -2, -4 + sink);
        // A round button gets half the smaller side as its radius, which makes a pill or a circle;
        // others get a quarter.
        const qreal radius = look.round ? std::min(body.width(), body.height()) / 2
                                        : std::min(body.height(), body.width()) / 4;
        // Only an unpressed button casts the shadow, 3 px below the body, so a pressed one looks
        // sunk into the background.
        if (!pressed) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 60));
            p.drawRoundedRect(body.translated(0, 3), radius, radius);
        }
        QLinearGradient fill(body.topLeft(), body.bottomLeft());
        const QColor base = pressed ? colours.accent.darker(115) : colours.accent;
        fill.setColorAt(0, base.lighter(140));
        fill.setColorAt(0.5, base);
        fill.setColorAt(1, base.darker(115));
        p.setBrush(fill);
        p.setPen(QPen(QColor(255, 255, 255, 235), 2));
        p.drawRoundedRect(body, radius, radius);
        // A glossy highlight across the upper half.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, pressed ? 30 : 60));
        // The gloss covers the body's upper half, inset 4 px at the sides and 3 px from the top.
        p.drawRoundedRect(body.adjusted(4, 3, -4, -body.height() / 2), radius * 0.8, radius * 0.8);

        const ButtonLayout layout = buttonLayout(look, body);
        // The emoji text kSpeakerPicture is not a glyph; it selects the painted loudspeaker
        // instead.
        if (!look.emoji.isEmpty())
            p.drawPixmap(layout.pictureAt, look.emoji == QLatin1String(kSpeakerPicture)
                                               ? speaker(layout.pictureSide)
                                               : emoji(look.emoji, layout.pictureSide));
        if (!look.caption.isEmpty()) {
            p.setFont(layout.captionFont);
            drawShadowedText(p, layout.textArea, Qt::AlignCenter, look.caption, Qt::white, base.darker(180));
        }
    });
}

// Rebuilds the unpressed body and the same layout that button() paints with, then checks two
// things. The caption's advance must fit the text area's width, and its ink must lie within the
// button's height.
bool captionFits(const ButtonLook& look)
{
    if (look.caption.isEmpty())
        return true;
    const QRectF body = QRectF(QPointF(0, 0), QSizeF(look.size)).adjusted(2, 2, -2, -4);
    const ButtonLayout layout = buttonLayout(look, body);
    const QFontMetricsF fm(layout.captionFont);
    const QRectF ink = fm.tightBoundingRect(look.caption);
    // The ink of the caption, centred as drawText centres its line.
    const qreal top = layout.textArea.center().y() - fm.height() / 2 + fm.ascent() + ink.top();
    return fm.horizontalAdvance(look.caption) <= layout.textArea.width() && top >= 0 &&
           top + ink.height() <= look.size.height();
}

namespace {

// Seven segments a-g of an LCD digit, on = bit set.
constexpr std::array<int, 10> kSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

QSize digitSize(DigitSize size)
{
    // Small digits are 22x38 and large ones 44x76; clockColon uses half of that width.
    return size == DigitSize::Small ? QSize(22, 38) : QSize(44, 76);
}

void drawLcdFrame(QPainter& p, const QRectF& r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 30, 40));
    p.drawRoundedRect(r, r.width() * 0.12, r.width() * 0.12);
}

} // namespace

QPixmap digit(int value, DigitSize size)
{
    return digit(value, digitSize(size));
}

QPixmap digit(int value, QSize size)
{
    // Any value is wrapped into 0-9: -3 gives 7 and 12 gives 2.
    const int d = ((value % 10) + 10) % 10;
    return cachedPicture(
        key(QStringLiteral("digit"),
            {QString::number(d), QString::number(size.width()), QString::number(size.height())}),
        size, [&](QPainter& p, const QRectF& r) {
            drawLcdFrame(p, r);
            const qreal w = r.width(), h = r.height();
            // The segment thickness is 16% of the width, and the segments run between columns at
            // 18% and 82% and rows at 10%, 50% and 90%. Each segment is shortened by 0.4 of its
            // thickness at both ends, so neighbouring segments do not touch. A 22 px wide digit
            // has segments 3.52 px thick.
            const qreal t = w * 0.16; // segment thickness
            const qreal x0 = w * 0.18, x1 = w * 0.82, y0 = h * 0.1, y1 = h * 0.5, y2 = h * 0.9;
            auto horizontal = [&](qreal y) { return QRectF(x0 + t * 0.4, y - t / 2, x1 - x0 - t * 0.8, t); };
            auto vertical = [&](qreal x, qreal ya, qreal yb) {
                return QRectF(x - t / 2, ya + t * 0.4, t, yb - ya - t * 0.8);
            };
            const std::array<QRectF, 7> segments = {
                horizontal(y0),       vertical(x1, y0, y1), vertical(x1, y1, y2), horizontal(y2),
                vertical(x0, y1, y2), vertical(x0, y0, y1), horizontal(y1)};
            for (std::size_t i = 0; i < segments.size(); ++i) {
                // Bit i of the mask lights segment i, in the order top, upper right, lower right,
                // bottom, lower left, upper left, middle. For 7 the mask 0x07 lights only the top
                // and both right segments.
                const bool on = (kSegments[static_cast<std::size_t>(d)] >> i) & 1;
                // Unlit segments are still drawn in a dim colour, so the full figure-eight shape
                // shows.
                p.setBrush(on ? QColor(255, 70, 60) : QColor(60, 40, 44));
                p.drawRoundedRect(segments[i], t / 2, t / 2);
            }
        });
}

QPixmap clockColon(DigitSize size)
{
    const QSize full = digitSize(size);
    return clockColon(QSize(full.width() / 2, full.height()));
}

QPixmap clockColon(QSize size)
{
    return cachedPicture(
        key(QStringLiteral("colon"), {QString::number(size.width()), QString::number(size.height())}), size,
        [&](QPainter& p, const QRectF& r) {
            drawLcdFrame(p, r);
            p.setBrush(QColor(255, 70, 60));
            const qreal dot = r.width() * 0.36;
            // Two dots, each 36% of the width across, centred at one third and two thirds of the
            // height.
            p.drawEllipse(QPointF(r.center().x(), r.height() * 0.33), dot / 2, dot / 2);
            p.drawEllipse(QPointF(r.center().x(), r.height() * 0.67), dot / 2, dot / 2);
        });
}

QPixmap star(int size, bool lit)
{
    return cachedPicture(
        key(QStringLiteral("star"), {QString::number(size), lit ? QStringLiteral("1") : QStringLiteral("0")}),
        QSize(size, size), [&](QPainter& p, const QRectF& r) {
            QPainterPath path;
            const QPointF c = r.center();
            // Ten points every 36°, starting straight up, alternate between an outer radius of 48%
            // and an inner radius of 20% of the width, giving five tips.
            for (int i = 0; i < 10; ++i) {
                const qreal radius = (i % 2 == 0 ? 0.48 : 0.2) * r.width();
                const qreal angle = -M_PI / 2 + i * M_PI / 5;
                const QPointF point(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
                i == 0 ? path.moveTo(point) : path.lineTo(point);
            }
            path.closeSubpath();
            QRadialGradient glow(c, r.width() / 2);
            glow.setColorAt(0, lit ? QColor(255, 250, 170) : QColor(235, 235, 235));
            glow.setColorAt(1, lit ? QColor(255, 190, 0) : QColor(180, 180, 180));
            p.setBrush(glow);
            // The outline is 1/24 of the size thick, but never thinner than 1 px.
            p.setPen(QPen(lit ? QColor(220, 130, 0) : QColor(140, 140, 140), std::max(1.0, size / 24.0)));
            p.drawPath(path);
        });
}

QPixmap tick(int size)
{
    return cachedPicture(
        key(QStringLiteral("tick"), {QString::number(size)}), QSize(size, size),
        [&](QPainter& p, const QRectF& r) {
            QPainterPath path;
            // A three-point check mark with a round-capped pen 14% of the size thick.
            path.moveTo(r.width() * 0.15, r.height() * 0.55);
            path.lineTo(r.width() * 0.42, r.height() * 0.82);
            path.lineTo(r.width() * 0.88, r.height() * 0.18);
            p.setPen(QPen(QColor(30, 170, 60), size * 0.14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(path);
        });
}

QPixmap cross(int size)
{
    return cachedPicture(key(QStringLiteral("cross"), {QString::number(size)}), QSize(size, size),
                         [&](QPainter& p, const QRectF& r) {
                             // Two diagonals from 20% to 80% of the square, with round caps.
                             p.setPen(QPen(QColor(230, 40, 40), size * 0.14, Qt::SolidLine, Qt::RoundCap));
                             p.drawLine(QPointF(r.width() * 0.2, r.height() * 0.2),
                                        QPointF(r.width() * 0.8, r.height() * 0.8));
                             p.drawLine(QPointF(r.width() * 0.8, r.height() * 0.2),
                                        QPointF(r.width() * 0.2, r.height() * 0.8));
                         });
}

QPixmap pencil(int size)
{
    return cachedPicture(key(QStringLiteral("pencil"), {QString::number(size)}), QSize(size, size),
                         [&](QPainter& p, const QRectF& r) {
                             // The canvas is rotated -45° about the centre, so the pencil is drawn
                             // along the x axis. For size 40 the length is 36 and the thickness 8.
                             // The yellow body runs from -18 to 7.2, the pink eraser sits just
                             // left of it, and the tip runs from 7.2 to 18.
                             p.translate(r.center());
                             p.rotate(-45);
                             const qreal len = r.width() * 0.9, thick = r.width() * 0.2;
                             p.setPen(QPen(QColor(90, 60, 20), 1));
                             p.setBrush(QColor(255, 200, 40));
                             p.drawRect(QRectF(-len / 2, -thick / 2, len * 0.7, thick));
                             p.setBrush(QColor(240, 130, 150));
                             p.drawRect(QRectF(-len / 2 - thick * 0.5, -thick / 2, thick * 0.5, thick));
                             QPainterPath tip;
                             tip.moveTo(len * 0.2, -thick / 2);
                             tip.lineTo(len / 2, 0);
                             tip.lineTo(len * 0.2, thick / 2);
                             tip.closeSubpath();
                             p.setBrush(QColor(245, 220, 180));
                             p.drawPath(tip);
                         });
}

} // namespace kalvora::art
