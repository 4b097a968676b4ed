/*
 * Builds the always-on-top answer window: a small caption, a read-only dark text box and a close
 * button that hides the window instead of destroying it. setAnswerText and answerText pass text
 * straight into and out of the box.
 */
#include "answer_window.h"

#include "ui/art/art.h"
#include "ui/art_button.h"
#include "ui/sound.h"
#include "ui/twips.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace kalvora {

using ui::twipsRect;

daojforM::daojforM() : FormWindow(QStringLiteral("daojforM"), 5130, 2970, {.alwaysOnTop = true})
{
    setWindowTitle(QStringLiteral("试卷答案"));
    // The answer box leaves only a narrow strip at the top: a small caption instead of a banner.
    setBackground(
        art::background({.size = size(), .theme = art::Theme::Mint, .decorations = QStringLiteral("✅")}));
    auto* caption = new QLabel(QStringLiteral("✅ 试卷答案"), this);
    caption->setObjectName(QStringLiteral("Label1"));
    // Positions and sizes are given in twips and converted to pixels by twipsRect.
    caption->setGeometry(twipsRect(120, 80, 3000, 380));
    caption->setFont(art::uiFont(16, true));
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(art::palette(art::Theme::Mint).ink.name()));

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setGeometry(twipsRect(80, 500, 4965, 2415));
    text_->setReadOnly(true);
    // The vertical bar stays visible even for short answers; with no horizontal bar, long lines
    // wrap at the box's width, which is QPlainTextEdit's default.
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setFont(art::uiFont(14));
    text_->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: #404040; color: #FFFF80; border: none; }"));

    auto* close =
        ui::artButton(this, QStringLiteral("Picture1"), twipsRect(4380, 90, 660, 360),
                      {.caption = QStringLiteral("关闭"), .theme = art::Theme::Berry, .round = true});
    close->setToolTip(QStringLiteral("关闭答案窗口"));
    // Hiding keeps the window and its text, so it can be shown again without being refilled.
    connect(close, &ui::PictureButton::clicked, this, [this] {
        ui::PlaySoundEffect(ui::Sound::Click);
        hide();
    });
    setLeaveButton(close);
}

void daojforM::setAnswerText(const QString& text)
{
    text_->setPlainText(text);
}

QString daojforM::answerText() const
{
    return text_->toPlainText();
}

} // namespace kalvora
