/*
 * Writes the small fixture class set as a PDF once and renders it at 150 and 300 dpi, as a scanner
 * would. The first test draws strokes into some boxes, then turns, skews or "photographs" each
 * sheet and expects findPage to read the right page code. For that test, cutOut must also return
 * each box so the ink inside tells written boxes from empty ones. The second test feeds images
 * that cannot be read and expects the matching one-line reason for each.
 */
#include "class_fixture.h"

#include "marking/class_set_file.h"
#include "marking/page_finder.h"
#include "marking/pdf_pages.h"
#include "papers/print/pdf_export.h"

#include "core/text_file.h"
#include "support/temp_home.h"

#include <functional>
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

namespace kalvora::marking {
namespace {

namespace fs = std::filesystem;

struct WrittenSet {
    ClassSetFile set;
    std::vector<cv::Mat> pages150, pages300;
};

// The fixture set written as a PDF once and rendered as a scanner would at two resolutions.
const WrittenSet& writtenSet()
{
    // Built on the first call and shared by both tests; EXPECT is used because ASSERT cannot
    // appear in a lambda that returns a value.
    static const WrittenSet written = [] {
        const fs::path pdf = test::freshFolder("marking-finder") / "set.pdf";
        EXPECT_TRUE(print::writeClassDocumentPdf(test::smallClassSet(), pdf.string()));
        WrittenSet out;
        const auto set = readSetFile(readText(pdf.string() + std::string(kSetFileSuffix)));
        EXPECT_TRUE(set) << "the set file lies beside the PDF";
        // A failed read leaves an empty set, which the paper count check in each test then
        // catches.
        out.set = set.value_or(ClassSetFile{});
        out.pages150 = renderPdfPages(pdf.string(), 150).pages;
        out.pages300 = renderPdfPages(pdf.string(), 300).pages;
        return out;
    }();
    return written;
}

// The image turned by any angle on a white ground large enough to hold all of it.
cv::Mat turned(const cv::Mat& image, double degrees)
{
    // Right angles go through cv::rotate, which neither interpolates nor needs a larger canvas.
    if (degrees == 90 || degrees == 180 || degrees == 270) {
        cv::Mat out;
        cv::rotate(image, out,
                   degrees == 90 ? cv::ROTATE_90_CLOCKWISE
                                 : (degrees == 180 ? cv::ROTATE_180 : cv::ROTATE_90_COUNTERCLOCKWISE));
        return out;
    }
    const cv::Point2f centre(image.cols / 2.0f, image.rows / 2.0f);
    cv::Mat turn = cv::getRotationMatrix2D(centre, degrees, 1.0);
    // The output takes the size of the turned image's bounding box; shifting the translation moves
    // the centre to that box's centre so no corner is cut off.
    const cv::Rect2f bounds =
        cv::RotatedRect(centre, image.size(), static_cast<float>(degrees)).boundingRect2f();
    turn.at<double>(0, 2) += bounds.width / 2.0 - centre.x;
    turn.at<double>(1, 2) += bounds.height / 2.0 - centre.y;
    cv::Mat out;
    cv::warpAffine(image, out, turn, bounds.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, 255);
    return out;
}

// A phone photo of the page lying flat: the far edge smaller, light falling off to one side.
cv::Mat photographed(const cv::Mat& image)
{
    const float w = static_cast<float>(image.cols), h = static_cast<float>(image.rows);
    const std::vector<cv::Point2f> from{{0, 0}, {w, 0}, {w, h}, {0, h}};
    // The top corners move in and down, to (0.1w, 0.06h) and (0.92w, 0.03h), so the far edge is
    // narrower; uncovered ground is filled with grey 120.
    const std::vector<cv::Point2f> to{{0.1f * w, 0.06f * h}, {0.92f * w, 0.03f * h}, {w, h}, {0, 0.97f * h}};
    cv::Mat out;
    cv::warpPerspective(image, out, cv::getPerspectiveTransform(from, to), image.size(), cv::INTER_LINEAR,
                        cv::BORDER_CONSTANT, 120);
    cv::Mat light(out.size(), CV_32F);
    for (int x = 0; x < out.cols; ++x)
        light.col(x).setTo(0.55 + 0.45 * x / out.cols);
    // Multiplying in float keeps fractions; converting back to 8 bits rounds and saturates.
    out.convertTo(out, CV_32F);
    cv::multiply(out, light, out);
    out.convertTo(out, CV_8U);
    return out;
}

// The share of dark pixels inside a cut-out, leaving out its margin and the box's printed outline.
double inkInside(const cv::Mat& cut)
{
    // The margin plus 0.12 is scaled by 60 to pixels and trimmed from every side; a cut-out no
    // larger than twice that gives 0.
    const int edge = static_cast<int>((kBoxMargin + 0.12) * 60);
    const cv::Rect inner(edge, edge, cut.cols - 2 * edge, cut.rows - 2 * edge);
    if (inner.width <= 0 || inner.height <= 0)
        return 0;
    cv::Mat dark;
    cv::threshold(cut(inner), dark, 128, 255, cv::THRESH_BINARY_INV);
    return cv::countNonZero(dark) / static_cast<double>(inner.area());
}

TEST(MarkingPageFinder, FindsEveryBoxWhicheverWayThePageLies)
{
    const WrittenSet& written = writtenSet();
    ASSERT_EQ(written.set.papers.size(), 2u);
    // Paper 2 must span more than one sheet so its second sheet can be tested.
    const int later = written.set.papers[1].pages;
    ASSERT_GT(later, 1);
    // The papers' sheets, then the shared key and the mark sheet.
    ASSERT_GT(written.pages150.size(), static_cast<std::size_t>(1 + later));
    ASSERT_EQ(written.pages300.size(), written.pages150.size());
    struct Sheet {
        int index; // page of the PDF
        int paper, page, pages;
        bool key;
    };
    // Paper 1's sheet, and the first and second sheets of paper 2.
    const std::vector<Sheet> sheets = {{0, 1, 1, 1, false}, {1, 2, 1, later, false}, {2, 2, 2, later, false}};
    struct Turn {
        const char* name;
        std::function<cv::Mat(const cv::Mat&)> make;
    };
    const std::vector<Turn> turns = {
        {"upright", [](const cv::Mat& m) { return m.clone(); }},
        {"90", [](const cv::Mat& m) { return turned(m, 90); }},
        {"180", [](const cv::Mat& m) { return turned(m, 180); }},
        {"270", [](const cv::Mat& m) { return turned(m, 270); }},
        {"+4", [](const cv::Mat& m) { return turned(m, 4); }},
        {"-4 upside down", [](const cv::Mat& m) { return turned(turned(m, 180), -4); }},
        {"photo", [](const cv::Mat& m) { return photographed(m); }},
    };
    for (const bool fine : {false, true}) {
        const double dpi = fine ? 300 : 150;
        for (const Sheet& sheet : sheets) {
            const SetPaper& paper = written.set.papers[static_cast<std::size_t>(sheet.paper - 1)];
            std::vector<const SetBox*> boxes;
            for (const SetBox& box : paper.boxes)
                if (box.page == sheet.page - 1)
                    boxes.push_back(&box);
            ASSERT_FALSE(boxes.empty());
            // A child's writing in every third box: a stroke across its middle.
            cv::Mat page =
                (fine ? written.pages300 : written.pages150)[static_cast<std::size_t>(sheet.index)].clone();
            const double px = dpi / 2.54;
            // Boxes 0, 3, 6 and so on get a stroke; the rest stay empty.
            for (std::size_t b = 0; b < boxes.size(); b += 3) {
                const SetBox& box = *boxes[b];
                // A diagonal from 0.25 cm and 0.2 cm inside the box's corners, at least 2 pixels
                // or 0.08 cm wide.
                cv::line(page, {cvRound((box.x + 0.25) * px), cvRound((box.y + 0.2) * px)},
                         {cvRound((box.x + box.width - 0.25) * px), cvRound((box.y + box.height - 0.2) * px)},
                         0, std::max(2, cvRound(0.08 * px)));
            }
            for (const Turn& turn : turns) {
                SCOPED_TRACE(std::to_string(static_cast<int>(dpi)) + " dpi, sheet " +
                             std::to_string(sheet.index) + ", " + turn.name);
                const FoundPage found = findPage(turn.make(page));
                ASSERT_TRUE(found.found()) << found.reason;
                EXPECT_EQ(found.code,
                          (PageCode{written.set.id, sheet.paper, sheet.key, sheet.page, sheet.pages}));
                for (std::size_t b = 0; b < boxes.size(); ++b) {
                    const SetBox& box = *boxes[b];
                    // Box positions are given in sheet coordinates whatever way the image was
                    // turned, so findPage's result must undo the turn.
                    const double ink = inkInside(cutOut(found, box.x, box.y, box.width, box.height));
                    if (b % 3 == 0)
                        EXPECT_GT(ink, 0.04) << "box " << b << " holds writing";
                    else
                        EXPECT_LT(ink, 0.01) << "box " << b << " is empty";
                }
            }
        }
    }
}

TEST(MarkingPageFinder, APageThatCannotBeReadSaysWhyInOneLine)
{
    const WrittenSet& written = writtenSet();
    ASSERT_FALSE(written.pages150.empty());
    const cv::Mat& good = written.pages150.front();
    const fs::path plain = test::freshFolder("marking-plain") / "plain.pdf";
    // A plain paper PDF with no codes or marks, expected to be reported as another program's page.
    ASSERT_TRUE(print::writePaperTextPdf("1、12 + 7 =\r\n2、3 + 4 =\r\n3、20 - 6 =\r\n", plain.string()));
    const std::vector<cv::Mat> plainPages = renderPdfPages(plain.string(), 150).pages;
    ASSERT_EQ(plainPages.size(), 1u);
    cv::Mat blurred;
    // A sigma of 12 pixels at 150 dpi.
    cv::GaussianBlur(good, blurred, {0, 0}, 12);
    struct Case {
        const char* name;
        cv::Mat image;
        std::string_view reason;
    };
    // The blank sheet is grey 250, the dark page keeps 12% of its brightness, and the lower half
    // alone has none of the upper marks.
    const std::vector<Case> cases = {
        {"blank", cv::Mat(good.size(), CV_8U, cv::Scalar(250)), kBlankPage},
        {"another program's page", plainPages.front(), kNotOurPage},
        {"bottom half only", good(cv::Rect(0, good.rows / 2, good.cols, good.rows / 2)).clone(), kNoMarks},
        {"too dark", good * 0.12, kTooDark},
        {"too blurred", blurred, kTooBlurred},
    };
    for (const Case& c : cases) {
        const FoundPage found = findPage(c.image);
        EXPECT_FALSE(found.found()) << c.name;
        EXPECT_EQ(found.reason, c.reason) << c.name;
        // Each reason must fit on one line.
        EXPECT_EQ(found.reason.find('\n'), std::string::npos);
    }
}

} // namespace
} // namespace kalvora::marking
