#include "profiles/class_overview.h"

#include "class_fixture.h"
#include "core/gbk.h"
#include "core/profiles.h"
#include "support/files.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kalvora {
namespace {

namespace fs = std::filesystem;
using profiles::ChildFiles;
using profiles::ClassColumn;
using profiles::ClassOverview;

constexpr records::Day kToday{2026, 12, 13};

// Widths as the paper font would give them: a CJK character 2 units, anything else 1, in twips.
double measure(std::string_view text, std::string_view, int sizePt, bool)
{
    double units = 0;
    for (unsigned char c : text)
        units += c < 0x80 ? 1.0 : (c >= 0xC0 ? 2.0 : 0.0);
    return units * sizePt * 10;
}

// Every file under a folder, with its size: what the class view must leave as it found it.
std::vector<std::pair<std::string, std::uintmax_t>> filesUnder(const fs::path& folder)
{
    std::vector<std::pair<std::string, std::uintmax_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files.emplace_back(entry.path().string(), entry.is_regular_file() ? entry.file_size() : 0);
    std::sort(files.begin(), files.end());
    return files;
}

// A class of four, each with a practice record: busy in two windows, quiet, one who only sat an
// exam, and one who did nothing this week.
fs::path writeClass(const char* name)
{
    using records::RunEnd;
    const fs::path place = test::freshFolder(name);
    const fs::path red = place / "p1";
    test::writeProfileFolder(red, "小红", 3);
    test::addRecordRun(red, kToday, 17, "标准练习", 80, 300, RunEnd::Finished, {"7+（　）=15"});
    test::addRecordRun(red, kToday, 18, "标准练习", 90, 300, RunEnd::Finished,
                       {"7+（　）=15", "9+（　）=16"});
    test::addRecordRun(red, kToday, 19, "标准练习", 4, 60, RunEnd::Stopped);
    test::addRecordRun(red, records::addDays(kToday, -2), 18, "智能练习", 70, 240);
    test::addRecordRun(red, kToday, 20, "模拟考场", 95, 1200);
    test::addRecordRun(red, records::addDays(kToday, -1), 19, "模拟考场", 85, 1200);

    test::writeProfileFolder(place / "p2", "王小丫", 5);
    test::addRecordRun(place / "p2", records::addDays(kToday, -6), 18, "标准练习", 40, 300);
    test::addRecordRun(place / "p2", records::addDays(kToday, -7), 18, "标准练习", 100, 300);

    test::writeProfileFolder(place / "p3", "阿明", 7);
    test::addRecordRun(place / "p3", kToday, 10, "模拟考场", 60, 1200);

    test::writeProfileFolder(place / "p10", "陈思远", 9);
    return place;
}

TEST(ClassOverview, EachChildsWeekIsReadFromItsOwnRecordOnly)
{
    const fs::path place = writeClass("class-read");
    const auto before = filesUnder(place);
    const ClassOverview overview(place, kToday);
    const auto& rows = overview.rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3].id, "p10") << "folders in the order they were made, not by their names' bytes";

    using Cells = std::array<std::string, profiles::kClassColumns>;
    // Six runs over three days, 55 minutes, the windows in the order first practised; the stopped
    // run counts as practice but not in the
    // average, and the exams have their own column.
    EXPECT_EQ(ClassOverview::cells(rows[0]),
              (Cells{"小红", "3", "6", "55", "智能练习 70；标准练习 85", "2次：85、95",
                     "7+（　）=15（错2次）；9+（　）=16（错1次）"}));
    // The run of eight days ago is not in the week.
    EXPECT_EQ(ClassOverview::cells(rows[1]), (Cells{"王小丫", "1", "1", "5", "标准练习 40", "—", "—"}));
    EXPECT_EQ(ClassOverview::cells(rows[2]), (Cells{"阿明", "1", "1", "20", "—", "1次：60", "—"}));
    EXPECT_EQ(ClassOverview::cells(rows[3]), (Cells{"陈思远", "0", "0", "0", "—", "—", "—"}));
    EXPECT_DOUBLE_EQ(rows[0].average, 80.0);
    EXPECT_EQ(overview.folderOf(rows[1]), overview.place() / "p2");
    EXPECT_EQ(overview.period(), "2026年12月07日 至 2026年12月13日");
    EXPECT_EQ(filesUnder(place), before) << "the class view only reads";
}

TEST(ClassOverview, AScoreLogNotYetTakenOverIsReadBesideTheRecord)
{
    const fs::path place = test::freshFolder("class-log");
    test::writeProfileFolder(place / "p1", "小红", 3);
    appendText(place / "p1" / "cjb.txt", test::visit(kToday, "计算练习，出题范围：20以内", {80, 90}));
    test::addRecordRun(place / "p1", kToday, 20, "智能练习", 60, 120);
    const auto before = filesUnder(place);
    const ClassOverview overview(place, kToday);
    ASSERT_EQ(overview.rows().size(), 1u);
    EXPECT_EQ(ClassOverview::cells(overview.rows()[0])[4], "标准练习 85；智能练习 60");
    EXPECT_EQ(overview.rows()[0].week.runs, 3);
    EXPECT_EQ(filesUnder(place), before) << "reading takes nothing over";
}

TEST(ClassOverview, ACutOrUnreadableProfileIsShownAsSuchAndAGoneFolderIsLeftOut)
{
    const fs::path place = writeClass("class-cut");
    // A profile file cut in the middle of a character, a log cut in the middle of a line, a
    // folder without any profile file, and a folder that is not a profile.
    const std::string whole = toGbk("名字=赵小川\r\n图片=2\r\n");
    fs::create_directories(place / "p4");
    std::ofstream(place / "p4" / "profile.txt", std::ios::binary) << whole.substr(0, 8);
    test::writeProfileFolder(place / "p5", "钱多多", 1);
    const std::string log = toGbk(test::visit(kToday, "计算练习，出题范围：20以内", {80}));
    std::ofstream(place / "p5" / "cjb.txt", std::ios::binary) << log.substr(0, log.size() - 9);
    fs::create_directories(place / "p6");
    fs::create_directories(place / "notes");
    std::ofstream(place / "p7", std::ios::binary) << "a file named like a folder";

    const ClassOverview overview(place, kToday);
    const auto& rows = overview.rows();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[3].id, "p4");
    EXPECT_EQ(rows[3].files, ChildFiles::Unreadable);
    EXPECT_EQ(ClassOverview::cells(rows[3])[0], "资料夹p4");
    EXPECT_EQ(ClassOverview::cells(rows[3])[6], "资料读不出（可能正在写入或已损坏），请稍后刷新");
    EXPECT_EQ(rows[4].files, ChildFiles::Writing);
    EXPECT_EQ(ClassOverview::cells(rows[4])[0], "钱多多");
    EXPECT_EQ(ClassOverview::cells(rows[4])[2], "—") << "no figure from a cut log";
    EXPECT_EQ(ClassOverview::cells(rows[4])[6], "成绩记录正在写入，请稍后刷新");
    EXPECT_EQ(rows[5].id, "p6");
    EXPECT_EQ(rows[5].files, ChildFiles::Unreadable);
    EXPECT_EQ(rows[6].files, ChildFiles::Read);

    // A profile moved to the trash while the view was open is simply not there at the next reading.
    fs::remove_all(place / "p2");
    EXPECT_EQ(ClassOverview(place, kToday).rows().size(), 6u);
    // A place that went away reads as an empty class.
    EXPECT_TRUE(ClassOverview(place / "gone", kToday).rows().empty());
}

TEST(ClassOverview, SortsByEveryColumnAndTurnsRoundOnTheSecondClick)
{
    const fs::path place = writeClass("class-sort");
    fs::create_directories(place / "p11"); // unreadable: always last
    ClassOverview overview(place, kToday);
    const auto names = [&] {
        std::string joined;
        for (const auto& row : overview.rows())
            joined += (joined.empty() ? "" : " ") + ClassOverview::cells(row)[0];
        return joined;
    };
    const struct {
        ClassColumn column;
        const char* first;
        const char* second;
    } cases[] = {
        // Names in the order of their sounds: a, chen, wang, xiao.
        {ClassColumn::Name, "阿明 陈思远 王小丫 小红 资料夹p11", "小红 王小丫 陈思远 阿明 资料夹p11"},
        // Equal figures in the order of the names.
        {ClassColumn::Days, "小红 阿明 王小丫 陈思远 资料夹p11", "陈思远 阿明 王小丫 小红 资料夹p11"},
        {ClassColumn::Runs, "小红 阿明 王小丫 陈思远 资料夹p11", "陈思远 阿明 王小丫 小红 资料夹p11"},
        {ClassColumn::Minutes, "小红 阿明 王小丫 陈思远 资料夹p11", "陈思远 王小丫 阿明 小红 资料夹p11"},
        {ClassColumn::Average, "小红 王小丫 阿明 陈思远 资料夹p11", "阿明 陈思远 王小丫 小红 资料夹p11"},
        {ClassColumn::Exams, "小红 阿明 陈思远 王小丫 资料夹p11", "陈思远 王小丫 阿明 小红 资料夹p11"},
        {ClassColumn::OftenWrong, "小红 阿明 陈思远 王小丫 资料夹p11", "阿明 陈思远 王小丫 小红 资料夹p11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.column));
        overview.sortBy(c.column);
        EXPECT_EQ(names(), c.first);
        EXPECT_EQ(overview.descending(), c.column != ClassColumn::Name);
        overview.sortBy(c.column);
        EXPECT_EQ(names(), c.second);
    }
}

TEST(ClassOverview, TheCsvFileIsUtf8WithAMarkAndQuotesWhereNeeded)
{
    profiles::ClassRow plain;
    plain.name = "小红";
    plain.week.daysPractised = 2;
    plain.week.runs = 3;
    plain.week.seconds = 1500;
    plain.week.windows = {{.window = "标准练习", .runs = 3, .scored = 3, .best = 90, .average = 86.5}};
    plain.average = 86.5;
    plain.week.exams = {{kToday, "19时00分00秒", 85}, {kToday, "20时00分00秒", 90}};
    plain.week.oftenWrong = {{"7+（　）=15", 2}};
    profiles::ClassRow odd = plain;
    odd.name = "A,\"B\"";
    profiles::ClassRow formula = plain;
    formula.name = "=1+1";
    formula.week.runs = 0;
    formula.week.windows.clear();
    const ClassOverview overview({plain, odd, formula}, kToday);
    const std::string expected = "\xEF\xBB\xBF"
                                 "姓名,练习天数,练习次数,练习分钟,平均分,模拟考试,最常做错的题\r\n"
                                 "小红,2,3,25,标准练习 86.5,2次：85、90,7+（　）=15（错2次）\r\n"
                                 "\"A,\"\"B\"\"\",2,3,25,标准练习 86.5,2次：85、90,7+（　）=15（错2次）\r\n"
                                 "'=1+1,2,0,25,—,2次：85、90,7+（　）=15（错2次）\r\n";
    EXPECT_EQ(overview.csv(), expected);
}

TEST(ClassOverview, PagesCarryTheTitleThePeriodAndPageOfPages)
{
    std::vector<profiles::ClassRow> rows;
    for (int i = 0; i < 40; ++i) {
        profiles::ClassRow row;
        row.name = "孩子" + std::to_string(i + 1);
        row.week.oftenWrong = {{"一道很长很长很长很长很长很长很长很长很长很长很长很长很长的题", 9}};
        rows.push_back(row);
    }
    const auto pages = ClassOverview(rows, kToday).pages(measure);
    ASSERT_EQ(pages.size(), 2u);
    std::vector<std::string> names;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        EXPECT_EQ(pages[p].headerLeft, "班级概况");
        EXPECT_EQ(pages[p].headerRight, "2026年12月07日 至 2026年12月13日");
        EXPECT_EQ(pages[p].footerRight, "第 " + std::to_string(p + 1) + " 页 共 2 页");
        for (const auto& text : pages[p].texts) {
            if (text.text.starts_with("孩子"))
                names.push_back(text.text);
            // Every text stays inside the sheet's table.
            EXPECT_LE(text.x * print::kTwipsPerCm + measure(text.text, {}, text.sizePt, text.bold),
                      print::kSheetRight * print::kTwipsPerCm + (text.centred ? 1e9 : 0))
                << text.text;
        }
    }
    EXPECT_EQ(names.size(), 40u) << "every child once";
    EXPECT_EQ(names.front(), "孩子1");
    EXPECT_EQ(names.back(), "孩子40");
}

} // namespace
} // namespace kalvora
