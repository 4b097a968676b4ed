/*
 * Turns a paper's text and its answer text into a ClassPaper of heading, problems and answers, and
 * reads class rosters given as UTF-16, UTF-8 or GBK text, either one name a line or as tab- or
 * comma-separated tables. writeClassSet joins the two: it reads the roster, makes one paper per
 * name (or options.count papers without one) through the caller's make function, and trims each
 * with fitForClass. It then writes the PDF through the writer passed to setClassDocumentPdfWriter,
 * and the mark-sheet CSV only when a roster was given. That writer must be set first, or every PDF
 * write fails.
 */
#include "class_paper.h"

#include "mark_sheet_table.h"
#include "paper_text.h"

#include "core/gbk.h"
#include "core/handed_over.h"
#include "core/texts.h"
#include "core/whole_number.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <variant>

namespace kalvora::papers {

namespace {

// The full-width blank, three bytes in UTF-8, which trimmed strips like an ASCII space.
constexpr std::string_view kWideBlank = "　";
constexpr std::string_view kNameHead = "姓名";

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Drops ASCII and full-width blanks (and tabs) at both ends.
std::string_view trimmed(std::string_view text)
{
    // Leading blanks are spaces, tabs and full-width blanks; at the end a carriage return is also
    // dropped, which removes the remains of Windows line ends.
    while (true) {
        if (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        else if (text.starts_with(kWideBlank))
            text.remove_prefix(kWideBlank.size());
        else
            break;
    }
    while (true) {
        if (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
            text.remove_suffix(1);
        else if (text.ends_with(kWideBlank))
            text.remove_suffix(kWideBlank.size());
        else
            break;
    }
    return text;
}

// The cells of a line in columns: parts parted by two or more blanks.
std::vector<std::string> cellsOf(std::string_view line)
{
    std::vector<std::string> cells;
    std::size_t at = 0;
    while (at < line.size()) {
        // Only a run of two or more ASCII spaces parts cells, so "1 + 2 =  3 + 4 =" gives "1 + 2
        // =" and "3 + 4 =". Tabs do not part cells, and empty cells are dropped.
        const std::size_t gap = line.find("  ", at);
        const std::string_view cell =
            trimmed(line.substr(at, gap == std::string_view::npos ? line.npos : gap - at));
        if (!cell.empty())
            cells.emplace_back(cell);
        if (gap == std::string_view::npos)
            break;
        // Skips the rest of the blank run, however long, so the next cell starts at its first
        // character.
        at = line.find_first_not_of(' ', gap);
        if (at == std::string_view::npos)
            break;
    }
    return cells;
}

// The print lines of a paper text: every non-empty line but a trailing one without a line end.
std::vector<std::string> textLines(std::string_view text)
{
    std::vector<std::string> lines;
    // Lines are kept untrimmed; only those holding nothing but blanks are dropped.
    for (std::string& line : splitLines(text))
        if (!trimmed(line).empty())
            lines.push_back(std::move(line));
    return lines;
}

// A roster saved as "Unicode" text: UTF-16 with its byte-order mark, little or big end first.
// Returns the text as UTF-8, or nothing when the bytes do not start with that mark. A lone half of
// a surrogate pair becomes U+FFFD.
std::optional<std::string> fromUtf16(std::string_view bytes)
{
    // The two-byte mark decides the byte order, and decoding starts after it at offset 2.
    const bool little = bytes.starts_with("\xFF\xFE");
    if (!little && !bytes.starts_with("\xFE\xFF"))
        return std::nullopt;
    const auto unit = [&](std::size_t at) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        // Each code unit is built from two bytes in the order the mark chose.
        return static_cast<char32_t>(little ? first | second << 8 : first << 8 | second);
    };
    std::string text;
    const auto put = [&](char32_t c) {
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += static_cast<char>(0xC0 | c >> 6);
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            text += static_cast<char>(0xE0 | c >> 12);
            text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | c >> 18);
            text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    };
    constexpr char32_t kReplacement = 0xFFFD;
    // A high surrogate followed by a low one combines into one code point, so D800 DC00 gives
    // 0x10000, and the loop then skips the second unit. Any other surrogate becomes kReplacement.
    for (std::size_t at = 2; at + 1 < bytes.size(); at += 2) {
        const char32_t c = unit(at);
        if (c >= 0xD800 && c < 0xDC00 && at + 3 < bytes.size() && unit(at + 2) >= 0xDC00 &&
            unit(at + 2) < 0xE000) {
            put(0x10000 + ((c - 0xD800) << 10) + (unit(at + 2) - 0xDC00));
            at += 2;
        } else {
            put(c >= 0xD800 && c < 0xE000 ? kReplacement : c);
        }
    }
    // An odd byte left at the end becomes one replacement character.
    if (bytes.size() % 2 != 0)
        put(kReplacement);
    return text;
}

// A record of a CSV or tab-separated roster: its cells, blanks around them dropped, and the line
// of the file it starts on.
struct RosterRecord {
    std::size_t line = 0;
    std::vector<std::string> cells;
};

// Splits a table into records. A cell in double quotes may hold the separator, line ends and
// doubled quotes; blank records are left out.
std::vector<RosterRecord> rosterRecords(std::string_view text, char separator)
{
    std::vector<RosterRecord> records;
    RosterRecord record{1, {}};
    std::string cell;
    bool quoted = false;
    std::size_t line = 1;
    const auto endCell = [&] {
        record.cells.emplace_back(trimmed(cell));
        cell.clear();
    };
    // A record of only empty cells is dropped, but the line count still advances, so later records
    // keep their true file lines.
    const auto endRecord = [&] {
        endCell();
        if (std::any_of(record.cells.begin(), record.cells.end(),
                        [](const std::string& c) { return !c.empty(); }))
            records.push_back(std::move(record));
        record = {line, {}};
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (quoted) {
            // Inside quotes a doubled quote gives one quote, and a single quote closes the cell.
            // Text after the closing quote still joins the same cell.
            if (c == '"' && at + 1 < text.size() && text[at + 1] == '"') {
                cell += '"';
                ++at;
            } else if (c == '"') {
                quoted = false;
            } else {
                // Line ends inside a quoted cell still count, so the next record's line number
                // stays right.
                line += c == '\n';
                cell += c;
            }
        } else if (c == '"' && trimmed(cell).empty()) {
            cell.clear();
            quoted = true;
        } else if (c == separator) {
            endCell();
        } else if (c == '\n') {
            ++line;
            endRecord();
        } else if (c != '\r') {
            cell += c;
        }
    }
    endRecord();
    return records;
}

// A cell that holds a number (a 学号, a seat), not a name.
bool isNumberCell(std::string_view cell)
{
    if (cell.empty())
        return false;
    // Each character must be an ASCII digit or a three-byte full-width digit, so mixed cells such
    // as "12３" count as numbers; an empty cell never does.
    for (std::size_t at = 0; at < cell.size();) {
        if (isDigit(cell[at])) {
            ++at;
        } else if (cell.substr(at).starts_with("\xEF\xBC") && at + 2 < cell.size() &&
                   static_cast<unsigned char>(cell[at + 2]) >= 0x90 &&
                   static_cast<unsigned char>(cell[at + 2]) <= 0x99) { // full-width 0-9
            at += 3;
        } else {
            return false;
        }
    }
    return true;
}

// The names of a roster in columns, with the lines they are on: the column headed 姓名 or, with no
// such head, the one column whose cells are not all numbers or empty. The header line is skipped.
struct RosterName {
    std::size_t line = 0;
    std::string name;
};
std::variant<std::vector<RosterName>, std::string> namesInColumns(std::string_view text, char separator)
{
    // The table's width is the longest record, and cellOf reads a missing cell as empty.
    const std::vector<RosterRecord> records = rosterRecords(text, separator);
    if (records.empty())
        return std::vector<RosterName>{};
    const std::vector<std::string>& first = records.front().cells;
    std::size_t columns = 0;
    for (const RosterRecord& record : records)
        columns = std::max(columns, record.cells.size());
    const auto cellOf = [](const RosterRecord& record, std::size_t column) -> std::string_view {
        return column < record.cells.size() ? std::string_view(record.cells[column]) : std::string_view();
    };
    std::optional<std::size_t> nameColumn;
    bool header = false;
    // A substring match, so a head such as "学生姓名" also picks its column, and that first line is
    // skipped as a header.
    const auto headed = std::find_if(first.begin(), first.end(), [](const std::string& cell) {
        return cell.find(kNameHead) != cell.npos;
    });
    if (headed != first.end()) {
        nameColumn = static_cast<std::size_t>(headed - first.begin());
        header = true;
    } else {
        // A head over a column of numbers ("学号") says the first line is a header.
        for (std::size_t column = 0; column < columns && records.size() > 1; ++column) {
            // Example: "学号,名字", "1,张三", "2,李四". Column 0 holds only numbers under a word, so the
            // first line is a header; column 1 is then the only one with text and becomes the name
            // column.
            const bool numbers = std::all_of(records.begin() + 1, records.end(), [&](const RosterRecord& r) {
                return cellOf(r, column).empty() || isNumberCell(cellOf(r, column));
            });
            const bool anyNumber =
                std::any_of(records.begin() + 1, records.end(),
                            [&](const RosterRecord& r) { return isNumberCell(cellOf(r, column)); });
            if (numbers && anyNumber && !cellOf(records.front(), column).empty() &&
                !isNumberCell(cellOf(records.front(), column)))
                header = true;
        }
        // A candidate column has at least one cell, below the header if there is one, that is
        // neither empty nor a number.
        std::vector<std::size_t> candidates;
        for (std::size_t column = 0; column < columns; ++column)
            if (std::any_of(records.begin() + (header ? 1 : 0), records.end(), [&](const RosterRecord& r) {
                    return !cellOf(r, column).empty() && !isNumberCell(cellOf(r, column));
                }))
                candidates.push_back(column);
        // Two or more text columns cannot be told apart, so the roster is refused with a message
        // naming how many there are.
        if (candidates.size() > 1)
            return std::string("名单有") + decimal(static_cast<long long>(candidates.size())) +
                   "列文字，请在名字那一列的第一行写上“姓名”";
        if (candidates.size() == 1)
            nameColumn = candidates.front();
    }
    std::vector<RosterName> names;
    // No text column gives an empty list, which readRoster then refuses.
    if (!nameColumn)
        return names;
    for (auto record = records.begin() + (header ? 1 : 0); record != records.end(); ++record)
        if (const std::string_view name = cellOf(*record, *nameColumn); !name.empty())
            names.push_back({record->line, std::string(name)});
    return names;
}

// The names of a plain roster, one a line.
std::vector<RosterName> namesInLines(std::string_view text)
{
    std::vector<RosterName> names;
    std::size_t lineNumber = 0;
    // Blank lines are counted, though they give no name, so reported line numbers match the file.
    for (const std::string& line : splitLines(text)) {
        ++lineNumber;
        if (const std::string_view name = trimmed(line); !name.empty())
            names.push_back({lineNumber, std::string(name)});
    }
    return names;
}
} // namespace

std::string withoutProblemNumber(std::string_view text)
{
    std::string_view rest = text;
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    // With a leading "第" only "题：" is accepted after the digits, so "第3题：x" gives "x" while "第3、x"
    // is kept whole.
    const bool ordinal = rest.starts_with("第");
    if (ordinal)
        rest.remove_prefix(std::string_view("第").size());
    // Text that doesn't start with a digit, after spaces and an optional "第", is returned trimmed
    // and unchanged.
    if (rest.empty() || !isDigit(rest.front()))
        return std::string(trimmed(text));
    while (!rest.empty() && isDigit(rest.front()))
        rest.remove_prefix(1);
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    // Only these signs end a problem number; an ASCII full stop is not among them, so an answer
    // such as "3.5" stays whole.
    static constexpr std::string_view kSigns[] = {"题：", "、", "：", ":", "．"};
    const auto sign = std::find_if(std::begin(kSigns), std::end(kSigns),
                                   [&](std::string_view s) { return rest.starts_with(s); });
    if (sign == std::end(kSigns) || (ordinal && *sign != "题："))
        return std::string(trimmed(text));
    rest.remove_prefix(sign->size());
    return std::string(trimmed(rest));
}

ClassPaper classPaperFromText(std::string title, std::string_view paperText, std::string_view answerText)
{
    ClassPaper paper;
    paper.title = std::move(title);
    for (const std::string& answer : textLines(answerText))
        paper.answers.push_back(withoutProblemNumber(answer));
    const std::vector<std::string> lines = textLines(paperText);
    // A line counts as numbered exactly when removing a problem number changes it.
    const auto numbered = [](const std::string& line) { return withoutProblemNumber(line) != trimmed(line); };
    const auto first = std::find_if(lines.begin(), lines.end(), numbered);
    std::vector<std::string> heading;
    std::vector<std::string> problems;
    if (first != lines.end()) {
        // Lines before the first numbered line form the heading; unnumbered lines after it
        // continue the problem before them, joined by a line break.
        heading.assign(lines.begin(), first);
        for (auto line = first; line != lines.end(); ++line) {
            if (numbered(*line))
                problems.push_back(withoutProblemNumber(*line));
            else if (!problems.empty()) // a problem that runs on over a second line
                problems.back() += "\n" + std::string(trimmed(*line));
        }
    } else {
        // With no numbered line at all, the heading stays empty and each wide-spaced cell of every
        // line becomes a problem.
        for (const std::string& line : lines)
            for (std::string& cell : cellsOf(line))
                problems.push_back(std::move(cell));
    }
    // When answers were given but their count differs from the problems found, every line becomes
    // a problem as it stands and the heading is dropped. For example, three answers against four
    // problems give this fallback.
    if (paper.answers.empty() || problems.size() == paper.answers.size()) {
        paper.heading = std::move(heading);
        paper.problems = std::move(problems);
    } else {
        for (const std::string& line : lines)
            paper.problems.emplace_back(trimmed(line));
    }
    return paper;
}

Roster readRoster(std::string_view bytes)
{
    Roster roster;
    // Every refusal clears any names already taken and returns a copy of the roster holding only
    // the message.
    const auto refuse = [&](std::string message) {
        roster.names.clear();
        roster.error = std::move(message);
        return roster;
    };
    // UTF-16 text is converted first; bytes then views the converted string, which lives until the
    // function returns.
    const std::optional<std::string> wide = fromUtf16(bytes);
    if (wide)
        bytes = *wide;
    // A UTF-8 byte-order mark at the start is dropped.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    // Any control byte other than tab, carriage return or line feed marks the file as not text.
    const bool binary = std::any_of(bytes.begin(), bytes.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 && b != '\t' && b != '\r' && b != '\n';
    });
    if (binary)
        return refuse("名单不是文本文件，请用每行一个名字的文本文件");
    // Text that is neither UTF-16 nor valid UTF-8 is read as GBK, and that conversion is refused
    // below if its result holds the bytes it searches for.
    const std::string text = wide || isUtf8(bytes) ? std::string(bytes) : fromGbk(bytes);
    if (text.find("\xEF\xBF\xBD") != std::string::npos)
        return refuse("名单不是UTF-8或GBK文本，请用每行一个名字的文本文件");
    // A table saved by a spreadsheet: tab-separated ("Unicode 文本") or CSV.
    std::vector<RosterName> names;
    // A tab anywhere makes the roster tab-separated, even when commas are present; otherwise a
    // comma makes it CSV, and with neither each line is one name.
    const char separator = text.find('\t') != std::string::npos  ? '\t'
                           : text.find(',') != std::string::npos ? ','
                                                                 : 0;
    if (separator) {
        auto column = namesInColumns(text, separator);
        if (const auto* error = std::get_if<std::string>(&column))
            return refuse(*error);
        names = std::move(std::get<std::vector<RosterName>>(column));
    } else {
        names = namesInLines(text);
    }
    // The length is checked before the count, and both refuse the whole roster, naming the line of
    // the long name.
    for (RosterName& name : names) {
        if (charCount(name.name) > kLongestName)
            return refuse("名单第" + decimal(static_cast<long long>(name.line)) + "行的名字超过" +
                          decimal(kLongestName) + "个字");
        // The check comes before each push, so at most kLargestRoster names are taken and one more
        // refuses.
        if (roster.names.size() == kLargestRoster)
            return refuse("名单超过" + decimal(kLargestRoster) + "个名字");
        roster.names.push_back(std::move(name.name));
    }
    if (roster.names.empty())
        return refuse("名单里没有名字");
    return roster;
}

Roster readRosterFile(const std::string& path)
{
    // A roster of 200 names of 20 characters is far below this; a larger file is not a roster.
    constexpr std::size_t kLargestFile = 64 * 1024;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {{}, "名单文件打不开：" + path};
    std::string bytes;
    // Reading one byte beyond the limit is how an oversized file shows itself: exactly 64 KiB is
    // accepted, 64 KiB and one byte is refused.
    bytes.resize(kLargestFile + 1);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    // A short read sets only the end and fail flags, so only bad() is treated as a read error.
    if (file.bad())
        return {{}, "名单文件读不出：" + path};
    if (bytes.size() > kLargestFile)
        return {{}, "名单文件太大，不是每行一个名字的名单：" + path};
    return readRoster(bytes);
}

std::vector<std::string> markSheetNames(const std::vector<std::string>& names)
{
    // The first pass counts each name, so the second can number every copy of a repeated one:
    // "王芳", "李明", "王芳" become "王芳（1）", "李明", "王芳（2）".
    std::map<std::string, int> total;
    for (const std::string& name : names)
        ++total[name];
    std::map<std::string, int> seen;
    std::vector<std::string> shown;
    shown.reserve(names.size());
    for (const std::string& name : names) {
        if (total[name] > 1)
            shown.push_back(name + "（" + decimal(++seen[name]) + "）");
        else
            shown.push_back(name);
    }
    return shown;
}

std::string classPaperTitle(std::string_view title, int number, int count)
{
    std::string shown(trimmed(title));
    // Only a set of two or more papers adds the paper's number after a full-width blank.
    if (count > 1)
        shown += "　第" + decimal(number) + "份";
    return shown;
}

void setClassDocumentPdfWriter(ClassDocumentPdfWriter writer)
{
    handedOver<ClassDocumentPdfWriter>() = writer;
}

bool writeClassDocumentPdf(const ClassDocument& document, const std::string& path)
{
    const ClassDocumentPdfWriter writer = handedOver<ClassDocumentPdfWriter>();
    // Returns false when no writer has been handed over, and otherwise whatever the writer
    // returns.
    return writer && writer(document, path);
}

bool isClassOption(std::string_view option)
{
    return option == "--problems" || option == "--class";
}

std::string readClassOption(ClassSetOptions& options, std::string_view option, std::string_view value)
{
    // Any option other than --problems is read as --class, so callers pass only options that
    // isClassOption accepts. An empty result means the value was taken.
    if (option == "--problems") {
        const auto problems = wholeNumber<int>(value);
        if (!problems || *problems < kFewestClassProblems || *problems > kMostClassProblems)
            return "--problems takes a number from " + decimal(kFewestClassProblems) + " to " +
                   decimal(kMostClassProblems) + ", not " + quotedWord(value);
        options.problems = *problems;
        return {};
    }
    // The class name is stored trimmed and must be valid UTF-8 of at most kLongestClassName
    // characters.
    const std::string_view name = trimmed(value);
    if (name.empty())
        return "--class needs a class name, such as 二年级三班";
    if (!isUtf8(name) || charCount(name) > kLongestClassName)
        return "--class takes a class name of at most " + decimal(kLongestClassName) + " characters, not " +
               quotedWord(value);
    options.className = std::string(name);
    return {};
}

void fitForClass(ClassPaper& paper, std::optional<int> problems)
{
    // Papers are only ever shortened, never padded: the problems are cut to the given count and
    // the answers to match.
    if (problems && paper.problems.size() > static_cast<std::size_t>(*problems)) {
        paper.problems.resize(static_cast<std::size_t>(*problems));
        if (paper.answers.size() > paper.problems.size())
            paper.answers.resize(paper.problems.size());
    }
    if (paper.answers.empty())
        return; // the answers are in the paper, as its heading says
    // The longer phrasings are removed before the bare "无答案", so a comma or full stop goes with
    // it: "（每种类型一道，无答案）" becomes "（每种类型一道）".
    for (std::string& line : paper.heading) {
        // "……共计100道题目。无答案。" and "（每种类型一道，无答案）" lose the words about answers.
        for (const std::string_view words : {"，无答案", "无答案。", "无答案"})
            for (std::size_t at = line.find(words); at != std::string::npos; at = line.find(words, at))
                line.erase(at, words.size());
        constexpr std::string_view kTotal = "共计";
        constexpr std::string_view kProblems = "道题目";
        // Only the first "共计" of a line is looked at, and its number is replaced only when
        // wholeNumber accepts the text before "道题目"; with 20 problems, "共计100道题目" becomes
        // "共计20道题目".
        const std::size_t total = line.find(kTotal);
        const std::size_t number = total == std::string::npos ? total : total + kTotal.size();
        const std::size_t end = number == std::string::npos ? number : line.find(kProblems, number);
        if (end != std::string::npos && wholeNumber<int>(std::string_view(line).substr(number, end - number)))
            line.replace(number, end - number, decimal(static_cast<long long>(paper.problems.size())));
    }
}

ClassDocument classDocumentOf(std::string_view title, const ClassSetOptions& options,
                              const std::vector<std::string>& names, int count,
                              const std::function<ClassPaper(int number, int count)>& make)
{
    ClassDocument document;
    document.title = std::string(trimmed(title));
    document.date = dateText(SystemClock::instance().now());
    document.largePrint = options.largePrint;
    document.markSheet = !names.empty();
    document.className = options.className;
    document.papers.reserve(static_cast<std::size_t>(count));
    // Papers are numbered from 1. The title set by make is replaced with the set's title, and
    // paper number n takes the roster's nth name, so names must hold at least count entries.
    for (int number = 1; number <= count; ++number) {
        ClassPaper paper = make(number, count);
        paper.title = classPaperTitle(title, number, count);
        if (!names.empty())
            paper.name = names[static_cast<std::size_t>(number - 1)];
        fitForClass(paper, options.problems);
        document.papers.push_back(std::move(paper));
    }
    return document;
}

int writeClassSet(std::string_view command, std::string_view title, const ClassSetOptions& options,
                  const std::function<ClassPaper(int number, int count)>& make, std::ostream& err)
{
    std::vector<std::string> names;
    if (!options.namesFile.empty()) {
        Roster roster = readRosterFile(options.namesFile);
        if (!roster.error.empty()) {
            err << "kalvora " << command << ": " << roster.error << "\n";
            return 2;
        }
        names = std::move(roster.names);
    }
    // A roster's length overrides options.count.
    const int count = names.empty() ? options.count : static_cast<int>(names.size());
    const ClassDocument document = classDocumentOf(title, options, names, count, make);
    // The PDF comes first; if the mark-sheet CSV then fails, the PDF stays written and the exit
    // code is still 1. A roster error gives 2.
    if (!writeClassDocumentPdf(document, options.pdfFile)) {
        err << "kalvora " << command << ": cannot write " << quotedWord(options.pdfFile) << "\n";
        return 1;
    }
    if (document.markSheet) {
        // Without an explicit path, the CSV path is derived from the PDF's path.
        const std::string csv =
            options.markSheetCsv.empty() ? markSheetCsvPath(options.pdfFile) : options.markSheetCsv;
        if (!writeMarkSheetCsv(document, csv)) {
            err << "kalvora " << command << ": cannot write " << quotedWord(csv) << "\n";
            return 1;
        }
    }
    return 0;
}

std::string keyTitle(const ClassPaper& paper)
{
    // The key's title is the paper's title after "答案" and a full-width blank, with the child's
    // name appended when the paper has one.
    std::string title = "答案　" + paper.title;
    if (!paper.name.empty())
        title += "　" + paper.name;
    return title;
}

} // namespace kalvora::papers
