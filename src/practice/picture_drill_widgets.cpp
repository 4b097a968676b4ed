#include "picture_drill_widgets.h"

#include <QLabel>

namespace kalvora::practice {

QLabel* pictureLabel(QWidget* parent, const QString& name, const QRect& place)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

QLabel* textLabel(QWidget* parent, const QString& name, const QRect& place, const QString& text,
                  int pixelSize, const QColor& colour, Qt::Alignment alignment)
{
    QLabel* label = pictureLabel(parent, name, place);
    label->setAlignment(alignment);
    label->setFont(art::uiFont(pixelSize, true));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    label->setText(text);
    return label;
}

} // namespace kalvora::practice
