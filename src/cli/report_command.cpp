/*
 * Reads the words of the report command, chooses the child with chooseChild, and builds a practice
 * report ending today over the chosen number of days from the child's folder and the loaded
 * record. With --pdf the report goes only to that file; otherwise its title and lines go to
 * standard output. Bad words and an unknown profile give 2, and a PDF that cannot be written gives
 * 1.
 */
#include "report_command.h"

#include "child_choice.h"

#include "records/practice_report.h"

#include "facts/fact_store.h"

#include "core/profiles.h"
#include "core/texts.h"

#include <optional>
#include <ostream>

namespace kalvora::cli {

namespace {

constexpr std::string_view kName = "kalvora report: ";

// days stays 0 until --week or --month is seen, and parse treats 0 as not chosen. pdfFile empty
// means text output, and profile empty means no --profile was given.
struct ReportRequest {
    int days = 0;
    std::string pdfFile;
    std::optional<std::string> profile;
};

std::optional<ReportRequest> parse(const std::vector<std::string>& args, std::ostream& err)
{
    ReportRequest request;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "--week" || word == "--month") {
            const int days = word == "--week" ? records::kWeekDays : records::kMonthDays;
            // Giving the same flag twice is accepted, while "--week --month" in either order is
            // refused.
            if (request.days != 0 && request.days != days) {
                err << kName << "choose one of --week and --month\n";
                return std::nullopt;
            }
            request.days = days;
            continue;
        }
        if (word == "--pdf" || word == "--profile") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                err << kName << word << " needs " << (word == "--pdf" ? "PATH" : "NAME") << "\n";
                return std::nullopt;
            }
            (word == "--pdf" ? request.pdfFile : request.profile.emplace()) = args[++i];
            continue;
        }
        err << kName << "unknown " << (word.starts_with("-") ? "option " : "word ") << quotedWord(word)
            << " (" << kReportUsage << ")\n";
        return std::nullopt;
    }
    if (request.days == 0) {
        err << kName << "choose --week or --month\n";
        return std::nullopt;
    }
    return request;
}

} // namespace

int reportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const auto request = parse(args, err);
    // The child is chosen only after every word has been checked, so bad words never reach the
    // profiles.
    if (!request || !chooseChild(request->profile, kName, err))
        return 2;
    // The report's last day is today's date from the system clock.
    const ClockTime now = SystemClock::instance().now();
    const records::PracticeReport report = records::practiceReport(
        Profiles::childFolder(), {now.year, now.month, now.day}, request->days, facts::loadRecord());
    // With a PDF path nothing is printed on standard output, even when the write succeeds.
    if (!request->pdfFile.empty()) {
        if (!records::writeReportPdfFile(report, request->pdfFile)) {
            err << kName << "cannot write " << quotedWord(request->pdfFile) << "\n";
            return 1;
        }
        return 0;
    }
    out << records::reportTitle(report) << "\n";
    for (const std::string& line : records::reportLines(report))
        out << line << "\n";
    out.flush();
    return 0;
}

} // namespace kalvora::cli
