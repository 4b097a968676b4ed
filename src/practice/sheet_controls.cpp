#include "sheet_controls.h"

#include "ui/answer_box.h"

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

void showAnswer(ui::AnswerBox* box, std::string_view text)
{
    const QString wanted = shown(text);
    if (box->text() != wanted)
        box->setText(wanted);
}

} // namespace kalvora::practice
