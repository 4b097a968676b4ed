#pragma once

// A paper as it goes to a class: its title, the child's name, its problems one by one with their
// answers, so that the printed paper and its key can number and place both the same way. The
// paper generator, the exam papers and the choice papers all hand their papers over in this form.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora::papers {

struct ClassPaper {
    std::string title;                // the paper's own title, "加法试卷　第3份"
    std::string name;                 // the child's name from a roster, "" for a blank name line
    std::vector<std::string> heading; // lines printed once above the problems
    std::vector<std::string> problems;
    std::vector<std::string> answers; // one per problem, or empty when the answers are in the paper
};

// A class set as one document: the papers, then the key (each paper's answers on pages of their
// own, laid out as the paper), then, for a roster, the mark sheet.
struct ClassDocument {
    std::string title;     // the kind of paper, for the mark sheet: "加法试卷"
    std::string className; // shown in the name line's 班级 blank, "" leaves it blank
    std::vector<ClassPaper> papers;
    std::string date;        // the header's date, "2026年03月07日"
    bool largePrint = false; // 大字: larger print for the youngest children
    bool markSheet = false;  // end with a mark sheet of the names
};

// Draws one more paper of the same kind and range as a set's papers, from the set's own random
// source, to take problems from in place of repeats.
using FurtherPaper = std::function<ClassPaper()>;
// What makes two problems the same on a paper.
using ProblemKey = std::string (*)(std::string_view problem);
// The problem's text without blanks, so that "3 + 4 =" and "3+4=" are the same problem.
std::string problemText(std::string_view problem);
// A choice problem's question: its first line, without the options below it, which are drawn anew.
std::string questionText(std::string_view problem);

// How many further papers are drawn for a paper's repeats before a range with too few different
// problems keeps the rest.
inline constexpr int kMostFurtherPapers = 30;

// Replaces each problem that repeats one before it on the paper by the problem at the same place on
// a further paper (the same place keeps the parts of a paper of several kinds where they are), with
// its answer. A paper whose answers do not match its problems one to one is left as it is. Returns
// how many repeats are left.
std::size_t replaceRepeats(ClassPaper& paper, const FurtherPaper& further, ProblemKey key = problemText);

// Splits a generated paper text and its answer text into problems. A paper whose lines carry their
// own numbers ("1、", "  1 、", "第1题：", "1:") gives one problem per numbered line, with the lines
// before the first one as its heading; other papers give one problem per cell of their columns
// (cells are parted by two or more blanks). The answers lose their numbers. When the problems and
// answers cannot be matched one to one, every line of the paper stays a problem line as it is and
// the answers are listed in order.
ClassPaper classPaperFromText(std::string title, std::string_view paperText, std::string_view answerText);

// The text without a leading problem number ("12、", " 3 、", "第4题：", "5:") and blanks around it.
std::string withoutProblemNumber(std::string_view text);

// The names of a class roster. A roster file holds one name a line in UTF-8, GBK or UTF-16 with its
// byte-order mark; blank lines are skipped and blanks around a name dropped. A table saved by a
// spreadsheet (tab-separated or CSV, cells perhaps quoted) gives the column headed 姓名 without its
// head, or, with no such head, its one column that holds text rather than numbers.
inline constexpr std::size_t kLargestRoster = 200;
inline constexpr std::size_t kLongestName = 20; // characters
struct Roster {
    std::vector<std::string> names;
    std::string error; // one line saying what is wrong; empty when the roster is good
};
Roster readRoster(std::string_view bytes);
// Reads the roster file at path (a missing or unreadable file is an error too).
Roster readRosterFile(const std::string& path);

// The names as the mark sheet lists them: a name that occurs more than once is numbered in order
// of its occurrences, "张伟（1）", "张伟（2）".
std::vector<std::string> markSheetNames(const std::vector<std::string>& names);

// The key's title for a paper: "答案　" and the paper's title, and the name when there is one.
std::string keyTitle(const ClassPaper& paper);

// The title of paper number (1-based) of a set: "加法试卷　第3份"; a set of one keeps the title.
std::string classPaperTitle(std::string_view title, int number, int count);

// Writes a class document as one PDF; false when it could not. The print engine installs the
// writer, so that the command line needs no window system.
using ClassDocumentPdfWriter = bool (*)(const ClassDocument& document, const std::string& path);
void setClassDocumentPdfWriter(ClassDocumentPdfWriter writer);
bool writeClassDocumentPdf(const ClassDocument& document, const std::string& path);

// What the paper commands' class options ask for: --pdf PATH, --count N, --names FILE, --large,
// --problems N, --class NAME, --marksheet-csv PATH.
inline constexpr int kFewestClassProblems = 10;
inline constexpr int kMostClassProblems = 100;
inline constexpr std::size_t kLongestClassName = 20; // characters
struct ClassSetOptions {
    std::string pdfFile;
    int count = 1;
    std::string namesFile; // "" = no roster
    bool largePrint = false;
    std::optional<int> problems; // the first N problems of each paper; none = as the kind draws them
    std::string className;       // "" = a blank class on the name line
    std::string markSheetCsv;    // "" = beside the PDF
};
inline constexpr std::string_view kClassOptionsHelp =
    "--pdf PATH: the papers as a PDF for a class, with a name line, numbered problems and the key "
    "(the answers are never printed on the papers themselves); "
    "--names FILE: one paper per name of a roster (UTF-8, GBK or UTF-16, one name a line, or a CSV or "
    "tab-separated table with a 姓名 column; at most 200), ending with a mark sheet, which is also saved as "
    "a CSV table beside the PDF (PDF-成绩登记表.csv) or at --marksheet-csv PATH; --large: 大字 for grades "
    "1-2; --problems N: N problems a paper, from 10 "
    "to 100 (not for the kinds of a fixed set, such as 找规律 and 费波那契, beyond their own number); "
    "--class NAME: the class on the name line, at most 20 characters";

// Whether option is one that readClassOption reads (--problems, --class).
bool isClassOption(std::string_view option);
// Reads the value of --problems or --class into options; "" when it is good, else what is wrong in
// one line.
std::string readClassOption(ClassSetOptions& options, std::string_view option, std::string_view value);

// A paper made ready for a class set with a key: cut to the first `problems` problems when asked,
// and its heading saying how many problems it has and no longer that it has no answers (the key
// holds them).
void fitForClass(ClassPaper& paper, std::optional<int> problems);

// How a set's papers are made: make(number, count) gives paper number 1, 2, ... of count; further,
// when given, draws the papers whose problems replace repeats, and key says which problems repeat.
struct ClassPaperSource {
    std::function<ClassPaper(int number, int count)> make;
    FurtherPaper further;
    ProblemKey key = problemText;
};

// The class document of count papers, titled and named as writeClassSet writes them, without
// repeats where the source can draw further papers; names, when not empty, give one paper per name.
ClassDocument classDocumentOf(std::string_view title, const ClassSetOptions& options,
                              const std::vector<std::string>& names, int count,
                              const ClassPaperSource& source);

// Makes the papers of the source and writes them with their key as one PDF, one paper per roster
// name when there is a roster, and then the mark sheet's CSV. Returns the exit status: 0 written, 1
// the PDF or the CSV could not be written, 2 a bad roster (one line on err, no file written).
int writeClassSet(std::string_view command, std::string_view title, const ClassSetOptions& options,
                  const ClassPaperSource& source, std::ostream& err);

} // namespace kalvora::papers
