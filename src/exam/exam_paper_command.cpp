/*
 * Parses the exam-paper command line, then either prints one paper as tab-separated lines or
 * passes a class set to papers::writeClassSet. Words after KIND are read as option-value pairs,
 * except --large, which takes no value. The checks after the loop reject options that only make
 * sense with --pdf. Every refusal goes through refuse, which also prints the usage, and a given
 * --seed seeds the single Random that every paper of the run draws from.
 */
#include "exam_paper_command.h"

#include "exam_paper.h"

#include "core/texts.h"
#include "core/whole_number.h"
#include "papers/class_paper.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

namespace kalvora::exam {

namespace {

// A class set of exam papers is for one class, or a few.
constexpr int kLargestExamSet = 1000;

int refuse(std::ostream& err, std::string_view message)
{
    err << "kalvora exam-paper: " << message << " (usage: " << kExamPaperUsage << ")\n";
    // 2 is the exit code for bad words, so callers return this value directly.
    return 2;
}

} // namespace

papers::ClassPaper examClassPaper(Random& random, int kind, int range, int problems)
{
    papers::ClassPaper paper;
    // Whole papers are kept and never trimmed, and at least one paper is made even when problems
    // is 0; for kind 10 with problems 25, three papers give 30 problems.
    do {
        for (const ExamProblem& problem : generatePaper(random, kind, range)) {
            const std::string shown = problem.shown();
            // Problems that already end in "=" are kept as they are; all others get " =" appended.
            paper.problems.push_back(shown.ends_with("=") ? shown : shown + " =");
            paper.answers.push_back(std::to_string(problem.answer));
        }
    } while (paper.problems.size() < static_cast<std::size_t>(problems));
    return paper;
}

int examPaperCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty())
        return refuse(err, "missing KIND");
    const auto kind = wholeNumber<int>(args.front());
    if (!kind || *kind < 1 || *kind > kKindCount)
        return refuse(err, "KIND must be a number from 1 to 17, not " + quotedWord(args.front()));

    int range = kDefaultExamRange;
    std::optional<std::uint64_t> seed;
    papers::ClassSetOptions pdf;
    bool counted = false;
    for (std::size_t i = 1; i < args.size(); i += 2) {
        const std::string& option = args[i];
        if (option == "--large") {
            pdf.largePrint = true;
            // Together with the loop's += 2, this advances by a single word.
            --i; // takes no value
            continue;
        }
        // An unknown option is refused before its value is looked at.
        if (option != "--range" && option != "--seed" && option != "--pdf" && option != "--count" &&
            option != "--names" && option != "--marksheet-csv" && !papers::isClassOption(option))
            return refuse(err, "unknown option " + quotedWord(option));
        if (i + 1 >= args.size())
            return refuse(err, option + " needs a value");
        const std::string& value = args[i + 1];
        if (papers::isClassOption(option)) {
            // readClassOption returns an empty string when the value is accepted, and a message to
            // refuse with otherwise.
            if (const std::string wrong = papers::readClassOption(pdf, option, value); !wrong.empty())
                return refuse(err, wrong);
        } else if (option == "--pdf" || option == "--names" || option == "--marksheet-csv") {
            if (value.empty())
                return refuse(err, option + " needs a value");
            (option == "--pdf"     ? pdf.pdfFile
             : option == "--names" ? pdf.namesFile
                                   : pdf.markSheetCsv) = value;
        } else if (option == "--count") {
            const auto count = wholeNumber<int>(value);
            if (!count || *count < 1 || *count > kLargestExamSet)
                return refuse(err, "N must be a number from 1 to " + std::to_string(kLargestExamSet) +
                                       ", not " + quotedWord(value));
            pdf.count = *count;
            counted = true;
        } else if (option == "--range") {
            const auto r = wholeNumber<int>(value);
            if (!r || !isExamRange(*r))
                return refuse(err, "R must be one of 20 50 100 500 1000 2000 3000 4000 5000 10000, not " +
                                       quotedWord(value));
            range = *r;
        } else {
            // Only --seed reaches this branch.
            seed = wholeNumber<std::uint64_t>(value);
            if (!seed)
                return refuse(err, "N must be a whole number, not " + quotedWord(value));
        }
    }

    // These combinations are checked after every word has been read, so the order of the options
    // does not matter.
    if (pdf.pdfFile.empty() &&
        (counted || pdf.largePrint || !pdf.namesFile.empty() || pdf.problems || !pdf.className.empty()))
        return refuse(err, "--count, --names, --large, --problems and --class need --pdf PATH");
    if (counted && !pdf.namesFile.empty())
        return refuse(err, "--names gives one paper per name; leave out --count");
    if (!pdf.markSheetCsv.empty() && pdf.namesFile.empty())
        return refuse(err, "--marksheet-csv needs --names FILE");
    Random random = seed ? Random(*seed) : Random();
    if (!pdf.pdfFile.empty()) {
        // --problems N takes its problems from as many papers of the kind as it needs.
        const auto draw = [&] { return examClassPaper(random, *kind, range, pdf.problems.value_or(0)); };
        return papers::writeClassSet("exam-paper", "考试试卷（" + std::string(examKind(*kind).caption) + "）",
                                     pdf, {[&](int, int) { return draw(); }, draw}, err);
    }
    const std::vector<ExamProblem> paper = generatePaper(random, *kind, range);
    std::string text;
    for (std::size_t i = 0; i < paper.size(); ++i)
        text +=
            std::to_string(i + 1) + '\t' + paper[i].shown() + '\t' + std::to_string(paper[i].answer) + '\n';
    out << text;
    return 0;
}

} // namespace kalvora::exam
