#include "pdf_text_map.h"

#include "page_painter.h"

#include "core/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRawFont>
#include <QRegularExpression>
#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace kalvora::print {

namespace {

// The glyph of every code from `first` to `last` (all in the basic plane) in one look-up; empty
// when the font cannot say.
std::vector<quint32> glyphsOf(const QRawFont& font, char32_t first, char32_t last)
{
    std::vector<QChar> codes;
    codes.reserve(last - first + 1);
    for (char32_t code = first; code <= last; ++code)
        codes.emplace_back(static_cast<char16_t>(code));
    std::vector<quint32> glyphs(codes.size());
    int count = static_cast<int>(glyphs.size());
    if (!font.glyphIndexesForChars(codes.data(), static_cast<int>(codes.size()), glyphs.data(), &count) ||
        count != static_cast<int>(codes.size()))
        return {};
    return glyphs;
}

constexpr char32_t kIdeographs[2] = {0x4E00, 0x9FFF};
// Radicals and the extension block below the unified ideographs.
constexpr char32_t kOthers[2][2] = {{0x2E80, 0x2FDF}, {0x3400, 0x4DFF}};

// Radical and compatibility codes -> the unified ideograph that the print faces draw the same way.
// Built on first need only: it reads every print face, and most papers have no such code.
const std::unordered_map<char32_t, char32_t>& everydayOf()
{
    static const std::unordered_map<char32_t, char32_t> table = [] {
        std::unordered_map<char32_t, char32_t> result;
        for (const char* face : {"宋体", "黑体", "隶书", "Arial"}) {
            const QRawFont font = QRawFont::fromFont(printFont(face, 12, false));
            if (!font.isValid())
                continue;
            std::unordered_map<quint32, char32_t> glyphToIdeograph;
            const std::vector<quint32> ideographs = glyphsOf(font, kIdeographs[0], kIdeographs[1]);
            for (std::size_t i = 0; i < ideographs.size(); ++i)
                if (ideographs[i] != 0)
                    glyphToIdeograph.emplace(ideographs[i], kIdeographs[0] + static_cast<char32_t>(i));
            for (const auto& [first, last] : kOthers) {
                const std::vector<quint32> glyphs = glyphsOf(font, first, last);
                for (std::size_t i = 0; i < glyphs.size(); ++i) {
                    if (glyphs[i] == 0)
                        continue;
                    if (const auto it = glyphToIdeograph.find(glyphs[i]); it != glyphToIdeograph.end())
                        result.emplace(first + static_cast<char32_t>(i), it->second);
                }
            }
        }
        return result;
    }();
    return table;
}

// Rewrites one destination code "<XXXX>" in place when it names a radical.
void mendCode(QByteArray& pdf, qsizetype at)
{
    bool ok = false;
    const uint code = pdf.mid(at + 1, 4).toUInt(&ok, 16);
    const auto isOther = [code](const auto& range) { return code >= range[0] && code <= range[1]; };
    if (!ok || std::none_of(std::begin(kOthers), std::end(kOthers), isOther))
        return;
    const auto found = everydayOf().find(code);
    if (found == everydayOf().end())
        return;
    const QByteArray replacement = QByteArray::number(static_cast<uint>(found->second), 16).toUpper();
    if (replacement.size() == 4)
        pdf.replace(at + 1, 4, replacement);
}

} // namespace

QByteArray withEverydayCharacters(QByteArray pdf)
{
    // The text maps are the streams named by "/ToUnicode N 0 R".
    static const QRegularExpression reference(QStringLiteral("/ToUnicode (\\d+) 0 R"));
    static const QRegularExpression code(QStringLiteral("<[0-9A-Fa-f]{4}>"));
    QList<QByteArray> objects;
    for (auto it = reference.globalMatch(QString::fromLatin1(pdf)); it.hasNext();)
        objects.append(it.next().captured(1).toLatin1());
    for (const QByteArray& object : objects) {
        const qsizetype start = pdf.indexOf("\n" + object + " 0 obj");
        if (start < 0)
            continue;
        const qsizetype begin = pdf.indexOf("beginbf", start);
        const qsizetype end = pdf.indexOf("endcmap", start);
        if (begin < 0 || end < 0)
            continue;
        // Each map line is "<from> <to> [<code> ...]", "<from> <to> <code>" or "<from> <code>"; only
        // the destination codes change, and a range's start code only when the range is one long.
        qsizetype lineStart = begin;
        while (lineStart < end) {
            qsizetype lineEnd = pdf.indexOf('\n', lineStart);
            if (lineEnd < 0 || lineEnd > end)
                lineEnd = end;
            const QString line = QString::fromLatin1(pdf.mid(lineStart, lineEnd - lineStart));
            QList<qsizetype> codes;
            for (auto m = code.globalMatch(line); m.hasNext();)
                codes.append(m.next().capturedStart());
            const qsizetype bracket = line.indexOf(QLatin1Char('['));
            if (bracket >= 0) {
                for (qsizetype at : codes)
                    if (at > bracket)
                        mendCode(pdf, lineStart + at);
            } else if (codes.size() == 2) {
                mendCode(pdf, lineStart + codes[1]);
            } else if (codes.size() == 3 && line.mid(codes[0], 6) == line.mid(codes[1], 6)) {
                mendCode(pdf, lineStart + codes[2]);
            }
            lineStart = lineEnd + 1;
        }
    }
    return pdf;
}

bool isCompletePdf(const QByteArray& pdf)
{
    const QByteArray end = pdf.right(32).trimmed();
    return pdf.startsWith("%PDF-") && end.endsWith("%%EOF") && pdf.lastIndexOf("startxref") > 0;
}

bool repairPdfText(const QString& path)
{
    // A device or a huge file at the path is never read back.
    constexpr qint64 kLargestPaperPdf = 64 * 1024 * 1024;
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kLargestPaperPdf)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray original = file.read(kLargestPaperPdf + 1);
    file.close();
    if (!isCompletePdf(original))
        return false;
    const QByteArray mended = withEverydayCharacters(original);
    if (mended == original)
        return true;
    return writeBytes(QFile::encodeName(path).toStdString(),
                      std::string_view(mended.constData(), static_cast<std::size_t>(mended.size())));
}

} // namespace kalvora::print
