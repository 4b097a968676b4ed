#include "answer_window.h"

#include "app/ui/art/art.h"
#include "app/ui/art_button.h"
#include "app/ui/sound.h"
#include "app/ui/twips.h"

#include <QPlainTextEdit>

namespace kalvora {

using ui::twipsRect;

daojforM::daojforM() : FormWindow(QStringLiteral("daojforM"), 5130, 2970, {.alwaysOnTop = true})
{
    setWindowTitle(QStringLiteral("试卷答案"));
    setBackground(art::background({
        .size = size(),
        .theme = art::Theme::Mint,
        .title = QStringLiteral("试卷答案"),
        .decorations = QStringLiteral("✅"),
        .bannerHeight = 32,
    }));

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setGeometry(twipsRect(80, 500, 4965, 2415));
    text_->setReadOnly(true);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setFont(art::uiFont(14));
    text_->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: #404040; color: #FFFF80; border: none; }"));

    auto* close =
        ui::artButton(this, QStringLiteral("Picture1"), twipsRect(4380, 90, 660, 360),
                      {.caption = QStringLiteral("关闭"), .theme = art::Theme::Berry, .round = true});
    close->setToolTip(QStringLiteral("关闭答案窗口"));
    connect(close, &ui::PictureButton::clicked, this, [this] {
        ui::PlaySoundEffect(ui::Sound::Click);
        hide();
    });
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
