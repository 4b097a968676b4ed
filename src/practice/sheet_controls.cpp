#include "sheet_controls.h"

#include "ui/answer_box.h"
#include "ui/art_button.h"
#include "ui/sound.h"
#include "ui/twips.h"

#include <QLabel>

namespace kalvora::practice {

QLabel* sheetLabel(QWidget* parent, const QString& name, const QRect& geometry, int pixelSize,
                   art::Theme theme, bool bold)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(art::uiFont(pixelSize, bold));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(art::palette(theme).ink.name()));
    return label;
}

ui::AnswerBox* sheetAnswerBox(QWidget* parent, const QString& name, const QRect& geometry, int pixelSize,
                              art::Theme theme)
{
    auto* box = new ui::AnswerBox(name, parent);
    box->setGeometry(geometry);
    box->setFont(art::uiFont(pixelSize, true));
    box->setAlignment(Qt::AlignCenter);
    const art::Palette colours = art::palette(theme);
    box->setStyleSheet(
        QStringLiteral("QLineEdit { background: #fffbe6; border: 2px solid %1; border-radius: 7px;"
                       " color: %2; padding: 0 2px; }"
                       " QLineEdit:focus { border: 3px solid %3; }"
                       " QLineEdit:disabled { background: #eeeeee; color: #888888; }")
            .arg(colours.accent.name(), colours.ink.name(), colours.accent.darker(140).name()));
    return box;
}

ui::PictureButton* rangeSpot(QWidget* parent, int range, const QRect& geometry, const QString& caption,
                             std::function<void()> choose)
{
    auto* button = ui::artButton(parent, QStringLiteral("range%1").arg(range), geometry,
                                 {.caption = caption, .theme = art::Theme::Sunny});
    QObject::connect(button, &ui::PictureButton::clicked, parent, [choose = std::move(choose)] {
        ui::PlaySoundEffect(ui::Sound::Click);
        choose();
    });
    return button;
}

QLabel* pointerMarker(QWidget* parent, const QString& name, int sizeTwips, art::Theme theme)
{
    QLabel* marker = sheetLabel(parent, name, ui::twipsRect(0, 0, sizeTwips, sizeTwips), 10, theme);
    marker->setPixmap(art::emoji(QStringLiteral("👉"), ui::px(sizeTwips)));
    return marker;
}

void showAnswer(ui::AnswerBox* box, std::string_view text)
{
    const QString wanted = shown(text);
    if (box->text() != wanted)
        box->setText(wanted);
}

} // namespace kalvora::practice
