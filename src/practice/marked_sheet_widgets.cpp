#include "marked_sheet_widgets.h"

#include "records/records_text.h"
#include "ui/answer_box.h"
#include "ui/art_button.h"

namespace kalvora::sheet {

QString utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

QLabel* textLabel(QWidget* parent, const QString& name, const QRect& place, int pixelSize, art::Theme theme,
                  bool bold)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setFont(art::uiFont(pixelSize, bold));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(art::palette(theme).ink.name()));
    return label;
}

ui::AnswerBox* answerBox(QWidget* parent, const QString& name, const QRect& place, art::Theme theme)
{
    auto* box = new ui::AnswerBox(name, parent);
    box->setGeometry(place);
    box->setFont(art::uiFont(std::max(11, place.height() * 3 / 5), true));
    box->setAlignment(Qt::AlignCenter);
    box->setStyleSheet(
        QStringLiteral("QLineEdit { background: #fffbe6; border: 2px solid %1; border-radius: 6px;"
                       " color: %2; padding: 0px; }"
                       "QLineEdit:focus { border: 2px solid %3; background: #ffffff; }"
                       "QLineEdit:disabled { background: #f1efe6; color: %2; }")
            .arg(art::palette(theme).accent.lighter(130).name(), art::palette(theme).ink.name(),
                 art::palette(theme).accent.darker(120).name()));
    return box;
}

void showMark(QLabel* label, practice::Mark mark)
{
    const int side = std::min(label->width(), label->height());
    switch (mark) {
    case practice::Mark::Hidden:
        label->hide();
        return;
    case practice::Mark::Pencil:
        label->setPixmap(art::pencil(side));
        break;
    case practice::Mark::Tick:
        label->setPixmap(art::tick(side));
        break;
    case practice::Mark::Cross:
        label->setPixmap(art::cross(side));
        break;
    }
    label->show();
}

void setTextIfChanged(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

RangeChoices::RangeChoices(QWidget* parent, QPoint first, QSize chip, int step, art::Theme theme)
{
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const practice::RangeSpot& spot = practice::kSheetRanges[i];
        buttons_[i] = ui::artButton(parent, QString::fromLatin1(spot.control.data(), spot.control.size()),
                                    QRect(first + QPoint(static_cast<int>(i) * step, 0), chip),
                                    {.caption = QStringLiteral("%1以内").arg(spot.range), .theme = theme});
        buttons_[i]->setToolTip(QStringLiteral("将出题范围设置在%1以内").arg(spot.range));
    }
    const int side = chip.height() - 4;
    marker_ = new QLabel(parent);
    marker_->setObjectName(QStringLiteral("rangeMarker"));
    marker_->resize(side, side);
    marker_->setPixmap(art::emoji(QStringLiteral("👉"), side));
    marker_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RangeChoices::point(int choice)
{
    const QRect chosen = button(choice)->geometry();
    marker_->move(chosen.left() - marker_->width() - 1, chosen.center().y() - marker_->height() / 2);
}

ReportPanel::ReportPanel(QWidget* parent, const QRect& place, Names names, const QString& title,
                         const QString& saveCaption, const QString& closeCaption, art::Theme theme)
    : QWidget(parent)
{
    setObjectName(QString::fromLatin1(names.panel));
    setGeometry(place);
    auto* picture = new QLabel(this);
    picture->setGeometry(rect());
    constexpr int kBanner = 34;
    picture->setPixmap(
        art::background({.size = size(),
                         .theme = theme,
                         .title = title,
                         .panels = {QRect(10, kBanner + 16, width() - 20, height() - kBanner - 72)},
                         .decorations = QStringLiteral("📋 ✏️"),
                         .bannerHeight = kBanner}));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QString::fromLatin1(names.text));
    text_->setGeometry(16, kBanner + 22, width() - 32, height() - kBanner - 84);
    text_->setReadOnly(true);
    text_->setFont(art::uiFont(13));
    text_->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: transparent; border: none; color: %1; }")
            .arg(art::palette(theme).ink.name()));
    const int buttonWidth = 150;
    const int buttonTop = height() - 50;
    save_ = ui::artButton(this, QString::fromLatin1(names.save),
                          QRect(width() / 2 - buttonWidth - 12, buttonTop, buttonWidth, 40),
                          {.caption = saveCaption, .theme = art::Theme::Mint, .emoji = QStringLiteral("💾")});
    close_ = ui::artButton(
        this, QString::fromLatin1(names.close), QRect(width() / 2 + 12, buttonTop, buttonWidth, 40),
        {.caption = closeCaption, .theme = art::Theme::Peach, .emoji = QStringLiteral("↩️")});
}

void ReportPanel::setReport(const std::string& report)
{
    const QString shown = records::forTextBox(report);
    if (text_->toPlainText() != shown)
        text_->setPlainText(shown);
}

} // namespace kalvora::sheet
