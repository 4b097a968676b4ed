/*
 * Builds the shared look of the print windows on the art library: a background in one fixed theme
 * with the common banner height, captioned picture buttons in the same theme, a sample paper for
 * the gallery pictures, and a PDF save dialog whose answer ends in ".pdf".
 */
#include "window_look.h"

#include "ui/messages.h"

#include <QDir>

#include "pdf_export.h"

#include "papers/paper.h"

#include "ui/art/art.h"
#include "ui/art_button.h"

namespace kalvora::print {

namespace {
// Shared by the background and the buttons, so both always draw in the same colour family.
constexpr art::Theme kTheme = art::Theme::Sky;
}

QPixmap printBackground(QSize size, const QString& title, const QString& motto, const QString& decorations,
                        std::vector<QRect> panels)
{
    art::Background look;
    look.size = size;
    look.theme = kTheme;
    look.title = title;
    look.motto = motto;
    look.panels = std::move(panels);
    look.decorations = decorations;
    look.bannerHeight = kBannerHeight;
    return art::background(look);
}

void paintCaptioned(ui::PictureButton* button, const QString& caption, const QString& emoji)
{
    ui::paintArtButton(button, {.caption = caption, .theme = kTheme, .emoji = emoji});
}

PaperPrint samplePaper()
{
    // A fixed seed gives the same sample paper on every call, so the gallery pictures do not
    // change between runs.
    Random random(2024);
    const papers::Paper paper = papers::findPaper(papers::PaperList::Word, 6)->generate({}, random);
    return {paperPrintLines(paper.text), std::string(kDefaultPaperFont), kDefaultPaperSize};
}

QString askPdfSavePath(QWidget* parent, const QString& title, const QString& suggestedName)
{
    QString path = ui::Messages::saveFileName(parent, title, QDir::home().filePath(suggestedName),
                                              QStringLiteral("PDF (*.pdf)"));
    // The check ignores case, so "sheet.PDF" is kept as it is while "sheet" becomes "sheet.pdf";
    // an empty path from a cancelled dialog is returned unchanged.
    if (!path.isEmpty() && !path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    return path;
}

} // namespace kalvora::print
