#pragma once

#include "print_layout.h"

#include <QPixmap>
#include <QRect>
#include <QString>
#include <vector>

class QWidget;

namespace kalvora::ui {
class PictureButton;
}

// The common look of the print windows: one colour family, one banner height.
namespace kalvora::print {

inline constexpr int kBannerHeight = 52;

QPixmap printBackground(QSize size, const QString& title, const QString& motto, const QString& decorations,
                        std::vector<QRect> panels = {});

// Gives a picture button its captioned normal and pressed pictures at its current size.
void paintCaptioned(ui::PictureButton* button, const QString& caption, const QString& emoji = {});

// Asks where to save a PDF file (the suggested name in the home folder); "" when the user cancels.
// The name always ends in ".pdf".
QString askPdfSavePath(QWidget* parent, const QString& title, const QString& suggestedName);

// A generated paper in the default paper font, for the windows' gallery pictures.
PaperPrint samplePaper();

} // namespace kalvora::print
