/*
 * Runs the "paper" command line. parsePaperRequest turns the arguments into a PaperRequest,
 * checking each value and which options may go together. paperCommand then either prints the table
 * for --list or looks up the entry, seeds a Random and takes one of three paths. Those paths are a
 * class PDF when --pdf comes with --count or --names, a text set streamed to out for --count
 * alone, or one paper on out that may also become a one-paper PDF. Messages the window would show
 * in boxes go to err as single lines. This file's own codes are 2 for a refused request and 1 when
 * a write fails.
 */
#include "paper_command.h"

#include "papers/class_paper.h"
#include "papers/class_set.h"

#include "core/gbk.h"
#include "core/text_file.h"
#include "core/texts.h"
#include "core/whole_number.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string_view>
#include <utility>

namespace kalvora::papers {

namespace {

// An option: its name, whether a value follows it, and what it sets. Returns false on a bad value.
struct Option {
    std::string_view name;
    bool takesValue;
    // Options without a value receive an empty view. A false return makes parsing fail with a
    // message naming the option.
    std::function<bool(PaperRequest&, std::string_view)> apply;
};

// The table is built once, on first use, and shared afterwards.
const std::vector<Option>& options()
{
    static const std::vector<Option> table = {
        {"--range", true,
         [](PaperRequest& r, std::string_view v) {
             // A value that parses but is not in kRanges, such as "200", is refused.
             const auto range = wholeNumber<int>(v);
             if (!range || std::find(kRanges.begin(), kRanges.end(), *range) == kRanges.end())
                 return false;
             r.settings.range = *range;
             return true;
         }},
        {"--answers", false,
         [](PaperRequest& r, std::string_view) {
             r.settings.withAnswers = true;
             return true;
         }},
        {"--no-underline", false,
         [](PaperRequest& r, std::string_view) {
             r.settings.underline = false;
             return true;
         }},
        {"--seed", true,
         [](PaperRequest& r, std::string_view v) {
             // A value that does not parse leaves seed empty, and the option is refused.
             r.seed = wholeNumber<std::uint64_t>(v);
             return r.seed.has_value();
         }},
        {"--answer-file", true,
         [](PaperRequest& r, std::string_view v) {
             // Path options refuse an empty value.
             r.answerFile = std::string(v);
             return !v.empty();
         }},
        {"--pdf", true,
         [](PaperRequest& r, std::string_view v) {
             r.forClass.pdfFile = std::string(v);
             return !v.empty();
         }},
        {"--count", true,
         [](PaperRequest& r, std::string_view v) {
             r.count = wholeNumber<int>(v);
             // The count must lie in 1..kLargestClassSet.
             return r.count && *r.count >= 1 && *r.count <= kLargestClassSet;
         }},
        {"--names", true,
         [](PaperRequest& r, std::string_view v) {
             r.forClass.namesFile = std::string(v);
             return !v.empty();
         }},
        {"--marksheet-csv", true,
         [](PaperRequest& r, std::string_view v) {
             r.forClass.markSheetCsv = std::string(v);
             return !v.empty();
         }},
        {"--large", false,
         [](PaperRequest& r, std::string_view) {
             r.forClass.largePrint = true;
             return true;
         }},
        {"--gbk", false,
         [](PaperRequest& r, std::string_view) {
             r.gbk = true;
             return true;
         }},
    };
    return table;
}

// A message box of the window becomes one line.
std::string oneLine(std::string text)
{
    // CR LF pairs are replaced first, so each becomes one space rather than two. Lone LF
    // characters are replaced after that. For example, "a\r\nb\nc" becomes "a b c".
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.replace(at, 2, " ");
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// The settings of a paper for a class: its answers always go to the key, never onto the paper.
PaperSettings classSettings(const PaperRequest& request, std::ostream& err)
{
    PaperSettings settings = request.settings;
    // exchange returns the old flag, so the warning appears only when --answers was given.
    if (std::exchange(settings.withAnswers, false))
        err << "kalvora paper: the answers go to the key at the end of the PDF, not onto the papers\n";
    return settings;
}

// Whether the entry's papers have the problems --problems asks for; says so in one line when not.
// The kinds of a fixed set (the ten patterns, the Fibonacci fill-ins) have fewer than the largest
// number. The paper is drawn from a copy of the random source, so the set stays as it would be.
bool hasProblemsAskedFor(const PaperRequest& request, const PaperEntry& entry, const Random& random,
                         std::ostream& err)
{
    if (!request.forClass.problems)
        return true;
    // The probe paper is drawn from a copy of the random source. The real source does not advance,
    // so the set drawn later is the same as if no check had run.
    Random probe = random;
    const Paper paper = entry.generate(request.settings, probe);
    // The problems are counted by parsing the text into a class paper without a name.
    const std::size_t has = classPaperFromText({}, paper.text, paper.answers).problems.size();
    if (has >= static_cast<std::size_t>(*request.forClass.problems))
        return true;
    err << "kalvora paper: " << listName(entry.list) << " " << entry.index << " is a fixed set of " << has
        << " problems; --problems does not apply to it\n";
    return false;
}

// The papers of the entry as a PDF for a class: one, a set of --count N, or one per roster name.
int classPdfCommand(const PaperRequest& request, const PaperEntry& entry, Random& random, std::ostream& err)
{
    // The size is checked before anything is drawn. With only --names the count defaults to 1
    // here.
    if (request.count.value_or(1) > kLargestPdfClassSet) {
        err << "kalvora paper: a class set as a PDF has at most " << kLargestPdfClassSet
            << " papers; write a larger set as text, or as several PDFs\n";
        return 2;
    }
    if (!hasProblemsAskedFor(request, entry, random, err))
        return 2;
    ClassSetOptions options = request.forClass;
    options.count = request.count.value_or(1);
    const PaperSettings settings = classSettings(request, err);
    // The set is drawn once its size is known (a roster gives it), each paper different.
    std::vector<Paper> papers;
    std::vector<std::string> answers;
    // writeClassSet calls make with a 1-based paper number and the set size. The first call draws
    // the whole set, once the roster has fixed its size. Messages are printed from the first paper
    // only.
    const auto make = [&](int number, int count) {
        if (papers.empty()) {
            papers = classSet(entry, settings, random, count);
            for (const std::string& message : papers.front().messages)
                err << oneLine(message) << "\n";
        }
        Paper& paper = papers[static_cast<std::size_t>(number - 1)];
        // Answers are kept in the order the papers are requested.
        answers.push_back(paper.answers);
        return classPaperFromText({}, paper.text, paper.answers);
    };
    const int status =
        writeClassSet("paper", entry.text, options, {make, furtherPapers(entry, settings, random)}, err);
    // The answer file is written only when the set was written with status 0, and it is encoded as
    // GBK when --gbk asks for it.
    const std::string encoded = request.gbk ? toGbk(joinWithFormFeeds(answers)) : joinWithFormFeeds(answers);
    if (status == 0 && !request.answerFile.empty() && !writeBytes(request.answerFile, encoded)) {
        err << "kalvora paper: cannot write " << quotedWord(request.answerFile) << "\n";
        return 1;
    }
    return status;
}

// Whether everything written to the standard output got there; says so when it did not.
bool wroteOut(std::ostream& out, std::ostream& err)
{
    // Flushing first means a failed buffered write shows in the stream state before it is checked.
    out.flush();
    if (!out)
        err << "kalvora paper: cannot write the standard output\n";
    return static_cast<bool>(out);
}

// --count N without --pdf: N different papers of the entry, as texts with form feeds between them.
// The papers and the answers are written paper by paper, so a set of any size is never held whole.
int classSetCommand(const PaperRequest& request, const PaperEntry& entry, Random& random, std::ostream& out,
                    std::ostream& err)
{
    const auto encoded = [&](const std::string& text) { return request.gbk ? toGbk(text) : text; };
    std::optional<NewFile> answerFile;
    // The answer file is opened, and a first empty add is tried, before any paper is drawn. An
    // unwritable path then ends the command with status 1 before anything reaches out.
    if (!request.answerFile.empty() && !answerFile.emplace(request.answerFile).add({})) {
        err << "kalvora paper: cannot write " << quotedWord(request.answerFile) << "\n";
        return 1;
    }
    bool first = true;
    // Each paper is written as soon as it is drawn. The callback returns whether out is still
    // good, and that value goes back to generateClassSet.
    generateClassSet(entry, request.settings, random, *request.count, [&](Paper& paper) {
        if (std::exchange(first, false))
            for (const std::string& message : paper.messages)
                err << oneLine(message) << "\n";
        if (answerFile)
            answerFile->add(encoded(paper.answers) + std::string(kFormFeedLine));
        out << encoded(paper.text) << kFormFeedLine;
        return static_cast<bool>(out);
    });
    if (!wroteOut(out, err))
        return 1;
    // The answer file is committed only after the papers reached standard output.
    if (answerFile && !answerFile->commit()) {
        err << "kalvora paper: cannot write " << quotedWord(request.answerFile) << "\n";
        return 1;
    }
    return 0;
}

} // namespace

std::optional<PaperRequest> parsePaperRequest(const std::vector<std::string>& args, std::ostream& err)
{
    PaperRequest request;
    std::vector<std::string_view> positional;
    // Records the first option word so that --list can name it in its refusal.
    std::string_view firstOption;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        // --list is caught before the option handling, so it never becomes firstOption.
        if (word == "--list") {
            request.listOnly = true;
            continue;
        }
        // Any word starting with "-" is taken as an option, so an index such as "-1" is reported
        // as an unknown option.
        if (!word.starts_with("-")) {
            positional.push_back(word);
            continue;
        }
        if (firstOption.empty())
            firstOption = word;
        // Class options always take the next word as their value, and readClassOption returns the
        // message of a bad one.
        if (isClassOption(word)) {
            if (i + 1 >= args.size()) {
                err << "kalvora paper: " << word << " needs a value\n";
                return std::nullopt;
            }
            if (const std::string wrong = readClassOption(request.forClass, word, args[++i]);
                !wrong.empty()) {
                err << "kalvora paper: " << wrong << "\n";
                return std::nullopt;
            }
            continue;
        }
        const auto& table = options();
        const auto option =
            std::find_if(table.begin(), table.end(), [&](const Option& o) { return o.name == word; });
        if (option == table.end()) {
            err << "kalvora paper: unknown option " << quotedWord(word) << "\n";
            return std::nullopt;
        }
        std::string_view value;
        if (option->takesValue) {
            if (i + 1 >= args.size()) {
                err << "kalvora paper: " << word << " needs a value\n";
                return std::nullopt;
            }
            // The value is consumed by advancing i, so it is never taken as a positional word.
            value = args[++i];
        }
        if (!option->apply(request, value)) {
            if (word == "--range")
                err << "kalvora paper: unknown range " << quotedWord(value)
                    << " (20, 50, 100, 500, 1000, 5000 or 10000)\n";
            else
                err << "kalvora paper: bad value for " << word << ": " << quotedWord(value) << "\n";
            return std::nullopt;
        }
    }
    // Every option is still parsed and checked before --list refuses to run alongside any other
    // option or positional word.
    if (request.listOnly) {
        if (!firstOption.empty()) {
            err << "kalvora paper: --list takes no option, not " << quotedWord(firstOption) << "\n";
            return std::nullopt;
        }
        if (!positional.empty()) {
            err << "usage: " << kPaperUsage << "\n";
            return std::nullopt;
        }
        return request;
    }
    // Exactly two positional words are needed: the list name and the index.
    if (positional.size() != 2) {
        err << "usage: " << kPaperUsage << "\n";
        return std::nullopt;
    }
    const auto list = listFromName(positional[0]);
    if (!list) {
        err << "kalvora paper: unknown list " << quotedWord(positional[0]) << " (common, extended or word)\n";
        return std::nullopt;
    }
    const auto index = wholeNumber<int>(positional[1]);
    // The index must name an entry. An entry whose generator is not built yet passes here and is
    // refused in paperCommand.
    if (!index || !findPaper(*list, *index)) {
        err << "kalvora paper: unknown index " << quotedWord(positional[1]) << " in list "
            << quotedWord(positional[0]) << "\n";
        return std::nullopt;
    }
    const ClassSetOptions& forClass = request.forClass;
    // When several PDF-only options are given without --pdf, only the first in the order --large,
    // --names, --problems, --class is reported.
    if (forClass.pdfFile.empty()) {
        const std::string_view needsPdf = forClass.largePrint           ? "--large"
                                          : !forClass.namesFile.empty() ? "--names"
                                          : forClass.problems           ? "--problems"
                                          : !forClass.className.empty() ? "--class"
                                                                        : "";
        if (!needsPdf.empty()) {
            err << "kalvora paper: " << needsPdf << " needs --pdf PATH\n";
            return std::nullopt;
        }
    }
    if (!forClass.namesFile.empty() && request.count) {
        err << "kalvora paper: --names gives one paper per name; leave out --count\n";
        return std::nullopt;
    }
    if (!request.forClass.markSheetCsv.empty() && request.forClass.namesFile.empty()) {
        err << "kalvora paper: --marksheet-csv needs --names FILE\n";
        return std::nullopt;
    }
    request.list = *list;
    request.index = *index;
    return request;
}

int paperCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const auto request = parsePaperRequest(args, err);
    if (!request)
        return 2;
    if (request->listOnly) {
        for (const PaperEntry& entry : paperTable())
            out << listName(entry.list) << '\t' << entry.index << '\t' << entry.text << '\n';
        return 0;
    }
    const PaperEntry* entry = findPaper(request->list, request->index);
    // findPaper cannot fail here, because parsing already found the same entry.
    if (entry->generate == nullptr) {
        err << "kalvora paper: " << listName(entry->list) << " " << entry->index << " is not built yet\n";
        return 2;
    }
    // A seed makes the draws repeatable.
    Random random = request->seed ? Random(*request->seed) : Random();
    const ClassSetOptions& forClass = request->forClass;
    // Dispatch order: a PDF for a set or a roster first, then a text set, then a single paper.
    if (!forClass.pdfFile.empty() && (request->count || !forClass.namesFile.empty()))
        return classPdfCommand(*request, *entry, random, err);
    if (request->count)
        return classSetCommand(*request, *entry, random, out, err);
    // A single paper bound for a PDF is checked against --problems before it is drawn.
    if (!forClass.pdfFile.empty() && !hasProblemsAskedFor(*request, *entry, random, err))
        return 2;
    // With a PDF the paper goes to a class, so its answers go to the key there and not onto it.
    const PaperSettings settings =
        forClass.pdfFile.empty() ? request->settings : classSettings(*request, err);
    const Paper paper = entry->generate(settings, random);
    for (const std::string& message : paper.messages)
        err << oneLine(message) << "\n";
    const auto encoded = [&](const std::string& text) { return request->gbk ? toGbk(text) : text; };
    // The paper goes to out before the answer file is written. A failure on out stops the command
    // before the answer file is touched.
    out << encoded(paper.text);
    if (!wroteOut(out, err))
        return 1;
    if (!request->answerFile.empty() && !writeBytes(request->answerFile, encoded(paper.answers))) {
        err << "kalvora paper: cannot write " << quotedWord(request->answerFile) << "\n";
        return 1;
    }
    if (!forClass.pdfFile.empty()) {
        // make ignores the number and the count and returns the one paper already drawn, so the
        // PDF holds the same paper that went to out.
        const auto make = [&](int, int) { return classPaperFromText({}, paper.text, paper.answers); };
        return writeClassSet("paper", entry->text, forClass, {make, furtherPapers(*entry, settings, random)},
                             err);
    }
    return 0;
}

} // namespace kalvora::papers
