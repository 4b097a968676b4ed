#pragma once

#include "papers/print/class_layout.h"
#include "records/practice_report.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora::profiles {

// How a child's files were found when the class view read them.
enum class ChildFiles {
    Read,       // every file read whole
    Unreadable, // the profile file is missing, cut or damaged: the folder has no child we can name
    Writing,    // the score log is cut at its end (a program is writing it in a way we cannot see whole)
};

// One child of the class: the profile and the week's report of its practice record.
struct ClassRow {
    std::string id;
    std::string name;
    std::string picture;
    ChildFiles files = ChildFiles::Read;
    records::PracticeReport week;
    double average = 0; // over every scored run of the week that came to its end, of any window
};

enum class ClassColumn { Name, Days, Runs, Minutes, Average, Exams, OftenWrong };
inline constexpr std::size_t kClassColumns = 7;

inline constexpr std::string_view kClassTitle = "班级概况";

// The teacher's view of a class: every child of the profiles' place with the last seven days.
// It only reads, never writes into a child's folder: each file once, whole (a file another computer
// is writing is either its old or its new content, or, when cut, shown as such), and it takes no
// lock that a child's program could wait on.
class ClassOverview {
  public:
    // Reads every profile folder of a place.
    ClassOverview(const std::filesystem::path& place, const records::Day& today);
    // Rows given as they are (the gallery), of the week up to `today`.
    ClassOverview(std::vector<ClassRow> rows, const records::Day& today);

    const std::vector<ClassRow>& rows() const { return rows_; }
    const std::filesystem::path& place() const { return place_; }
    // The days the rows tell of: "2026年12月07日 至 2026年12月13日".
    std::string period() const;
    // The folder of a row's child.
    std::filesystem::path folderOf(const ClassRow& row) const { return place_ / row.id; }

    // Sorts by a column: numbers most first, names in the order of their sounds; the same column
    // again turns the order round. Rows that could not be read stay at the end.
    void sortBy(ClassColumn column);
    void sortBy(ClassColumn column, bool descending);
    ClassColumn sortColumn() const { return column_; }
    bool descending() const { return descending_; }
    bool sorted() const { return sorted_; }

    static const std::array<std::string_view, kClassColumns>& headers();
    // What a row shows in each column; the exports write the same texts.
    static std::array<std::string, kClassColumns> cells(const ClassRow& row);

    // The table as a CSV file's bytes: UTF-8 with a byte-order mark (so spreadsheet programs read
    // the Chinese), fields split by commas, quoted where they hold a comma, a quote or a line end.
    std::string csv() const;

    // The table laid out on A4 pages: the title and the period above, "第 n 页 共 m 页" below.
    std::vector<print::LayoutPage> pages(const print::MeasureText& measure) const;

  private:
    std::filesystem::path place_;
    records::Day today_;
    std::vector<ClassRow> rows_;
    ClassColumn column_ = ClassColumn::Name;
    bool descending_ = false;
    bool sorted_ = false;
};

// One child's row read from its folder (the class view reads every folder this way).
ClassRow readClassRow(const std::filesystem::path& folder, const records::Day& today);

} // namespace kalvora::profiles
