#include "marking/answer_reader.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <vector>

namespace kalvora::marking {

namespace {

constexpr std::string_view kEllipsis = "……";

// One mark on the paper, in reading order.
enum class Token { Digit, Point, Separator };

struct Blob {
    cv::Rect box;
    cv::Mat mask; // the blob's own pixels within box
};

struct Layout {
    std::vector<Token> tokens;
    std::vector<Blob> digits; // one per Digit token, in order
    bool guessed = false;     // a split or a separator placed by guess, not seen
};

// The answer's shape: its tokens, and the digit each Digit token should be.
struct Expected {
    std::vector<Token> tokens;
    std::vector<int> digits;
};

std::optional<Expected> parseAnswer(std::string_view text)
{
    Expected expected;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c >= '0' && c <= '9') {
            expected.tokens.push_back(Token::Digit);
            expected.digits.push_back(c - '0');
            ++at;
        } else if (c == '.') {
            expected.tokens.push_back(Token::Point);
            ++at;
        } else if (text.substr(at).starts_with(kEllipsis)) {
            expected.tokens.push_back(Token::Separator);
            at += kEllipsis.size();
        } else if (c == ' ') {
            ++at;
        } else {
            return std::nullopt;
        }
    }
    return expected;
}

// The ink as a map light on black: how much darker than the paper each pixel is.
cv::Mat inkMap(const cv::Mat& box)
{
    cv::Mat grey;
    if (box.channels() == 3)
        cv::cvtColor(box, grey, cv::COLOR_BGR2GRAY);
    else
        box.convertTo(grey, CV_8U);
    // The paper is what most of the box shows.
    std::vector<uchar> values(grey.begin<uchar>(), grey.end<uchar>());
    auto paperAt = values.begin() + values.size() * 7 / 10;
    std::nth_element(values.begin(), paperAt, values.end());
    cv::Mat ink;
    cv::subtract(cv::Scalar(*paperAt), grey, ink);
    return ink;
}

// Light pen strokes and blurred scans give faint ink: the threshold follows the darkest ink in the
// box, but never sinks into the paper's noise.
double inkThreshold(const cv::Mat& ink)
{
    std::vector<uchar> values(ink.begin<uchar>(), ink.end<uchar>());
    auto darkAt = values.begin() + values.size() * 995 / 1000;
    std::nth_element(values.begin(), darkAt, values.end());
    return std::max(30.0, 0.35 * *darkAt);
}

// Smoothed a little, so that scanner noise does not break strokes or speckle the paper.
cv::Mat inkMaskSource(const cv::Mat& ink)
{
    cv::Mat smooth;
    cv::GaussianBlur(ink, smooth, cv::Size(3, 3), 0);
    return smooth;
}

// Printed border lines are long and straight; handwriting strokes are not. Only lines near the
// box's edges and nearly level or upright count, so that a long stroke of a digit is never taken for one.
cv::Mat withoutBorderLines(const cv::Mat& mask)
{
    const int w = mask.cols, h = mask.rows;
    std::vector<cv::Vec4i> segments;
    cv::HoughLinesP(mask, segments, 1, CV_PI / 360, std::max(10, h / 2), std::min(w * 2 / 5, h * 4 / 5),
                    std::max(2, h / 20));
    cv::Mat rest = mask.clone();
    for (const auto& s : segments) {
        const int dx = std::abs(s[2] - s[0]), dy = std::abs(s[3] - s[1]);
        const bool level = dy * 8 < dx && dx >= w * 2 / 5 && std::max(s[1], s[3]) < h / 4 ||
                           dy * 8 < dx && dx >= w * 2 / 5 && std::min(s[1], s[3]) > h * 3 / 4;
        const bool upright = dx * 8 < dy && dy >= h * 4 / 5 &&
                             (std::max(s[0], s[2]) < w / 8 || std::min(s[0], s[2]) > w * 7 / 8);
        if (level || upright)
            cv::line(rest, {s[0], s[1]}, {s[2], s[3]}, cv::Scalar(0), std::max(3, h / 15));
    }
    return rest;
}

// The column where a blob too wide for one digit is most likely two digits touching: the least ink
// near the expected cut.
std::vector<Blob> splitWide(const Blob& blob, int digitHeight)
{
    const int parts = std::max(1, int(std::lround(blob.box.width / (0.7 * digitHeight))));
    if (parts < 2)
        return {blob};
    cv::Mat columns;
    cv::reduce(blob.mask, columns, 0, cv::REDUCE_SUM, CV_32S);
    std::vector<int> cuts{0};
    for (int part = 1; part < parts; ++part) {
        const int centre = blob.box.width * part / parts;
        const int reach = blob.box.width / (3 * parts);
        int best = centre;
        for (int x = std::max(1, centre - reach); x <= std::min(blob.box.width - 2, centre + reach); ++x)
            if (columns.at<int>(x) < columns.at<int>(best))
                best = x;
        cuts.push_back(best);
    }
    cuts.push_back(blob.box.width);
    std::vector<Blob> pieces;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const cv::Rect local(cuts[i], 0, cuts[i + 1] - cuts[i], blob.box.height);
        const cv::Mat mask = blob.mask(local);
        const cv::Rect ink = cv::boundingRect(mask);
        if (ink.empty())
            continue;
        pieces.push_back({ink + blob.box.tl() + local.tl(), mask(ink).clone()});
    }
    return pieces;
}

// Finds the digits, the decimal point and the remainder's dots, in reading order.
Layout layOut(const cv::Mat& mask, bool separatorExpected)
{
    const int h = mask.rows;
    cv::Mat labels, stats, centroids;
    const int count = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
    const int speck = std::max(4, int(std::pow(0.045 * h, 2)));
    std::vector<Blob> blobs;
    for (int label = 1; label < count; ++label) {
        if (stats.at<int>(label, cv::CC_STAT_AREA) < speck)
            continue;
        const cv::Rect box(stats.at<int>(label, cv::CC_STAT_LEFT), stats.at<int>(label, cv::CC_STAT_TOP),
                           stats.at<int>(label, cv::CC_STAT_WIDTH), stats.at<int>(label, cv::CC_STAT_HEIGHT));
        blobs.push_back({box, labels(box) == label});
    }
    Layout layout;
    std::vector<Blob> tall, small;
    for (auto& blob : blobs)
        (blob.box.height >= h / 4 ? tall : small).push_back(std::move(blob));
    if (tall.empty())
        return layout;
    std::sort(tall.begin(), tall.end(), [](const Blob& a, const Blob& b) { return a.box.x < b.box.x; });

    // Broken strokes: pieces standing over each other belong to one digit.
    const auto overlap = [](const cv::Rect& a, const cv::Rect& b) {
        return std::min(a.br().x, b.br().x) - std::max(a.x, b.x);
    };
    const auto merge = [](Blob& into, const Blob& piece) {
        const cv::Rect box = into.box | piece.box;
        cv::Mat mask = cv::Mat::zeros(box.size(), CV_8U);
        into.mask.copyTo(mask(into.box - box.tl()));
        cv::Mat part = mask(piece.box - box.tl());
        cv::bitwise_or(part, piece.mask, part);
        into = {box, mask};
    };
    std::vector<Blob> digits;
    for (auto& blob : tall) {
        if (!digits.empty() &&
            overlap(digits.back().box, blob.box) > std::min(digits.back().box.width, blob.box.width) / 2)
            merge(digits.back(), blob);
        else
            digits.push_back(std::move(blob));
    }

    std::vector<int> heights, bottoms;
    for (const auto& digit : digits) {
        heights.push_back(digit.box.height);
        bottoms.push_back(digit.box.br().y);
    }
    std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
    std::nth_element(bottoms.begin(), bottoms.begin() + bottoms.size() / 2, bottoms.end());
    const int digitHeight = heights[heights.size() / 2];
    const int baseline = bottoms[bottoms.size() / 2];

    // Touching digits: a blob much wider than a digit is cut where the ink is thinnest.
    std::vector<std::pair<int, Token>> order; // x centre, token
    std::vector<std::pair<int, Blob>> digitAt;
    for (const auto& digit : digits) {
        auto pieces =
            digit.box.width > 1.15 * digitHeight ? splitWide(digit, digitHeight) : std::vector{digit};
        layout.guessed |= pieces.size() > 1;
        for (auto& piece : pieces)
            digitAt.emplace_back(piece.box.x + piece.box.width / 2, std::move(piece));
    }

    // Small marks: a dot on the baseline is a decimal point, dots at mid-height are the remainder's
    // "……", a piece over a digit is part of it, and anything else is dirt.
    std::vector<int> separatorDots;
    for (auto& mark : small) {
        const int centreX = mark.box.x + mark.box.width / 2;
        const int centreY = mark.box.y + mark.box.height / 2;
        const bool dotSized = mark.box.height < 0.35 * digitHeight && mark.box.width < 0.45 * digitHeight;
        // A pen's dot has a body; dust and scanner specks are smaller.
        const double area = cv::countNonZero(mark.mask) / double(digitHeight * digitHeight);
        auto over = std::find_if(digitAt.begin(), digitAt.end(), [&](const auto& digit) {
            return overlap(digit.second.box, mark.box) > mark.box.width / 2;
        });
        if (over != digitAt.end() && !(dotSized && centreY > baseline - 0.25 * digitHeight)) {
            merge(over->second, mark);
        } else if (dotSized && centreY > baseline - 0.3 * digitHeight &&
                   centreY < baseline + 0.2 * digitHeight && !separatorExpected) {
            order.emplace_back(centreX, Token::Point);
        } else if (dotSized && area >= 0.004 && separatorExpected && centreY > baseline - 0.8 * digitHeight) {
            separatorDots.push_back(centreX);
        }
    }
    std::sort(digitAt.begin(), digitAt.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& digit : digitAt)
        order.emplace_back(digit.first, Token::Digit);
    if (separatorExpected) {
        if (separatorDots.size() >= 2) {
            order.emplace_back(std::accumulate(separatorDots.begin(), separatorDots.end(), 0) /
                                   int(separatorDots.size()),
                               Token::Separator);
        } else if (digitAt.size() >= 2) {
            // No dots seen: the quotient and the remainder are parted by the widest gap.
            std::size_t widest = 1;
            const auto gap = [&](std::size_t i) {
                return digitAt[i].second.box.x - digitAt[i - 1].second.box.br().x;
            };
            for (std::size_t i = 2; i < digitAt.size(); ++i)
                if (gap(i) > gap(widest))
                    widest = i;
            order.emplace_back((digitAt[widest - 1].first + digitAt[widest].first) / 2, Token::Separator);
            layout.guessed = true;
        }
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Two decimal points, or a separator made of dots before and after digits, read as one.
    for (const auto& [x, token] : order)
        if (token != Token::Digit && !layout.tokens.empty() && layout.tokens.back() == token)
            continue;
        else
            layout.tokens.push_back(token);
    for (auto& digit : digitAt)
        layout.digits.push_back(std::move(digit.second));
    return layout;
}

std::string textOf(const std::vector<Token>& tokens, const std::vector<int>& digits)
{
    std::string text;
    std::size_t next = 0;
    for (const Token token : tokens)
        switch (token) {
        case Token::Digit:
            text += char('0' + digits[next++]);
            break;
        case Token::Point:
            text += '.';
            break;
        case Token::Separator:
            text += kEllipsis;
            break;
        }
    return text;
}

} // namespace

std::string_view verdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Right:
        return "对";
    case Verdict::Wrong:
        return "错";
    case Verdict::Empty:
        return "空";
    case Verdict::Check:
        break;
    }
    return "待查";
}

AnswerReader::AnswerReader(DigitModel model) : model_(std::move(model)) {}

AnswerReading AnswerReader::read(const cv::Mat& box, std::string_view rightAnswer) const
{
    const auto expected = parseAnswer(rightAnswer);
    if (box.empty() || box.rows < 8 || box.cols < 8 || !expected)
        return {"", Verdict::Check, 0};
    const cv::Mat ink = inkMap(box);
    cv::Mat mask;
    cv::threshold(inkMaskSource(ink), mask, inkThreshold(ink), 255, cv::THRESH_BINARY);
    mask = withoutBorderLines(mask);

    const bool separatorExpected = std::find(expected->tokens.begin(), expected->tokens.end(),
                                             Token::Separator) != expected->tokens.end();
    const Layout layout = layOut(mask, separatorExpected);
    if (layout.digits.empty())
        return {"", Verdict::Empty, 1};

    std::vector<DigitLikelihoods> likelihoods;
    std::vector<int> best;
    for (const auto& digit : layout.digits) {
        cv::Mat own = cv::Mat::zeros(digit.box.size(), CV_8U);
        ink(digit.box).copyTo(own, digit.mask);
        likelihoods.push_back(model_.likelihoods(own));
        best.push_back(int(std::max_element(likelihoods.back().begin(), likelihoods.back().end()) -
                           likelihoods.back().begin()));
    }
    const std::string text = textOf(layout.tokens, best);

    if (layout.tokens != expected->tokens) {
        // A different shape is a different answer, but only marked so when it has a different number
        // of digits, every digit is clear and nothing in the layout was guessed: a missed split or a
        // lost or stray dot must not cost a right answer.
        double sure = layout.guessed || best.size() == expected->digits.size() ? 0 : 1;
        for (std::size_t i = 0; i < best.size(); ++i)
            sure *= likelihoods[i][best[i]];
        return {text, sure >= kSureWrong ? Verdict::Wrong : Verdict::Check, sure};
    }
    // The probability that every digit is the one the right answer has.
    double right = 1;
    for (std::size_t i = 0; i < best.size(); ++i)
        right *= likelihoods[i][expected->digits[i]];
    if (right >= kSureRight && !layout.guessed)
        return {text, Verdict::Right, right};
    if (best != expected->digits && 1 - right >= kSureWrong)
        return {text, Verdict::Wrong, 1 - right};
    return {text, Verdict::Check, std::max(right, 1 - right)};
}

} // namespace kalvora::marking
