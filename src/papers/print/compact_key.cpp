/*
 * Lays out the compact answer key of a whole class document. Every paper's answers, each shortened
 * by compactAnswer and numbered as its problem, go into one grid of equal columns over shared
 * sheets. Each paper's block sits under a head "第n份" and, below the sheet's first, under a rule.
 * Content is first gathered into Sheets, because the page count in every footer is known only at
 * the end. Each sheet then gets its frame from pageFrame, a title fitted by fitPageTitle, and its
 * texts and rules.
 */
#include "compact_key.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kalvora::print {

namespace {

// 2.54 cm to the inch over 72 points to the inch.
constexpr double kCmPerPoint = 2.54 / 72.0;
constexpr double kTop = 2.1;
constexpr double kColumnGap = 0.45;
constexpr int kMostColumns = 10;
constexpr double kBlockGap = 0.3;
constexpr int kSmallestTitleSize = 10;
constexpr int kSmallestAnswerSize = 7; // only for an answer too long for the whole width

// Line pitch at 1.35 times the point size; for example, 10 pt gives about 0.48 cm.
double lineHeightOf(int sizePt)
{
    return sizePt * kCmPerPoint * 1.35;
}

// "(12) 345": an answer numbered as its problem, its lines run together.
std::string numberedAnswer(const papers::ClassPaper& paper, std::size_t index)
{
    const std::string_view problem =
        index < paper.problems.size() ? paper.problems[index] : std::string_view();
    std::string text = "(" + std::to_string(index + 1) + ") " + compactAnswer(problem, paper.answers[index]);
    // Newlines become blanks so that every answer prints as a single line.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

bool startsCharacter(char c)
{
    // True for an ASCII byte or a UTF-8 lead byte, false for a continuation byte (10xxxxxx).
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// Breaks a text into lines no wider than the width, between characters.
std::vector<std::string> brokenLines(const std::string& text, double widthCm, int sizePt, bool bold,
                                     const MeasureText& measure)
{
    // Adds whole UTF-8 characters to the last line while its measured width stays within widthCm;
    // a character that would overflow starts the next line. The test is skipped on an empty line,
    // so one character wider than the width still gets a line. An empty text gives one empty line.
    std::vector<std::string> lines(1);
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = at + 1;
        while (end < text.size() && !startsCharacter(text[end]))
            ++end;
        const std::string character = text.substr(at, end - at);
        const std::string longer = lines.back() + character;
        if (!lines.back().empty() && measure(longer, kDefaultPaperFont, sizePt, bold) / kTwipsPerCm > widthCm)
            lines.push_back(character);
        else
            lines.back() = longer;
        at = end;
    }
    return lines;
}

bool isDigitByte(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view withoutBlanks(std::string_view text)
{
    // Trims only ASCII blanks and newlines; tabs and full-width blanks stay.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// A page's content before its frame is known (the page count goes into every footer).
struct Sheet {
    std::vector<PlacedText> texts;
    std::vector<PlacedRule> rules;
};

} // namespace

std::string compactKeyHead(int number, std::string_view name, bool continued)
{
    std::string head = "第" + std::to_string(number) + "份";
    if (!name.empty())
        head += "　" + std::string(name);
    if (continued)
        head += "（续）";
    return head;
}

void fitPageTitle(LayoutPage& page, const MeasureText& measure)
{
    if (page.texts.empty())
        return;
    PlacedText& title = page.texts.front();
    const double width = kSheetRight - kSheetLeft;
    const auto widthAt = [&](int size) {
        return measure(title.text, kDefaultPaperFont, size, title.bold) / kTwipsPerCm;
    };
    while (widthAt(title.sizePt) > width && title.sizePt > kSmallestTitleSize)
        --title.sizePt;
    if (widthAt(title.sizePt) <= width)
        return;
    const std::vector<std::string> lines = brokenLines(title.text, width, title.sizePt, title.bold, measure);
    const double step = title.sizePt * kCmPerPoint * 1.15;
    const PlacedText first = title;
    // The lines share the room the one line had, rising above it as they need.
    double y = first.y - step * static_cast<double>(lines.size() - 1) / 2;
    title.text = lines.front();
    title.y = y;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        y += step;
        PlacedText line = first;
        line.text = lines[i];
        line.y = y;
        page.texts.insert(page.texts.begin() + static_cast<std::ptrdiff_t>(i), line);
    }
}

// When the answer is the problem with its working appended, only the part after the last "=" is
// kept. For example, "38 + 56 + 62" with "38 + 56 + 62 = 38 + 62 + 56 = 156" gives "156".
// Otherwise a filled-in problem is reduced to what fills its blank.
std::string compactAnswer(std::string_view problem, std::string_view answer)
{
    problem = withoutBlanks(problem);
    answer = withoutBlanks(answer);
    if (!problem.empty() && answer.size() > problem.size() && answer.starts_with(problem)) {
        // The working the paper asks for ends in its result: the key shows the result.
        std::string_view working = withoutBlanks(answer.substr(problem.size()));
        if (const std::size_t equals = working.rfind('='); equals != std::string_view::npos)
            working = withoutBlanks(working.substr(equals + 1));
        if (!working.empty())
            return std::string(working);
    }
    // The parts both share at their ends, cut between whole characters and never inside a number.
    const std::size_t most = std::min(problem.size(), answer.size());
    std::size_t front = 0;
    while (front < most && problem[front] == answer[front])
        ++front;
    while (front > 0 &&
           ((front < answer.size() && !startsCharacter(answer[front])) ||
            (isDigitByte(answer[front - 1]) && front < answer.size() && isDigitByte(answer[front]))))
        --front;
    std::size_t back = 0;
    while (back < most - front && problem[problem.size() - 1 - back] == answer[answer.size() - 1 - back])
        ++back;
    while (back > 0 && (!startsCharacter(answer[answer.size() - back]) ||
                        (isDigitByte(answer[answer.size() - back]) && back < answer.size() &&
                         isDigitByte(answer[answer.size() - back - 1]))))
        --back;
    // Only a long shared text makes the answer a filled-in problem; "12 + 3" and "15" share a "1".
    constexpr std::size_t kShared = 8; // bytes: a few characters
    const std::string_view filled = withoutBlanks(answer.substr(front, answer.size() - back - front));
    if (front + back >= kShared && 2 * (front + back) >= answer.size() && !filled.empty())
        return std::string(filled);
    return std::string(answer);
}

std::vector<LayoutPage> compactKeyPages(const papers::ClassDocument& document, const MeasureText& measure)
{
    const auto widthOf = [&](std::string_view text, int size, bool bold) {
        return measure(text, kDefaultPaperFont, size, bold) / kTwipsPerCm;
    };
    const double sheetWidth = kSheetRight - kSheetLeft;
    // One column width for the whole key, from its widest answer, so the blocks line up.
    double widest = 0;
    for (const papers::ClassPaper& paper : document.papers)
        for (std::size_t i = 0; i < paper.answers.size(); ++i)
            widest = std::max(widest, widthOf(numberedAnswer(paper, i), kCompactKeySize, false));
    const int columns =
        std::clamp(static_cast<int>((sheetWidth + kColumnGap) / (widest + kColumnGap)), 1, kMostColumns);
    const double columnWidth = (sheetWidth - kColumnGap * (columns - 1)) / columns;
    const double lineHeight = lineHeightOf(kCompactKeySize);
    const double headHeight = lineHeightOf(kCompactKeyHeadSize);

    std::vector<Sheet> sheets(1);
    double y = kTop;
    // Starts the next sheet and puts the writing position back at its top.
    const auto newSheet = [&] {
        sheets.emplace_back();
        y = kTop;
    };
    const auto head = [&](int number, const std::string& name, bool continued) {
        sheets.back().texts.push_back(
            {kSheetLeft, y, compactKeyHead(number, name, continued), kCompactKeyHeadSize, true, false});
        y += headHeight;
    };
    for (std::size_t p = 0; p < document.papers.size(); ++p) {
        const papers::ClassPaper& paper = document.papers[p];
        const int number = static_cast<int>(p) + 1;
        // A block starts where its head and a first row fit, under a rule that parts it from the last.
        if (y > kTop && y + headHeight + lineHeight > kProblemsBottom)
            newSheet();
        if (y > kTop)
            sheets.back().rules.push_back({kSheetLeft, y - kBlockGap / 2, kSheetRight, y - kBlockGap / 2});
        head(number, paper.name, false);
        if (paper.answers.empty()) {
            sheets.back().texts.push_back(
                {kSheetLeft, y, std::string(kAnswersInPaper), kCompactKeySize, false, false});
            y += lineHeight + kBlockGap;
            continue;
        }
        // Answers fill the rows left to right; for example, 23 answers in 5 columns give 5 rows,
        // the last holding 3.
        const std::size_t rows = (paper.answers.size() + static_cast<std::size_t>(columns) - 1) /
                                 static_cast<std::size_t>(columns);
        for (std::size_t row = 0; row < rows; ++row) {
            // A row that would pass the bottom starts a new sheet, and the head is repeated there
            // with （续）.
            if (y + lineHeight > kProblemsBottom) {
                newSheet();
                head(number, paper.name, true);
            }
            for (int column = 0; column < columns; ++column) {
                const std::size_t i =
                    row * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
                if (i >= paper.answers.size())
                    break;
                const std::string text = numberedAnswer(paper, i);
                int size = kCompactKeySize;
                // An answer wider than its column shrinks a point at a time down to 7 pt, and at 7
                // pt it is placed as it stands.
                while (size > kSmallestAnswerSize && widthOf(text, size, false) > columnWidth)
                    --size;
                sheets.back().texts.push_back(
                    {kSheetLeft + column * (columnWidth + kColumnGap), y, text, size, false, false});
            }
            y += lineHeight;
        }
        y += kBlockGap;
    }

    const std::string title = document.title.empty() ? std::string("答案") : "答案　" + document.title;
    const int count = static_cast<int>(sheets.size());
    std::vector<LayoutPage> pages;
    // Each sheet becomes a page only now that count is known. The title is fitted before the
    // sheet's texts are appended, so fitPageTitle sees the frame's heading as the first text.
    for (int s = 0; s < count; ++s) {
        LayoutPage page = pageFrame(title, document.date, s + 1, count);
        fitPageTitle(page, measure);
        Sheet& sheet = sheets[static_cast<std::size_t>(s)];
        page.texts.insert(page.texts.end(), sheet.texts.begin(), sheet.texts.end());
        page.rules = std::move(sheet.rules);
        pages.push_back(std::move(page));
    }
    return pages;
}

} // namespace kalvora::print
