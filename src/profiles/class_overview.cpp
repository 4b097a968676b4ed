/*
 * Builds one row per child profile folder with that child's practice figures for the week, then
 * sorts the rows and renders them as table cells, CSV text or printed pages. readClassRow reads a
 * folder and marks it unreadable, or still being written, when its files cannot be trusted yet.
 * ClassOverview keeps the rows and the current sort column and direction. cells() is the single
 * rendering of a row, and both csv() and pages() use it, so all three outputs show the same text.
 */
#include "class_overview.h"

#include "core/csv.h"
#include "core/gbk.h"
#include "core/profiles.h"
#include "core/text_file.h"
#include "core/texts.h"
#include "papers/print/print_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <system_error>

namespace kalvora::profiles {

namespace fs = std::filesystem;

namespace {

// Filler for a cell with no value; cells() starts every cell with it.
constexpr std::string_view kNone = "—";
// At most this many often-wrong problems go into the last column; wrongTimes() still counts all of
// them for sorting.
constexpr std::size_t kWrongShown = 3;

// A score with at most one decimal ("85", "85.5").
std::string scoreText(double value)
{
    // Rounds to one decimal and drops a trailing ".0": 85.04 gives "85.0" and then "85". A small
    // negative value that rounds to "-0.0" ends as "0".
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string shown = text;
    if (shown.ends_with(".0"))
        shown.resize(shown.size() - 2);
    return shown == "-0" ? "0" : shown;
}

// A score log whose last line has no line end is cut: the program always ends it.
bool cut(const std::string& text)
{
    // An empty log counts as whole.
    return !text.empty() && !text.ends_with('\n');
}

int wrongTimes(const ClassRow& row)
{
    // Adds the second member (the count) of every often-wrong pair, not only the ones shown.
    return std::accumulate(row.week.oftenWrong.begin(), row.week.oftenWrong.end(), 0,
                           [](int sum, const auto& problem) { return sum + problem.second; });
}

// The windows of a row's week with an average score, the exams apart (they have their column).
std::vector<const records::WindowFigures*> scoredWindows(const ClassRow& row)
{
    // The pointers point into row.week, so they stay valid only while that row lives and is
    // unchanged.
    std::vector<const records::WindowFigures*> windows;
    for (const records::WindowFigures& figures : row.week.windows)
        if (figures.scored > 0 && figures.window != records::kExamWindow)
            windows.push_back(&figures);
    return windows;
}

double examAverage(const ClassRow& row)
{
    // With no exams the average is 0, which avoids dividing by zero.
    if (row.week.exams.empty())
        return 0;
    double sum = 0;
    for (const records::ExamScore& exam : row.week.exams)
        sum += static_cast<double>(exam.score);
    return sum / static_cast<double>(row.week.exams.size());
}

// A row's value in a number column; rows without one come below every number.
double figure(const ClassRow& row, ClassColumn column)
{
    switch (column) {
    case ClassColumn::Days:
        return row.week.daysPractised;
    case ClassColumn::Runs:
        return row.week.runs;
    case ClassColumn::Minutes:
        return static_cast<double>(row.week.seconds);
    case ClassColumn::Average:
        // A row with no scored window gets a value smaller than any real average, so it sorts as
        // the lowest.
        return scoredWindows(row).empty() ? -1e18 : row.average;
    case ClassColumn::Exams:
        // The exam count outweighs the average: two exams averaging 90 give 2000090, which sorts
        // above one exam at 100 (1000100).
        return static_cast<double>(row.week.exams.size()) * 1e6 + examAverage(row);
    case ClassColumn::OftenWrong:
        return wrongTimes(row);
    case ClassColumn::Name:
        break;
    }
    // The Name column is compared by sortBy itself; this 0 is never used for it.
    return 0;
}

// The longest start of a text, whole characters, that fits a width; "…" marks what was left out.
std::string fitted(const std::string& text, double widthTwips, int sizePt, const print::MeasureText& measure)
{
    // A text that already fits is returned as it is, without an ellipsis.
    if (measure(text, print::kDefaultPaperFont, sizePt, false) <= widthTwips)
        return text;
    std::string shown = text;
    while (!shown.empty()) {
        std::size_t last = shown.size() - 1;
        // Steps back over UTF-8 continuation bytes (10xxxxxx), so resize drops one whole
        // character. For "数学" (6 bytes), last goes from 5 back to 3, leaving "数".
        while (last > 0 && (static_cast<unsigned char>(shown[last]) & 0xC0) == 0x80)
            --last;
        shown.resize(last);
        // Stops at the first cut that fits together with the ellipsis. If none fits, shown becomes
        // empty and only "…" is returned.
        if (measure(shown + "…", print::kDefaultPaperFont, sizePt, false) <= widthTwips)
            break;
    }
    return shown + "…";
}

} // namespace

ClassRow readClassRow(const fs::path& folder, const records::Day& today)
{
    ClassRow row;
    // The id comes from the folder name, so even an unreadable row has something cells() can show.
    row.id = folder.filename().string();
    const auto profile = Profiles::read(folder);
    if (!profile) {
        row.files = ChildFiles::Unreadable;
        return row;
    }
    row.name = profile->name;
    row.picture = profile->picture;
    // A score log not yet taken over into the record is read with it; one cut at its end is being
    // written. A cut log may be one that a writer was just replacing by hand: a second look may
    // find it whole.
    std::error_code error;
    // If the check for the take-over marker fails, the marker counts as absent and the log is
    // checked.
    if (!fs::exists(records::takeOverMarkerIn(folder), error)) {
        const fs::path logFile = Profiles::scoreLogIn(folder);
        // Only the end of the log, up to kShownTextLimit, is read. A cut end is read once more
        // before the row is marked as being written.
        std::string log = readTextEnd(logFile, kShownTextLimit).text;
        if (cut(log))
            log = readTextEnd(logFile, kShownTextLimit).text;
        if (cut(log)) {
            row.files = ChildFiles::Writing;
            return row;
        }
    }
    // Reached when the log was taken over or ends whole.
    row.week = records::practiceReport(folder, today, records::kWeekDays);
    double sum = 0;
    int scored = 0;
    // Averages are weighted by scored runs: windows at 80 over 2 runs and 90 over 3 give (160 +
    // 270) / 5 = 86. Exams are left out.
    for (const records::WindowFigures* figures : scoredWindows(row)) {
        sum += figures->average * figures->scored;
        scored += figures->scored;
    }
    row.average = scored > 0 ? sum / scored : 0;
    return row;
}

ClassOverview::ClassOverview(const fs::path& place, const records::Day& today) : place_(place), today_(today)
{
    // Each listed id is read in listing order; rows keep that order until sortBy runs.
    for (const std::string& id : Profiles::folderIds(place)) {
        std::error_code error;
        // A folder removed since the listing (a child's profile moved to the trash) is simply gone.
        if (fs::is_directory(place / id, error))
            rows_.push_back(readClassRow(place / id, today));
    }
}

// Rows supplied directly; place_ keeps its default.
ClassOverview::ClassOverview(std::vector<ClassRow> rows, const records::Day& today)
    : today_(today), rows_(std::move(rows))
{
}

std::string ClassOverview::period() const
{
    return records::periodText(records::reportFirstDay(today_, records::kWeekDays), today_);
}

void ClassOverview::sortBy(ClassColumn column)
{
    // Clicking the sorted column again flips its direction. A new column starts descending, except
    // Name, which starts ascending. For example, Runs gives descending first and ascending on a
    // second click.
    sortBy(column, sorted_ && column == column_ ? !descending_ : column != ClassColumn::Name);
}

void ClassOverview::sortBy(ClassColumn column, bool descending)
{
    descending_ = descending;
    column_ = column;
    sorted_ = true;
    // Names in the Chinese code page's order, which follows their sounds.
    const auto nameBefore = [](const ClassRow& a, const ClassRow& b) {
        // Compares the GBK-encoded bytes of the two names.
        return toGbk(a.name) < toGbk(b.name);
    };
    // Rows that were read come before all others. Unread rows keep their order among themselves,
    // because stable_sort is used and their comparison is always false. Equal figures fall back to
    // ascending name order in both directions.
    std::stable_sort(rows_.begin(), rows_.end(), [&](const ClassRow& a, const ClassRow& b) {
        const bool aRead = a.files == ChildFiles::Read;
        const bool bRead = b.files == ChildFiles::Read;
        if (aRead != bRead)
            return aRead;
        if (!aRead)
            return false;
        if (column_ == ClassColumn::Name)
            return descending_ ? nameBefore(b, a) : nameBefore(a, b);
        const double fa = figure(a, column_);
        const double fb = figure(b, column_);
        if (fa != fb)
            return descending_ ? fa > fb : fa < fb;
        return nameBefore(a, b);
    });
}

// This order must match the cell indices used in cells() and kWidths in pages().
const std::array<std::string_view, kClassColumns>& ClassOverview::headers()
{
    static const std::array<std::string_view, kClassColumns> names = {
        "姓名", "练习天数", "练习次数", "练习分钟", "平均分", "模拟考试", "最常做错的题"};
    return names;
}

std::array<std::string, kClassColumns> ClassOverview::cells(const ClassRow& row)
{
    std::array<std::string, kClassColumns> cells;
    // Every column starts as the dash, so any value not filled in below shows as one.
    cells.fill(std::string(kNone));
    switch (row.files) {
    case ChildFiles::Unreadable:
        // An unreadable row has no name, so it shows the folder id, with the reason in the last
        // column.
        cells[0] = "资料夹" + row.id;
        cells[6] = "资料读不出（可能正在写入或已损坏），请稍后刷新";
        return cells;
    case ChildFiles::Writing:
        cells[0] = row.name;
        cells[6] = "成绩记录正在写入，请稍后刷新";
        return cells;
    case ChildFiles::Read:
        break;
    }
    const records::PracticeReport& week = row.week;
    cells[0] = row.name;
    cells[1] = decimal(week.daysPractised);
    cells[2] = decimal(week.runs);
    cells[3] = decimal(records::minutesOf(week.seconds));
    const auto windows = scoredWindows(row);
    if (!windows.empty()) {
        cells[4].clear();
        for (std::size_t i = 0; i < windows.size(); ++i)
            cells[4] += (i ? "；" : "") + windows[i]->window + " " + scoreText(windows[i]->average);
    }
    if (!week.exams.empty()) {
        // The exam count comes first, then each score: "2次：85、90".
        cells[5] = decimal(static_cast<long long>(week.exams.size())) + "次：";
        for (std::size_t i = 0; i < week.exams.size(); ++i)
            cells[5] += (i ? "、" : "") + decimal(week.exams[i].score);
    }
    if (!week.oftenWrong.empty()) {
        cells[6].clear();
        for (std::size_t i = 0; i < std::min(kWrongShown, week.oftenWrong.size()); ++i)
            cells[6] += (i ? "；" : "") + week.oftenWrong[i].first + "（错" +
                        decimal(week.oftenWrong[i].second) + "次）";
    }
    return cells;
}

std::string ClassOverview::csv() const
{
    // The byte order mark marks the text as UTF-8; each line ends in "\r\n".
    std::string text(kUtf8ByteOrderMark);
    const auto addLine = [&](const auto& fields, bool withName) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            text += (i ? "," : "") + csvField(std::string(fields[i]), withName && i == 0);
        text += "\r\n";
    };
    addLine(headers(), false);
    for (const ClassRow& row : rows_)
        addLine(cells(row), true);
    return text;
}

std::vector<print::LayoutPage> ClassOverview::pages(const print::MeasureText& measure) const
{
    // Positions and sizes are in centimetres; text widths are converted to twips before they are
    // measured.
    constexpr double kTableTop = 2.4;
    constexpr double kRowHeight = 0.75;
    constexpr double kTextDrop = 0.18;
    constexpr int kTextSize = 10;
    constexpr std::array<double, kClassColumns> kWidths = {2.2, 1.6, 1.6, 1.6, 3.2, 2.4, 3.4};
    std::vector<double> edges = {print::kSheetLeft};
    for (const double width : kWidths)
        edges.push_back(edges.back() + width);

    // The lines that fit between the table top and the bottom limit, less one for the header row
    // repeated on each page.
    const auto rowsPerPage = static_cast<std::size_t>((print::kProblemsBottom - kTableTop) / kRowHeight) - 1;
    // Rounds up, with at least one page, so a class with no rows still prints a header.
    const std::size_t pageCount = std::max<std::size_t>(1, (rows_.size() + rowsPerPage - 1) / rowsPerPage);
    const std::string shownPeriod = period();
    std::vector<print::LayoutPage> pages;
    for (std::size_t p = 0; p < pageCount; ++p) {
        print::LayoutPage page =
            print::pageFrame(kClassTitle, shownPeriod, static_cast<int>(p) + 1, static_cast<int>(pageCount));
        const std::size_t first = p * rowsPerPage;
        const std::size_t end = std::min(rows_.size(), first + rowsPerPage);
        const std::size_t lines = end - first + 1; // with the head row
        print::ruleTable(page, edges, kTableTop, kRowHeight, lines);
        const auto place = [&](std::size_t line, std::size_t column, const std::string& text, bool bold) {
            // 0.2 cm is taken off each column's width, matching the 0.1 cm inset from its left
            // edge.
            const double width = (kWidths[column] - 0.2) * print::kTwipsPerCm;
            page.texts.push_back({edges[column] + 0.1,
                                  kTableTop + kRowHeight * static_cast<double>(line) + kTextDrop,
                                  fitted(text, width, kTextSize, measure), kTextSize, bold, false});
        };
        // The header row is drawn on every page, in bold.
        for (std::size_t c = 0; c < kClassColumns; ++c)
            place(0, c, std::string(headers()[c]), true);
        for (std::size_t r = first; r < end; ++r) {
            const auto shown = cells(rows_[r]);
            for (std::size_t c = 0; c < kClassColumns; ++c)
                place(r - first + 1, c, shown[c], false);
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

} // namespace kalvora::profiles
