/*
 * Reads the standard practice's record lines back into problems and writes problems out again as
 * rows. readRecordLine trims the line's end and its ×/√ mark, splits it into three slots at the
 * sign and the '='. The empty slot picks which reading is tried: the calculation, the missing
 * second number or the missing lead number. apply, fillFirst and fillLead check each reading
 * against the practice's rules. readWrongProblems keeps only lines marked ×, and wrongProblemFiles
 * finds such files by their "错题" name and the day after it.
 */
#include "saved_practice.h"

#include "core/text_file.h"
#include "core/texts.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace kalvora::records {

namespace fs = std::filesystem;

namespace {

// Numbers of the practice stay far below this; longer digit strings are not its problems.
constexpr long long kLargestNumber = 999'999'999;

// Pairs each sign's text in a record line with its sign; "×" and "÷" take more than one UTF-8
// byte, so matching compares whole byte strings.
struct SignText {
    std::string_view text;
    SavedSign sign;
};
constexpr std::array<SignText, 4> kSigns = {
    {{"+", SavedSign::Plus}, {"-", SavedSign::Minus}, {"×", SavedSign::Times}, {"÷", SavedSign::Divide}}};

// A slot of the row: empty (the answer box left blank) or a number.
struct Slot {
    bool empty = true;
    long long value = 0;
};

// Empty text gives an empty slot; otherwise every byte must belong to one number from 0 to
// kLargestNumber, so "17" and "0" read but " 17", "+17", "-3" and a ten-digit number give nothing.
std::optional<Slot> readSlot(std::string_view text)
{
    if (text.empty())
        return Slot{};
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Capping every slot at nine digits keeps apply's a * b below about 10^18, inside long long.
    if (ec != std::errc{} || end != text.data() + text.size() || value < 0 || value > kLargestNumber)
        return std::nullopt;
    return Slot{false, value};
}

// Plus and Times put their missing number in the second slot; Minus and Divide put it in the lead
// slot.
bool isSum(SavedSign sign)
{
    return sign == SavedSign::Plus || sign == SavedSign::Times;
}

// The result of a op b, when it is a whole number the practice could ask for.
std::optional<long long> apply(long long a, SavedSign sign, long long b)
{
    // A difference must stay positive, and a divisor must be at least 2 and divide exactly: 12÷5
    // gives nothing, 12÷4 gives 3.
    switch (sign) {
    case SavedSign::Plus:
        return a + b;
    case SavedSign::Minus:
        return b < a ? std::optional(a - b) : std::nullopt;
    case SavedSign::Times:
        return a * b;
    case SavedSign::Divide:
        return b >= 2 && a % b == 0 ? std::optional(a / b) : std::nullopt;
    }
    return std::nullopt;
}

// a op [ ] = c: the missing number, for a sum or product the practice could ask.
std::optional<long long> fillFirst(long long a, SavedSign sign, long long c)
{
    // a + [ ] = c needs c above a (a = 7, c = 15 gives 8); a × [ ] = c needs a above 1 and a whole
    // quotient above 1 (a = 3, c = 12 gives 4).
    if (sign == SavedSign::Plus && c > a)
        return c - a;
    if (sign == SavedSign::Times && a > 1 && c % a == 0 && c / a > 1)
        return c / a;
    return std::nullopt;
}

// [ ] op a = b: the missing number, where a is larger than b as the practice draws it.
std::optional<long long> fillLead(SavedSign sign, long long a, long long b)
{
    // [ ] − a = b with b below a gives a + b (a = 5, b = 3 gives 8); [ ] ÷ a = b with 1 < b < a
    // gives a × b (a = 6, b = 4 gives 24).
    if (sign == SavedSign::Minus && b < a)
        return a + b;
    if (sign == SavedSign::Divide && b > 1 && b < a)
        return a * b;
    return std::nullopt;
}

std::string_view signText(SavedSign sign)
{
    for (const SignText& s : kSigns)
        if (s.sign == sign)
            return s.text;
    return {};
}

} // namespace

std::optional<SavedProblem> readRecordLine(std::string_view line)
{
    // Trailing CR, LF and spaces go first, so the mark check sees the line's real last bytes.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
        line.remove_suffix(1);
    // At most one mark is removed: "12+5=17×" becomes "12+5=17".
    for (std::string_view mark : {std::string_view("×"), std::string_view("√")})
        if (line.ends_with(mark)) {
            line.remove_suffix(mark.size());
            break;
        }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    const std::string_view left = line.substr(0, equals);
    // The sign is the first one after the first slot's digits (a blank first slot starts with it).
    std::size_t at = 0;
    // For a blank lead slot ("-5=3") `at` stays 0 and rest starts with the sign.
    while (at < left.size() && left[at] >= '0' && left[at] <= '9')
        ++at;
    const std::string_view rest = left.substr(at);
    const SignText* sign = nullptr;
    // No sign text is a prefix of another, so at most one candidate matches.
    for (const SignText& candidate : kSigns)
        if (rest.starts_with(candidate.text))
            sign = &candidate;
    if (!sign)
        return std::nullopt;
    const auto a = readSlot(left.substr(0, at));
    const auto b = readSlot(rest.substr(sign->text.size()));
    const auto c = readSlot(line.substr(equals + 1));
    if (!a || !b || !c)
        return std::nullopt;
    const SavedSign s = sign->sign;
    // With two or more blank slots the problem cannot be recovered, so such lines give nothing.
    const int blanks = int(a->empty) + int(b->empty) + int(c->empty);
    if (blanks > 1)
        return std::nullopt;

    const auto calculation = [&]() -> std::optional<SavedProblem> {
        // The answer is computed from a and b, so a written wrong answer is replaced: "12+5=18×"
        // reads as {12, 5, 17} with box 2.
        if (const auto answer = apply(a->value, s, b->value))
            return SavedProblem{{a->value, b->value, *answer}, 2, s};
        return std::nullopt;
    };
    const auto first = [&]() -> std::optional<SavedProblem> {
        if (!isSum(s))
            return std::nullopt;
        if (const auto answer = fillFirst(a->value, s, c->value))
            return SavedProblem{{a->value, *answer, c->value}, 1, s};
        return std::nullopt;
    };
    const auto lead = [&]() -> std::optional<SavedProblem> {
        if (isSum(s))
            return std::nullopt;
        if (const auto answer = fillLead(s, b->value, c->value))
            return SavedProblem{{*answer, b->value, c->value}, 0, s};
        return std::nullopt;
    };
    // A blank slot fixes the reading: "7+=15" can only be the missing second number, 8.
    if (c->empty)
        return calculation();
    if (b->empty)
        return first();
    if (a->empty)
        return lead();
    // With every slot filled, the first reading that passes wins: "5-8=3" fails as a calculation
    // and is not a sum, so it reads as 11-8=3 with box 0.
    if (auto problem = calculation())
        return problem;
    if (auto problem = first())
        return problem;
    return lead();
}

std::vector<SavedProblem> readWrongProblems(std::string_view fileText)
{
    std::vector<SavedProblem> problems;
    // Only lines whose last bytes are "×" count; unmarked lines, lines marked "√" and marked lines
    // that no reading fits are skipped.
    for (const std::string& line : splitLines(fileText))
        if (line.ends_with("×"))
            if (const auto problem = readRecordLine(line))
                problems.push_back(*problem);
    return problems;
}

std::vector<SavedProblem> readWrongProblemFile(const fs::path& file)
{
    std::error_code ec;
    // A missing path, a folder or an unreadable status gives an empty list, not an error.
    if (!fs::is_regular_file(file, ec))
        return {};
    return readWrongProblems(readTextEnd(file, kShownTextLimit).text);
}

std::string savedProblemText(const SavedProblem& problem, std::string_view box)
{
    // Each place shows the problem's number, except the box's place, which shows the given box
    // text: {24, 6, 4} with box 0 and box "?" gives "?÷6=4".
    const auto slot = [&](int place) {
        return place == problem.box ? std::string(box)
                                    : decimal(problem.numbers[static_cast<std::size_t>(place)]);
    };
    return slot(0) + std::string(signText(problem.sign)) + slot(1) + "=" + slot(2);
}

std::vector<SavedFile> wrongProblemFiles(const fs::path& folder)
{
    std::vector<fs::path> paths;
    std::error_code ec;
    // A folder that cannot be opened, or an error while listing, ends the listing with what was
    // gathered so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        paths.push_back(it->path());
    // The paths all share one folder, so sorting them sorts them by file name.
    std::sort(paths.begin(), paths.end());
    std::vector<SavedFile> files;
    for (const fs::path& path : paths) {
        const std::string name = path.filename().string();
        std::string_view rest = name;
        if (!rest.starts_with("错题"))
            continue;
        rest.remove_prefix(std::string_view("错题").size());
        const std::optional<Day> day = readDay(rest);
        std::error_code typeError;
        if (day && fs::is_regular_file(path, typeError))
            files.push_back({*day, path});
    }
    return files;
}

} // namespace kalvora::records
