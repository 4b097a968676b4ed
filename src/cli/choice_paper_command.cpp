/*
 * Turns the words of the choice-paper command into a request and then prints one choice paper as
 * text, or writes a class set of papers to a PDF. The parse step checks each option and how
 * options combine before anything is drawn. With --pdf, choiceClassPaper builds each paper's
 * problems and answer lines from drawn choice problems. Without it, the whole paper text comes
 * from the games side and is printed, converted to GBK when asked.
 */
#include "choice_paper_command.h"

#include "core/whole_number.h"

#include "core/gbk.h"
#include "core/random.h"
#include "core/texts.h"
#include "games/choice_paper.h"
#include "papers/class_paper.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

namespace kalvora::cli {

namespace {

constexpr std::string_view kUsage =
    "usage: kalvora choice-paper CONTENT [--range R] [--seed N] [--gbk] [--pdf PATH [--count N] [--names "
    "FILE [--marksheet-csv PATH]] [--large] [--problems N] [--class NAME]]   (CONTENT: 1 四则练习, 2 混合练习, "
    "3 求未知数, 4 长方体表面积; R: 100, 1000 or 10000)";

// A class set of choice papers is for one class, or a few.
constexpr int kLargestChoiceSet = 1000;

// Everything the parse step collects; a missing --range leaves 100 and a missing --seed leaves the
// seed empty.
struct Request {
    games::ChoiceContent content = games::ChoiceContent::FourOperations;
    int range = 100;
    std::optional<std::uint64_t> seed;
    bool gbk = false;
    papers::ClassSetOptions pdf;
    // Records that --count was given, because pdf.count alone cannot tell a given count from its
    // default when the combination checks run.
    bool counted = false;
};

// Reads the words; on a bad one writes one line to err and returns nothing.
std::optional<Request> parse(const std::vector<std::string>& args, std::ostream& err)
{
    Request request;
    std::optional<std::string_view> content;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        if (word == "--gbk") {
            request.gbk = true;
            continue;
        }
        if (word == "--large") {
            request.pdf.largePrint = true;
            continue;
        }
        if (word == "--pdf" || word == "--names" || word == "--count" || word == "--marksheet-csv" ||
            papers::isClassOption(word)) {
            // The PDF and class options refuse a missing or empty value, while --range and --seed
            // below refuse only a missing one and leave an empty value to fail the number check.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                err << "kalvora choice-paper: " << word << " needs a value\n";
                return std::nullopt;
            }
            const std::string& value = args[++i];
            if (papers::isClassOption(word)) {
                // readClassOption reports success with an empty string and otherwise returns the
                // message printed after the command name.
                if (const std::string wrong = papers::readClassOption(request.pdf, word, value);
                    !wrong.empty()) {
                    err << "kalvora choice-paper: " << wrong << "\n";
                    return std::nullopt;
                }
            } else if (word == "--count") {
                const auto count = wholeNumber<int>(value);
                if (!count || *count < 1 || *count > kLargestChoiceSet) {
                    err << "kalvora choice-paper: bad value for --count: " << value << "\n";
                    return std::nullopt;
                }
                request.pdf.count = *count;
                request.counted = true;
            } else {
                (word == "--pdf"     ? request.pdf.pdfFile
                 : word == "--names" ? request.pdf.namesFile
                                     : request.pdf.markSheetCsv) = value;
            }
            continue;
        }
        if (word == "--range" || word == "--seed") {
            if (i + 1 >= args.size()) {
                err << "kalvora choice-paper: " << word << " needs a value\n";
                return std::nullopt;
            }
            const std::string_view value = args[++i];
            if (word == "--seed") {
                request.seed = wholeNumber<std::uint64_t>(value);
                if (!request.seed) {
                    err << "kalvora choice-paper: bad value for --seed: " << quotedWord(value) << "\n";
                    return std::nullopt;
                }
                continue;
            }
            const auto range = wholeNumber<int>(value);
            const auto& ranges = games::ChoicePaperTool::kRanges;
            // A range is accepted only if it equals one of ChoicePaperTool::kRanges; "500" parses
            // as a number but is still refused.
            if (!range || std::find(std::begin(ranges), std::end(ranges), *range) == std::end(ranges)) {
                err << "kalvora choice-paper: unknown range " << quotedWord(value)
                    << " (100, 1000 or 10000)\n";
                return std::nullopt;
            }
            request.range = *range;
            continue;
        }
        // Any leftover word starting with a dash is refused here, so it is never taken as the
        // content.
        if (word.starts_with("-")) {
            err << "kalvora choice-paper: unknown option " << quotedWord(word) << "\n";
            return std::nullopt;
        }
        // A second bare word is refused with the usage line, since the command takes exactly one
        // content.
        if (content) {
            err << kUsage << "\n";
            return std::nullopt;
        }
        content = word;
    }
    if (!content) {
        err << kUsage << "\n";
        return std::nullopt;
    }
    const auto number = wholeNumber<int>(*content);
    if (!number || *number < 1 || *number > 4) {
        err << "kalvora choice-paper: unknown content " << quotedWord(*content) << " (1, 2, 3 or 4)\n";
        return std::nullopt;
    }
    // The cast relies on the content numbers 1 to 4 being the enum's values.
    request.content = static_cast<games::ChoiceContent>(*number);
    // Options that only shape a PDF set are refused without --pdf instead of being silently
    // ignored.
    if (request.pdf.pdfFile.empty() &&
        (request.counted || request.pdf.largePrint || !request.pdf.namesFile.empty() ||
         request.pdf.problems || !request.pdf.className.empty())) {
        err << "kalvora choice-paper: --count, --names, --large, --problems and --class need --pdf PATH\n";
        return std::nullopt;
    }
    // With --names the number of papers comes from the names, so a --count given with it is
    // refused.
    if (request.counted && !request.pdf.namesFile.empty()) {
        err << "kalvora choice-paper: --names gives one paper per name; leave out --count\n";
        return std::nullopt;
    }
    if (!request.pdf.markSheetCsv.empty() && request.pdf.namesFile.empty()) {
        err << "kalvora choice-paper: --marksheet-csv needs --names FILE\n";
        return std::nullopt;
    }
    return request;
}

// The paper's header without its closing colon, as a title.
std::string withoutColon(std::string_view header)
{
    // Removes the whole multi-byte full-width colon, not a single byte, so the title keeps valid
    // text.
    constexpr std::string_view kColon = "：";
    if (header.ends_with(kColon))
        header.remove_suffix(kColon.size());
    return std::string(header);
}

} // namespace

papers::ClassPaper choiceClassPaper(Random& random, games::ChoiceContent content, int range, int problems)
{
    papers::ClassPaper paper;
    for (int n = 1; n <= problems; ++n) {
        const games::ChoiceProblem problem = games::drawChoiceProblem(random, content, range);
        std::string options;
        for (std::size_t k = 0; k < problem.options.size(); ++k) {
            if (k > 0)
                options += "　";
            options += std::string(1, static_cast<char>('A' + k)) + ". " + decimal(problem.options[k]);
        }
        paper.problems.push_back(problem.text + "\n" + options);
        // rightPlace counts from 1, so rightPlace 2 gives the answer line "B. " followed by the
        // answer.
        paper.answers.push_back(std::string(1, static_cast<char>('A' + problem.rightPlace - 1)) + ". " +
                                decimal(problem.answer));
    }
    return paper;
}

int choicePaperCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const auto request = parse(args, err);
    // A parse failure has already written its line to err; 2 marks a usage error, apart from the 0
    // of success.
    if (!request)
        return 2;
    // A given seed makes the draws repeatable; without one Random chooses its own.
    Random random = request->seed ? Random(*request->seed) : Random();
    if (!request->pdf.pdfFile.empty()) {
        // The problem count defaults to kChoicePaperProblems unless --problems set one.
        const auto draw = [&] {
            return choiceClassPaper(random, request->content, request->range,
                                    request->pdf.problems.value_or(games::kChoicePaperProblems));
        };
        // The options are drawn anew with each problem, so a repeat is the same question.
        return papers::writeClassSet("choice-paper", withoutColon(games::choicePaperHeader(request->content)),
                                     request->pdf,
                                     {[&](int, int) { return draw(); }, draw, papers::questionText}, err);
    }
    // The plain-text paper is printed as is, or converted to GBK with --gbk, and flushed before
    // returning 0.
    const std::string paper = games::writeChoicePaper(random, request->content, request->range);
    out << (request->gbk ? toGbk(paper) : paper);
    out.flush();
    return 0;
}

} // namespace kalvora::cli
