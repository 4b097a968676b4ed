#include "pdf_text_map.h"

#include "page_painter.h"

#include "core/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRawFont>
#include <QRegularExpression>
#include <unordered_map>

namespace kalvora::print {

namespace {

// Radical and compatibility codes -> the unified ideograph that the print faces draw the same way.
const std::unordered_map<char32_t, char32_t>& everydayOf()
{
    static const std::unordered_map<char32_t, char32_t> table = [] {
        std::unordered_map<char32_t, char32_t> result;
        for (const char* face : {"宋体", "黑体", "隶书", "Arial"}) {
            const QRawFont font = QRawFont::fromFont(printFont(face, 12, false));
            if (!font.isValid())
                continue;
            std::unordered_map<quint32, char32_t> glyphToIdeograph;
            for (char32_t code = 0x4E00; code <= 0x9FFF; ++code) {
                const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&code, 1));
                if (!glyphs.isEmpty() && glyphs.front() != 0)
                    glyphToIdeograph.emplace(glyphs.front(), code);
            }
            // Radicals (2E80-2FDF) and the extension block below the unified ideographs (3400-4DBF).
            for (char32_t code = 0x2E80; code < 0x4E00; ++code) {
                if (code == 0x2FE0)
                    code = 0x3400;
                const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&code, 1));
                if (glyphs.isEmpty() || glyphs.front() == 0)
                    continue;
                if (const auto it = glyphToIdeograph.find(glyphs.front()); it != glyphToIdeograph.end())
                    result.emplace(code, it->second);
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
    if (!ok)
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
