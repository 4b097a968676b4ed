#include "class_paper.h"

#include "paper_text.h"

#include "core/gbk.h"
#include "core/handed_over.h"
#include "core/texts.h"
#include "core/whole_number.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>

namespace kalvora::papers {

namespace {

constexpr std::string_view kWideBlank = "　";

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Drops ASCII and full-width blanks (and tabs) at both ends.
std::string_view trimmed(std::string_view text)
{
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
        const std::size_t gap = line.find("  ", at);
        const std::string_view cell =
            trimmed(line.substr(at, gap == std::string_view::npos ? line.npos : gap - at));
        if (!cell.empty())
            cells.emplace_back(cell);
        if (gap == std::string_view::npos)
            break;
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
    for (std::string& line : splitLines(text))
        if (!trimmed(line).empty())
            lines.push_back(std::move(line));
    return lines;
}

} // namespace

std::string withoutProblemNumber(std::string_view text)
{
    std::string_view rest = text;
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    const bool ordinal = rest.starts_with("第");
    if (ordinal)
        rest.remove_prefix(std::string_view("第").size());
    if (rest.empty() || !isDigit(rest.front()))
        return std::string(trimmed(text));
    while (!rest.empty() && isDigit(rest.front()))
        rest.remove_prefix(1);
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    static constexpr std::string_view kSigns[] = {"题：", "、", "：", ":", "．"};
    const auto sign = std::find_if(std::begin(kSigns), std::end(kSigns),
                                   [&](std::string_view s) { return rest.starts_with(s); });
    if (sign == std::end(kSigns) || (ordinal && *sign != "题："))
        return std::string(trimmed(text));
    rest.remove_prefix(sign->size());
    return std::string(trimmed(rest));
}

std::string problemText(std::string_view problem)
{
    std::string text;
    for (std::size_t at = 0; at < problem.size();) {
        if (problem[at] == ' ' || problem[at] == '\t' || problem[at] == '\r' || problem[at] == '\n')
            ++at;
        else if (problem.substr(at).starts_with(kWideBlank))
            at += kWideBlank.size();
        else
            text += problem[at++];
    }
    return text;
}

std::string questionText(std::string_view problem)
{
    return problemText(problem.substr(0, problem.find('\n')));
}

std::size_t replaceRepeats(ClassPaper& paper, const FurtherPaper& further, ProblemKey key)
{
    const auto answersMatch = [](const ClassPaper& p) {
        return p.answers.empty() || p.answers.size() == p.problems.size();
    };
    if (!further || !answersMatch(paper))
        return 0;
    std::set<std::string> shown;
    std::vector<std::size_t> repeats;
    for (std::size_t place = 0; place < paper.problems.size(); ++place)
        if (!shown.insert(key(paper.problems[place])).second)
            repeats.push_back(place);
    for (int drawn = 0; !repeats.empty() && drawn < kMostFurtherPapers; ++drawn) {
        const ClassPaper more = further();
        if (!paper.answers.empty() && (more.answers.size() != more.problems.size()))
            continue;
        std::erase_if(repeats, [&](std::size_t place) {
            if (place >= more.problems.size() || !shown.insert(key(more.problems[place])).second)
                return false;
            paper.problems[place] = more.problems[place];
            if (!paper.answers.empty())
                paper.answers[place] = more.answers[place];
            return true;
        });
    }
    return repeats.size();
}

ClassPaper classPaperFromText(std::string title, std::string_view paperText, std::string_view answerText)
{
    ClassPaper paper;
    paper.title = std::move(title);
    for (const std::string& answer : textLines(answerText))
        paper.answers.push_back(withoutProblemNumber(answer));
    const std::vector<std::string> lines = textLines(paperText);
    const auto numbered = [](const std::string& line) { return withoutProblemNumber(line) != trimmed(line); };
    const auto first = std::find_if(lines.begin(), lines.end(), numbered);
    std::vector<std::string> heading;
    std::vector<std::string> problems;
    if (first != lines.end()) {
        heading.assign(lines.begin(), first);
        for (auto line = first; line != lines.end(); ++line) {
            if (numbered(*line))
                problems.push_back(withoutProblemNumber(*line));
            else if (!problems.empty()) // a problem that runs on over a second line
                problems.back() += "\n" + std::string(trimmed(*line));
        }
    } else {
        for (const std::string& line : lines)
            for (std::string& cell : cellsOf(line))
                problems.push_back(std::move(cell));
    }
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
    const auto refuse = [&](std::string message) {
        roster.names.clear();
        roster.error = std::move(message);
        return roster;
    };
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    const bool binary = std::any_of(bytes.begin(), bytes.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 && b != '\t' && b != '\r' && b != '\n';
    });
    if (binary)
        return refuse("名单不是文本文件，请用每行一个名字的文本文件");
    const std::string text = isUtf8(bytes) ? std::string(bytes) : fromGbk(bytes);
    if (text.find("\xEF\xBF\xBD") != std::string::npos)
        return refuse("名单不是UTF-8或GBK文本，请用每行一个名字的文本文件");
    std::size_t lineNumber = 0;
    for (const std::string& line : splitLines(text)) {
        ++lineNumber;
        const std::string_view name = trimmed(line);
        if (name.empty())
            continue;
        if (charCount(name) > kLongestName)
            return refuse("名单第" + decimal(static_cast<long long>(lineNumber)) + "行的名字超过" +
                          decimal(kLongestName) + "个字");
        if (roster.names.size() == kLargestRoster)
            return refuse("名单超过" + decimal(kLargestRoster) + "个名字");
        roster.names.emplace_back(name);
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
    bytes.resize(kLargestFile + 1);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    if (file.bad())
        return {{}, "名单文件读不出：" + path};
    if (bytes.size() > kLargestFile)
        return {{}, "名单文件太大，不是每行一个名字的名单：" + path};
    return readRoster(bytes);
}

std::vector<std::string> markSheetNames(const std::vector<std::string>& names)
{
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
    return writer && writer(document, path);
}

bool isClassOption(std::string_view option)
{
    return option == "--problems" || option == "--class";
}

std::string readClassOption(ClassSetOptions& options, std::string_view option, std::string_view value)
{
    if (option == "--problems") {
        const auto problems = wholeNumber<int>(value);
        if (!problems || *problems < kFewestClassProblems || *problems > kMostClassProblems)
            return "--problems takes a number from " + decimal(kFewestClassProblems) + " to " +
                   decimal(kMostClassProblems) + ", not " + quotedWord(value);
        options.problems = *problems;
        return {};
    }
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
    if (problems && paper.problems.size() > static_cast<std::size_t>(*problems)) {
        paper.problems.resize(static_cast<std::size_t>(*problems));
        if (paper.answers.size() > paper.problems.size())
            paper.answers.resize(paper.problems.size());
    }
    if (paper.answers.empty())
        return; // the answers are in the paper, as its heading says
    for (std::string& line : paper.heading) {
        // "……共计100道题目。无答案。" and "（每种类型一道，无答案）" lose the words about answers.
        for (const std::string_view words : {"，无答案", "无答案。", "无答案"})
            for (std::size_t at = line.find(words); at != std::string::npos; at = line.find(words, at))
                line.erase(at, words.size());
        constexpr std::string_view kTotal = "共计";
        constexpr std::string_view kProblems = "道题目";
        const std::size_t total = line.find(kTotal);
        const std::size_t number = total == std::string::npos ? total : total + kTotal.size();
        const std::size_t end = number == std::string::npos ? number : line.find(kProblems, number);
        if (end != std::string::npos && wholeNumber<int>(std::string_view(line).substr(number, end - number)))
            line.replace(number, end - number, decimal(static_cast<long long>(paper.problems.size())));
    }
}

ClassDocument classDocumentOf(std::string_view title, const ClassSetOptions& options,
                              const std::vector<std::string>& names, int count,
                              const ClassPaperSource& source)
{
    ClassDocument document;
    document.title = std::string(trimmed(title));
    document.date = dateText(SystemClock::instance().now());
    document.largePrint = options.largePrint;
    document.markSheet = !names.empty();
    document.className = options.className;
    document.papers.reserve(static_cast<std::size_t>(count));
    for (int number = 1; number <= count; ++number) {
        ClassPaper paper = source.make(number, count);
        paper.title = classPaperTitle(title, number, count);
        if (!names.empty())
            paper.name = names[static_cast<std::size_t>(number - 1)];
        fitForClass(paper, options.problems);
        replaceRepeats(paper, source.further, source.key);
        document.papers.push_back(std::move(paper));
    }
    return document;
}

int writeClassSet(std::string_view command, std::string_view title, const ClassSetOptions& options,
                  const ClassPaperSource& source, std::ostream& err)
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
    const int count = names.empty() ? options.count : static_cast<int>(names.size());
    if (!writeClassDocumentPdf(classDocumentOf(title, options, names, count, source), options.pdfFile)) {
        err << "kalvora " << command << ": cannot write " << quotedWord(options.pdfFile) << "\n";
        return 1;
    }
    return 0;
}

std::string keyTitle(const ClassPaper& paper)
{
    std::string title = "答案　" + paper.title;
    if (!paper.name.empty())
        title += "　" + paper.name;
    return title;
}

} // namespace kalvora::papers
