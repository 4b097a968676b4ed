/*
 * Works out what goes into a printed answer box. blanksIn finds the fill-in blanks of a problem
 * line as byte offset and length. boxedAnswers reduces an answer line to the value or values that
 * fit those blanks, and returns an empty vector when nothing fits. problemWorkOf maps a paper
 * title, by matching it against the paper table's texts, to the kind of working space its problems
 * need.
 */
#include "answer_boxes.h"

#include "papers/paper.h"
#include "papers/paper_text.h"

#include <algorithm>

namespace kalvora::print {

namespace {

// Strips plain blanks, tabs and the three-byte wide blank from both ends, and a trailing carriage
// return, looping until neither end changes.
std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view kWide = "　";
    while (true) {
        if (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        else if (text.starts_with(kWide))
            text.remove_prefix(kWide.size());
        else if (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\t'))
            text.remove_suffix(1);
        else if (text.ends_with(kWide))
            text.remove_suffix(kWide.size());
        else
            return text;
    }
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The length of a run of `unit` at `at`.
std::size_t runOf(std::string_view text, std::size_t at, std::string_view unit)
{
    std::size_t end = at;
    while (text.substr(end).starts_with(unit))
        end += unit.size();
    return end - at;
}

// The length of a bracketed blank at `at` ("(   )", "（　　）"), or 0.
std::size_t bracketBlankAt(std::string_view text, std::size_t at)
{
    for (const auto& [open, close] :
         {std::pair<std::string_view, std::string_view>{"(", ")"}, {"（", "）"}}) {
        if (!text.substr(at).starts_with(open))
            continue;
        // Any mix of plain and wide blanks may sit between the brackets.
        std::size_t end = at + open.size();
        const std::size_t inside = end;
        while (true) {
            if (const std::size_t n = runOf(text, end, " "))
                end += n;
            else if (const std::size_t w = runOf(text, end, "　"))
                end += w;
            else
                break;
        }
        // At least one blank must sit inside, so "()" is not a blank. The length is in bytes, so
        // "(   )" gives 5.
        if (end > inside && text.substr(end).starts_with(close))
            return end + close.size() - at;
    }
    return 0;
}

// The numbers of a text ("( 66 )( 67 )" gives 66 and 67), with their decimal points and fraction bars.
std::vector<std::string> numbersIn(std::string_view text)
{
    std::vector<std::string> numbers;
    // Only an ASCII digit starts a number. A sign or a leading point is skipped, so "-3" gives
    // "3", while "1/2" and "2.5" each stay one item.
    for (std::size_t at = 0; at < text.size();) {
        if (!isDigit(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && (isDigit(text[end]) || text[end] == '.' || text[end] == '/'))
            ++end;
        numbers.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return numbers;
}

} // namespace

// Tries three blank forms at each byte in turn: plain underscores, wide underscores, then a
// bracketed blank. After a hit the scan jumps past it, so blanks never overlap.
std::vector<std::pair<std::size_t, std::size_t>> blanksIn(std::string_view problem)
{
    std::vector<std::pair<std::size_t, std::size_t>> blanks;
    for (std::size_t at = 0; at < problem.size();) {
        std::size_t length = runOf(problem, at, "_");
        // Plain underscores need a run of at least three, so "__" is not a blank. Wide underscores
        // need at least two, checked against byte length because each takes three bytes.
        if (length < 3)
            length =
                runOf(problem, at, "＿") >= 2 * std::string_view("＿").size() ? runOf(problem, at, "＿") : 0;
        if (length == 0)
            length = bracketBlankAt(problem, at);
        if (length > 0) {
            blanks.emplace_back(at, length);
            at += length;
        } else {
            ++at;
        }
    }
    return blanks;
}

std::vector<std::string> boxedAnswers(std::string_view problem, std::string_view answer)
{
    std::string_view value = trimmed(answer);
    // An empty or multi-line answer gets no boxes.
    if (value.empty() || value.find('\n') != std::string_view::npos)
        return {};
    // Keeps only what follows the last '=', so "3+4=7" gives "7".
    if (const std::size_t equals = value.rfind('='); equals != std::string_view::npos)
        value = trimmed(value.substr(equals + 1));
    // A choice answer such as "B. 12" boxes only its letter.
    if (value.size() >= 3 && value[0] >= 'A' && value[0] <= 'D' && value[1] == '.' && value[2] == ' ')
        return {std::string(value.substr(0, 1))};
    const std::size_t blanks = blanksIn(problem).size();
    // Splits into one number per blank only when the counts agree. Otherwise the whole value is
    // treated as a single answer below.
    if (blanks >= 2) {
        std::vector<std::string> numbers = numbersIn(value);
        if (numbers.size() == blanks)
            return numbers;
    }
    // Tries wide brackets before plain ones. If neither holds a short enough value, no box is
    // filled.
    if (papers::charCount(value) > papers::charCount(kLongestBoxedAnswer)) {
        // An answer written back into its sentence: the value in its brackets.
        for (const auto& [open, close] :
             {std::pair<std::string_view, std::string_view>{"（", "）"}, {"(", ")"}}) {
            const std::size_t from = value.find(open);
            const std::size_t to = from == std::string_view::npos ? from : value.find(close, from);
            if (to == std::string_view::npos)
                continue;
            const std::string_view inside =
                trimmed(value.substr(from + open.size(), to - from - open.size()));
            if (!inside.empty() && papers::charCount(inside) <= papers::charCount(kLongestBoxedAnswer))
                return {std::string(inside)};
        }
        return {};
    }
    return {std::string(value)};
}

// Walks the table in order and takes the first entry whose trimmed text fits the title. Titles
// that match no entry, and most entries, get None.
ProblemWork problemWorkOf(std::string_view title)
{
    using papers::PaperList;
    title = trimmed(title);
    for (const papers::PaperEntry& entry : papers::paperTable()) {
        const std::string_view text = trimmed(entry.text);
        if (!title.starts_with(text))
            continue;
        // A title is its kind's text, alone or followed by the paper's number "　第3份".
        const std::string_view rest = title.substr(text.size());
        // Rejects a longer kind whose name merely begins with this one. For example, the title
        // "连加试卷 A+B+C+D" is not taken for entry "连加试卷 A+B+C", because "+D" does not begin with a
        // wide blank.
        if (!rest.empty() && !rest.starts_with("　"))
            continue;
        if (entry.list == PaperList::Word)
            return entry.index == 7 ? ProblemWork::None : ProblemWork::Sentence; // 7: a number sequence
        if (entry.list == PaperList::Extended && entry.index == 31)
            return ProblemWork::Steps;
        // The single-operation papers that carry or borrow are the ones done in columns.
        if (entry.list == PaperList::Common &&
            (entry.index == 1 || entry.index == 3 || entry.index == 7 || entry.index == 9))
            return ProblemWork::Column;
        return ProblemWork::None;
    }
    return ProblemWork::None;
}

} // namespace kalvora::print
