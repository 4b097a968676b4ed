/*
 * Runs the built program end to end, as a teacher would. The paper command first writes a
 * class-set PDF with its set file beside it. Pages rendered from that PDF are then written on,
 * turned or left blank and handed to the mark command, whose exit status, standard output,
 * standard error and CSV files are compared with exact expectations. runProgram runs the program
 * through a shell with no display, and lines splits what it printed so whole outputs can be
 * compared line by line.
 */
#include "marking/class_set_file.h"
#include "marking/pdf_pages.h"

#include "support/temp_home.h"

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace kalvora::marking {
namespace {

namespace fs = std::filesystem;

// status stays -1 when popen fails or the child does not exit normally, so such runs never pass an
// exact status check.
struct ProgramRun {
    int status = -1;
    std::string out, err;
};

std::string fileBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs the program itself, as a teacher would, without a display.
ProgramRun runProgram(const std::string& words, const fs::path& folder)
{
    // Standard error goes to a file in the test folder rather than the pipe, so the two streams
    // are captured apart and never interleave.
    const fs::path errFile = folder / "stderr.txt";
    // The folder and stderr paths are single-quoted but the words are pasted bare, so the shell
    // splits each test's word string into arguments; a run that hangs is stopped after 120
    // seconds.
    const std::string command =
        "cd '" + folder.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY timeout 120 " +
        std::string(KALVORA_EXECUTABLE) + " " + words + " 2>'" + errFile.string() + "'";
    ProgramRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        run.out.append(buffer.data(), got);
    // pclose waits for the child to finish, which must happen before the stderr file is read or
    // its text could be incomplete.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = fileBytes(errFile);
    return run;
}

// Splits on '\n' without keeping it: "a\n\nb" gives {"a", "", "b"}, a final newline adds no empty
// line, and "" gives no lines.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        out.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
}

TEST(MarkingMarkCommand, MarksScannedPagesIntoMarksCsvAndNamesTheUnreadablePage)
{
    const fs::path folder = test::freshFolder("mark-command");
    {
        std::ofstream names(folder / "names.txt");
        names << "王小明\n李红\n张伟\n";
    }
    // Three names give three papers of 12 problems; the fixed seed makes the same answers on every
    // run.
    ASSERT_EQ(
        runProgram("paper common 0 --pdf set.pdf --names names.txt --problems 12 --seed 3", folder).status,
        0);
    const auto set = readSetFile(fileBytes(folder / ("set.pdf" + std::string(kSetFileSuffix))));
    ASSERT_TRUE(set);
    ASSERT_EQ(set->papers.size(), 3u);
    // Box positions are in centimetres, so px (dpi / 2.54, about 78.7 at 200 dpi) turns them into
    // pixels.
    constexpr double dpi = 200;
    const RenderedPages rendered = renderPdfPages((folder / "set.pdf").string(), dpi);
    ASSERT_GE(rendered.pages.size(), 3u);

    // Paper 1: the right answer in its first box and a near miss in its second (one digit too
    // many); paper 2 upside down with a plainly wrong answer; paper 3 left empty. Then a blank sheet from the
    // feeder.
    const double px = dpi / 2.54;
    // The text's baseline sits 0.25 cm in from the box's left side and 0.2 cm above its bottom,
    // drawn in black with stroke width 4.
    const auto write = [&](cv::Mat& page, const SetBox& box, const std::string& text) {
        cv::putText(page, text, {cvRound((box.x + 0.25) * px), cvRound((box.y + box.height - 0.2) * px)},
                    cv::FONT_HERSHEY_SIMPLEX, 1.4, 0, 4);
    };
    // Clones keep the rendered pages untouched; only the first three pages, one per paper, are
    // scanned.
    std::vector<cv::Mat> scans = {rendered.pages[0].clone(), rendered.pages[1].clone(),
                                  rendered.pages[2].clone()};
    write(scans[0], set->papers[0].boxes[0], set->papers[0].boxes[0].answer);
    write(scans[0], set->papers[0].boxes[1], set->papers[0].boxes[1].answer + "1");
    // boxes[4] is problem 5 on paper 2.
    write(scans[1], set->papers[1].boxes[4], "7");
    // Turning after writing leaves the answer upside down along with the page.
    cv::rotate(scans[1], scans[1], cv::ROTATE_180);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(cv::imwrite((folder / ("page" + std::to_string(i + 1) + ".png")).string(), scans[i]));
    ASSERT_TRUE(
        cv::imwrite((folder / "blank.png").string(), cv::Mat(scans[0].size(), CV_8U, cv::Scalar(250))));

    // The pages come out of order with the blank sheet among them, yet the report below is in
    // paper order.
    const ProgramRun run = runProgram("mark page3.png page1.png blank.png page2.png --out out", folder);
    // Status 1 here means the marking ran but at least one page could not be read.
    EXPECT_EQ(run.status, 1) << "a page was not read";
    EXPECT_EQ(lines(run.err), std::vector<std::string>{"blank.png：空白页"});
    EXPECT_EQ(lines(run.out), (std::vector<std::string>{"第1份 王小明：对 1/12，待查 1",
                                                        "第2份 李红：对 0/12", "第3份 张伟：对 0/12"}));

    const std::string marks = fileBytes(folder / "out" / "marks.csv");
    // The file starts with the UTF-8 byte order mark and every record, the header included, ends
    // in CR LF.
    ASSERT_TRUE(marks.starts_with("\xEF\xBB\xBF第几份,姓名,题号,读到的答案,正确答案,判定\r\n")) << marks;
    std::vector<std::string> rows;
    // Starting at 3 skips the three mark bytes, so rows[0] is the header line.
    for (std::size_t at = 3; at < marks.size();) {
        const std::size_t end = marks.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "every record ends in CR LF";
        rows.push_back(marks.substr(at, end - at));
        at = end + 2;
    }
    // The header plus 12 rows for each of the 3 papers, 37 in all.
    ASSERT_EQ(rows.size(), 1u + 3 * 12);
    for (std::size_t p = 0; p < 3; ++p)
        for (int problem = 1; problem <= 12; ++problem) {
            const SetPaper& paper = set->papers[p];
            const std::string right = paper.boxes[static_cast<std::size_t>(problem - 1)].answer;
            // The right answer is marked right, the near miss left to the teacher, the wrong
            // answer marked wrong; an empty box is 空.
            std::string read, verdict = "空";
            if (p == 0 && problem == 1)
                read = right, verdict = "对";
            else if (p == 0 && problem == 2)
                read = right + "1", verdict = "待查";
            else if (p == 1 && problem == 5)
                read = "7", verdict = "错";
            // Rows run paper by paper: paper 2, problem 5 is rows[1 + 12 + 4], that is rows[17].
            EXPECT_EQ(rows[1 + p * 12 + static_cast<std::size_t>(problem - 1)],
                      std::to_string(p + 1) + "," + paper.name + "," + std::to_string(problem) + "," + read +
                          "," + right + "," + verdict);
        }

    // The mark sheet: a range with an answer to check stays 待查; right counts elsewhere.
    const std::string sheet = fileBytes(folder / "out" / "成绩登记表.csv");
    // Problems are grouped in fives, the last group holding what is left (11-12); paper 1's one
    // right answer does not show as a count in 1-5 because that group holds the near miss.
    EXPECT_EQ(sheet, "\xEF\xBB\xBF序号,姓名,1-5,6-10,11-12,得分\r\n"
                     "1,王小明,待查,0,0,待查\r\n"
                     "2,李红,0,0,0,0\r\n"
                     "3,张伟,0,0,0,0\r\n");
}

// Each word string is wrong in one way: no page, no page before --out, a missing image, --set
// naming none, --out with no folder, an unknown option, and a file that exists but is not an
// image.
TEST(MarkingMarkCommand, BadWordsWriteNothing)
{
    const fs::path folder = test::freshFolder("mark-bad");
    ASSERT_TRUE(cv::imwrite((folder / "page.png").string(), cv::Mat(100, 80, CV_8U, cv::Scalar(255))));
    std::ofstream(folder / "names.txt") << "王小明\n";
    for (const char* words :
         {"mark", "mark --out out", "mark missing.png --out out", "mark page.png --set none --out out",
          "mark page.png --out", "mark page.png --colour --out out", "mark names.txt --out out"}) {
        const ProgramRun run = runProgram(words, folder);
        EXPECT_EQ(run.status, 2) << words;
        EXPECT_EQ(run.out, "") << words;
        EXPECT_EQ(lines(run.err).size(), 1u) << words << ": " << run.err;
        // A refused run must create neither the folder named by --out nor one named 批改结果.
        EXPECT_FALSE(fs::exists(folder / "out")) << words;
        EXPECT_FALSE(fs::exists(folder / "批改结果")) << words;
    }
}

} // namespace
} // namespace kalvora::marking
