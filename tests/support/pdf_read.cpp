/*
 * Runs poppler's command-line tools as child processes and turns their output into what tests
 * compare: whole text, text per page, placed words, rows and page counts. Each function starts its
 * own QProcess, waits up to thirty seconds and reads standard output. A missing tool or an
 * unreadable file therefore yields empty text or an empty list rather than an error. pdfPageRows
 * builds on pdfWords and regroups the words by vertical position.
 */
#include "pdf_read.h"

#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

namespace kalvora::test {

QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    process.waitForFinished(30000);
    QString text = QString::fromUtf8(process.readAllStandardOutput());
    // Every white-space character is removed, so the line breaks and spacing that pdftotext
    // chooses do not affect comparisons.
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

QStringList pdfPageTexts(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    process.waitForFinished(30000);
    // pdftotext ends every page with a form feed.
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    // The form feed after the last page leaves an empty final piece. Dropping it makes the list
    // length match the page count.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    for (QString& page : pages)
        page.remove(QRegularExpression(QStringLiteral("\\s")));
    return pages;
}

QList<PdfWord> pdfWords(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // One pattern matches both page openings and words, so matches arrive in document order and
    // each page start is counted before the words that follow it.
    static const QRegularExpression word(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    // Starts at -1 so that the first <page tag makes it 0.
    int page = -1;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        if (match.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        // Captures 1 to 4 hold xMin, yMin, xMax and yMax, and capture 5 holds the word's text.
        words.append({page, match.captured(5), match.captured(1).toDouble(), match.captured(2).toDouble(),
                      match.captured(3).toDouble(), match.captured(4).toDouble()});
    }
    return words;
}

QStringList pdfPageRows(const QString& path)
{
    QList<PdfWord> words = pdfWords(path);
    // The sort is stable, so words with the same page and bottom keep poppler's order until the
    // row sort below.
    std::stable_sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        return a.page != b.page ? a.page < b.page : a.yMax < b.yMax;
    });
    QStringList pages;
    // Words whose bottoms lie within a few points of each other share a row.
    constexpr double kSameRow = 3.0;
    for (qsizetype first = 0; first < words.size();) {
        qsizetype end = first + 1;
        // A row is measured from its first word's bottom, not chained word to word. With bottoms
        // at 100, 102 and 104, the first two share a row and 104 starts the next.
        while (end < words.size() && words[end].page == words[first].page &&
               words[end].yMax - words[first].yMax < kSameRow)
            ++end;
        QList<PdfWord> row = words.mid(first, end - first);
        std::sort(row.begin(), row.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
        // Pages without words still get an empty entry, so list indices match page numbers.
        while (pages.size() <= words[first].page)
            pages.append(QString());
        for (const PdfWord& word : row)
            pages[words[first].page] += word.text;
        first = end;
    }
    return pages;
}

int pdfPageCount(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    process.waitForFinished(30000);
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    // -1 when pdfinfo prints no Pages line, as happens for a missing or broken file.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace kalvora::test
