#include "marking/answer_boxes.h"
#include "marking/answer_reader.h"
#include "marking/digit_model.h"
#include "marking/digit_sheet.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <optional>

using namespace kalvora::marking;
using kalvora::test::composeAnswerBox;
using kalvora::test::ScanStyle;

namespace {

// The sheet and the shipped model, read once for all tests.
struct Fixture {
    std::optional<DigitSheet> sheet = loadDigitSheet(defaultDigitSheetPath());
    std::optional<DigitModel> model = DigitModel::load(DigitModel::defaultPath());
};

const Fixture& fixture()
{
    static const Fixture loaded;
    return loaded;
}

#define NEED_SHEET_AND_MODEL()                                                                               \
    ASSERT_TRUE(fixture().model) << "the shipped model " << DigitModel::defaultPath() << " does not load";   \
    if (!fixture().sheet)                                                                                    \
    GTEST_SKIP() << "the handwritten digit sheet " << defaultDigitSheetPath()                                \
                 << " is missing (Debian package opencv-doc)"

} // namespace

TEST(DigitModel, ReadsHeldBackDigitsOfOtherHands)
{
    NEED_SHEET_AND_MODEL();
    int right = 0;
    const auto& digits = fixture().sheet->heldBack;
    for (const auto& sample : digits) {
        const DigitLikelihoods p = fixture().model->likelihoods(sample.cell);
        right += std::max_element(p.begin(), p.end()) - p.begin() == sample.label;
    }
    EXPECT_GE(double(right) / digits.size(), 0.97) << right << " of " << digits.size();
}

TEST(DigitModel, MissingOrForeignFileDoesNotLoad)
{
    EXPECT_FALSE(DigitModel::load("/nonexistent/model.yml.gz"));
    EXPECT_FALSE(DigitModel::load(defaultDigitSheetPath()));
}

struct BoxCase {
    const char* written; // what the child wrote
    const char* right;   // the right answer
    ScanStyle style;
};

// Right answers read 对 or 待查, wrong ones 错 or 待查 (never 对), empty ones 空. Each case is drawn
// with several hands, so one lucky hand does not pass it.
TEST(AnswerReader, WeighsWhatWasWrittenAgainstTheRightAnswer)
{
    NEED_SHEET_AND_MODEL();
    const AnswerReader reader(*fixture().model);
    const BoxCase cases[] = {
        {"7", "7", {}},
        {"36", "36", {}},
        {"408", "408", {.dpi = 150}},
        {"2957", "2957", {}},
        {"3.5", "3.5", {}},
        {"12.75", "12.75", {.dpi = 150}},
        {"7……2", "7……2", {}},
        {"15……3", "15……3", {.dpi = 150}},
        {"64", "64", {.border = true}},
        {"81", "81", {.angle = 4}},
        {"59", "59", {.dpi = 150, .angle = -4, .border = true}},
        {"23", "28", {}},
        {"406", "408", {.dpi = 150}},
        {"35", "3.5", {}},
        {"3.5", "35", {}},
        {"7……3", "7……2", {}},
        {"91", "9", {}},
        {"5", "56", {.border = true, .noise = 8}},
        {"", "12", {}},
        {"", "12", {.border = true, .speckles = 40}},
        {"", "7……2", {.dpi = 150, .angle = 3, .border = true, .speckles = 20}},
    };
    cv::RNG rng(7);
    for (const auto& box : cases)
        for (int hand = 0; hand < 5; ++hand) {
            const cv::Mat image = composeAnswerBox(box.written, fixture().sheet->heldBack, box.style, rng);
            const AnswerReading reading = reader.read(image, box.right);
            const std::string what = std::string("wrote ") + box.written + ", right " + box.right +
                                     ", read " + reading.text + " " +
                                     std::string(verdictText(reading.verdict));
            if (std::string_view(box.written).empty())
                EXPECT_EQ(reading.verdict, Verdict::Empty) << what;
            else if (std::string_view(box.written) == box.right)
                EXPECT_TRUE(reading.verdict == Verdict::Right || reading.verdict == Verdict::Check) << what;
            else
                EXPECT_TRUE(reading.verdict == Verdict::Wrong || reading.verdict == Verdict::Check) << what;
        }
}

// Most clear right answers are marked without the teacher: a reader that flags everything would
// pass the table above.
TEST(AnswerReader, MarksClearRightAnswersWithoutFlagging)
{
    NEED_SHEET_AND_MODEL();
    const AnswerReader reader(*fixture().model);
    cv::RNG rng(11);
    int sure = 0;
    const char* answers[] = {"4", "27", "309", "6.8", "9……1"};
    for (const char* answer : answers)
        for (int hand = 0; hand < 10; ++hand)
            sure +=
                reader.read(composeAnswerBox(answer, fixture().sheet->heldBack, {}, rng), answer).verdict ==
                Verdict::Right;
    EXPECT_GE(sure, 45);
}

// Answers of every kind, right and wrong, through scans of every kind (turned, scaled, blurred,
// noised, specked, JPEG): a wrong answer is never marked 对, and the shares of other silent mistakes
// and of flags stay near what the reader reaches (0 % and about 9 % on a few thousand).
TEST(AnswerReader, ScannedAnswersOfEveryKind)
{
    NEED_SHEET_AND_MODEL();
    const AnswerReader reader(*fixture().model);
    cv::RNG rng(31);
    constexpr int kAnswers = 240;
    int otherSilentMistakes = 0, flagged = 0;
    for (int i = 0; i < kAnswers; ++i) {
        const std::string right = kalvora::test::rightAnswer(rng);
        const std::string written = i % 2 ? right : kalvora::test::wrongAnswer(right, rng);
        const cv::Mat box =
            composeAnswerBox(written, fixture().sheet->heldBack, kalvora::test::randomScanStyle(rng), rng);
        const AnswerReading reading = reader.read(box, right);
        const Verdict truth = written == right ? Verdict::Right : Verdict::Wrong;
        if (truth == Verdict::Wrong)
            EXPECT_NE(reading.verdict, Verdict::Right)
                << "wrote " << written << ", right " << right << ", read " << reading.text;
        if (reading.verdict == Verdict::Check)
            ++flagged;
        else if (reading.verdict != truth)
            ++otherSilentMistakes;
    }
    EXPECT_LE(otherSilentMistakes, kAnswers / 100);
    EXPECT_LE(flagged, kAnswers * 15 / 100);
}

TEST(AnswerReader, BlankOrUnreadableInput)
{
    NEED_SHEET_AND_MODEL();
    const AnswerReader reader(*fixture().model);
    const cv::Mat paper(94, 300, CV_8U, cv::Scalar(240));
    EXPECT_EQ(reader.read(paper, "5").verdict, Verdict::Empty);
    EXPECT_EQ(reader.read(paper, "5").text, "");
    EXPECT_EQ(reader.read(cv::Mat(), "5").verdict, Verdict::Check);
    // An answer that is not a number cannot be weighed: the teacher looks.
    EXPECT_EQ(reader.read(paper, "五").verdict, Verdict::Check);
}
