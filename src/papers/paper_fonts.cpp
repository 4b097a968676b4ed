#include "paper_fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <initializer_list>

namespace kalvora::papers {

namespace {

struct Face {
    std::string_view name;
    std::initializer_list<const char*> families; // the first installed one is used
    QFont::Weight weight;
};

const Face kFaces[] = {
    // The window's own font: its digits and blanks keep one width, so paper columns line up.
    {"宋体", {"Noto Sans Mono CJK SC", "AR PL UMing CN", "Droid Sans Fallback"}, QFont::Normal},
    {"隶书", {"Noto Serif CJK SC", "AR PL UMing CN"}, QFont::Black},
    {"楷体_GB2312", {"AR PL UKai CN", "Noto Serif CJK SC", "Droid Sans Fallback"}, QFont::Normal},
    {"黑体", {"Noto Sans CJK SC", "WenQuanYi Zen Hei"}, QFont::Bold},
    {"仿宋_GB2312", {"Droid Sans Fallback", "Noto Sans CJK SC"}, QFont::Light},
    // The installed CJK faces by their Chinese names (Noto Serif/Sans CJK are 思源宋体/思源黑体).
    {"思源宋体", {"Noto Serif CJK SC", "AR PL UMing CN"}, QFont::Normal},
    {"思源黑体", {"Noto Sans CJK SC", "WenQuanYi Zen Hei"}, QFont::Normal},
};

} // namespace

QFont paperDisplayFont(std::string_view name, int pointSize)
{
    const QStringList installed = QFontDatabase::families();
    for (const Face& face : kFaces) {
        if (face.name != name)
            continue;
        QFont font;
        for (const char* family : face.families) {
            if (installed.contains(QString::fromUtf8(family))) {
                font.setFamily(QString::fromUtf8(family));
                break;
            }
        }
        font.setPointSize(pointSize);
        font.setWeight(face.weight);
        return font;
    }
    QFont font;
    font.setPointSize(pointSize);
    return font;
}

} // namespace kalvora::papers
