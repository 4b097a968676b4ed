#include "practice_art.h"

#include <QLabel>
#include <QLineEdit>

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace kalvora::art {

QPixmap lamp(int size, const QColor& colour)
{
    return cachedPicture(
        QStringLiteral("lamp|%1|%2").arg(size).arg(colour.name()), QSize(size, size),
        [&](QPainter& p, const QRectF&) {
            const QRectF r(1, 1, size - 2, size - 2);
            QRadialGradient glass(r.center() - QPointF(size * 0.15, size * 0.15), size * 0.6);
            glass.setColorAt(0, colour.lighter(170));
            glass.setColorAt(0.45, colour);
            glass.setColorAt(1, colour.darker(150));
            p.setBrush(glass);
            p.setPen(QPen(QColor(255, 255, 255, 230), std::max(1.0, size / 12.0)));
            p.drawEllipse(r);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 150));
            p.drawEllipse(QRectF(r.left() + size * 0.22, r.top() + size * 0.14, size * 0.3, size * 0.2));
        });
}

QPixmap bar(QSize size, Theme theme)
{
    const QSize drawn(size.width(), std::max(size.height(), 3));
    const QString cacheKey =
        QStringLiteral("bar|%1|%2|%3").arg(drawn.width()).arg(drawn.height()).arg(static_cast<int>(theme));
    return cachedPicture(cacheKey, drawn, [&](QPainter& p, const QRectF&) {
        const QColor accent = palette(theme).accent;
        const QRectF r(0.5, 0.5, drawn.width() - 1.0, drawn.height() - 1.0);
        QLinearGradient fill(r.topLeft(), r.topRight());
        fill.setColorAt(0, accent.lighter(150));
        fill.setColorAt(0.5, accent);
        fill.setColorAt(1, accent.darker(130));
        p.setBrush(fill);
        p.setPen(QPen(accent.darker(160), 1));
        const qreal radius = std::min(r.width() / 3, r.height() / 2);
        p.drawRoundedRect(r, radius, radius);
    });
}

QLabel* practiceLabel(QWidget* parent, const char* name, QRect where, int pixelSize, bool bold, Theme theme)
{
    auto* shown = new QLabel(parent);
    shown->setObjectName(QString::fromLatin1(name));
    shown->setGeometry(where);
    shown->setFont(uiFont(pixelSize, bold));
    shown->setStyleSheet(QStringLiteral("color: %1;").arg(palette(theme).ink.name()));
    return shown;
}

QColor answerInk(bool right)
{
    return right ? QColor(10, 78, 30) : QColor(135, 16, 16);
}

void styleAnswerBox(QLineEdit* box, Theme theme, AnswerFrame frame)
{
    const QColor border =
        frame == AnswerFrame::Plain ? palette(theme).accent : answerInk(frame == AnswerFrame::Right);
    const QString sheet =
        QStringLiteral(
            "QLineEdit { background: #fffbe6; border: 3px solid %1; border-radius: 10px; color: %2; }")
            .arg(border.name(), palette(theme).ink.name());
    box->setFont(uiFont(28, true));
    box->setAlignment(Qt::AlignCenter);
    if (box->styleSheet() != sheet)
        box->setStyleSheet(sheet);
}

} // namespace kalvora::art
