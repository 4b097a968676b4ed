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

// The ink's mask: smoothed a little, so that scanner noise does not speckle the paper, and with
// hysteresis, so that a faint stretch of a stroke joined to clear ink stays with it and a thin
// digit at a coarse resolution is not broken into pieces.
cv::Mat inkMask(const cv::Mat& ink, double threshold)
{
    cv::Mat smooth, strong, faint;
    cv::GaussianBlur(ink, smooth, cv::Size(3, 3), 0);
    cv::threshold(smooth, strong, threshold, 255, cv::THRESH_BINARY);
    cv::threshold(smooth, faint, std::max(20.0, 0.55 * threshold), 255, cv::THRESH_BINARY);
    cv::Mat labels;
    const int count = cv::connectedComponents(faint, labels, 8, CV_32S);
    std::vector<uchar> keep(count, 0);
    for (int y = 0; y < strong.rows; ++y)
        for (int x = 0; x < strong.cols; ++x)
            if (strong.at<uchar>(y, x))
                keep[labels.at<int>(y, x)] = 255;
    cv::Mat mask(ink.size(), CV_8U);
    for (int y = 0; y < mask.rows; ++y)
        for (int x = 0; x < mask.cols; ++x)
            mask.at<uchar>(y, x) = keep[labels.at<int>(y, x)];
    mask.setTo(0, faint == 0);
    return mask;
}

// The angle (degrees) by which the box's printed border is turned, from its longest straight
// line: level lines across much of the width first, else upright lines nearly the box's height.
// 0 when the cut-out shows no border.
double borderAngle(const cv::Mat& mask)
{
    constexpr double kReach = 6 * CV_PI / 180;
    std::vector<cv::Vec2f> lines;
    cv::HoughLines(mask, lines, 1, CV_PI / 720, std::max(10, int(mask.cols * 0.35)), 0, 0, CV_PI / 2 - kReach,
                   CV_PI / 2 + kReach);
    if (!lines.empty())
        return (lines.front()[1] - CV_PI / 2) * 180 / CV_PI;
    cv::HoughLines(mask, lines, 1, CV_PI / 720, std::max(10, int(mask.rows * 0.85)), 0, 0, 0, kReach);
    if (!lines.empty())
        return lines.front()[1] * 180 / CV_PI;
    cv::HoughLines(mask, lines, 1, CV_PI / 720, std::max(10, int(mask.rows * 0.85)), 0, 0, CV_PI - kReach,
                   CV_PI);
    if (!lines.empty())
        return (lines.front()[1] - CV_PI) * 180 / CV_PI;
    return 0;
}

// Printed border lines are long and straight; handwriting strokes are not. Once the box is level,
// an opening with a long level kernel keeps only the level lines, and one with an upright kernel the
// upright ones; an upright line counts only when nearly as tall as the box, or when hugging the left
// or right edge where a border cut short by the turn lies, so that a child's "1" is never taken for
// one. What touches the cut-out's edge and is thin and long is a border remnant too.
cv::Mat withoutBorderLines(const cv::Mat& mask)
{
    const int w = mask.cols, h = mask.rows;
    cv::Mat level, upright;
    cv::morphologyEx(mask, level, cv::MORPH_OPEN,
                     cv::getStructuringElement(cv::MORPH_RECT, cv::Size(std::max(8, w / 4), 1)));
    cv::morphologyEx(mask, upright, cv::MORPH_OPEN,
                     cv::getStructuringElement(cv::MORPH_RECT, cv::Size(1, std::max(6, h * 2 / 5))));
    cv::Mat lines = level;
    cv::Mat labels, stats, centroids;
    const int count = cv::connectedComponentsWithStats(upright, labels, stats, centroids, 8, CV_32S);
    for (int label = 1; label < count; ++label) {
        const int left = stats.at<int>(label, cv::CC_STAT_LEFT);
        const int right = left + stats.at<int>(label, cv::CC_STAT_WIDTH);
        const bool hugsEdge = left < h / 8 || right > w - h / 8;
        if (hugsEdge || stats.at<int>(label, cv::CC_STAT_HEIGHT) >= h * 17 / 20)
            lines.setTo(255, labels == label);
    }
    // The lines' soft fringes go with them.
    const int grow = std::max(1, h / 40);
    cv::dilate(lines, lines, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(2 * grow + 1, 2 * grow + 1)));
    cv::Mat rest;
    cv::subtract(mask, lines, rest);

    const int thin = std::max(2, h / 25);
    const int count2 = cv::connectedComponentsWithStats(rest, labels, stats, centroids, 8, CV_32S);
    for (int label = 1; label < count2; ++label) {
        const cv::Rect box(stats.at<int>(label, cv::CC_STAT_LEFT), stats.at<int>(label, cv::CC_STAT_TOP),
                           stats.at<int>(label, cv::CC_STAT_WIDTH), stats.at<int>(label, cv::CC_STAT_HEIGHT));
        const bool touchesEdge = box.x == 0 || box.y == 0 || box.br().x == w || box.br().y == h;
        const int length = std::max(box.width, box.height);
        if (touchesEdge && length >= h / 4 && stats.at<int>(label, cv::CC_STAT_AREA) <= thin * length)
            rest.setTo(0, labels == label);
    }
    return rest;
}

// Turns the ink map by an angle (degrees) about its centre; ink carried in from outside is none.
cv::Mat turned(const cv::Mat& ink, double angle)
{
    const cv::Mat turn = cv::getRotationMatrix2D(cv::Point2f(ink.cols / 2.0f, ink.rows / 2.0f), angle, 1);
    cv::Mat result;
    cv::warpAffine(ink, result, turn, ink.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, 0);
    return result;
}

// The column where a blob too wide for one digit is most likely two digits touching: the least ink
// near the expected cut.
std::vector<Blob> splitWide(const Blob& blob, int digitHeight)
{
    const int parts = std::max(1, int(std::lround(blob.box.width / (0.75 * digitHeight))));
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
            digit.box.width > 1.4 * digitHeight ? splitWide(digit, digitHeight) : std::vector{digit};
        layout.guessed |= pieces.size() > 1;
        for (auto& piece : pieces)
            digitAt.emplace_back(piece.box.x + piece.box.width / 2, std::move(piece));
    }

    // Small marks: a dot on the baseline is a decimal point, dots at mid-height are the remainder's
    // "……", a piece over a digit is part of it, and anything else is dirt. A pen's dot has a round
    // body; dust, scanner specks and what is left of a border line are smaller or thinner.
    std::vector<int> separatorDots, points;
    for (auto& mark : small) {
        const int centreX = mark.box.x + mark.box.width / 2;
        const int centreY = mark.box.y + mark.box.height / 2;
        const bool dotSized = mark.box.height < 0.35 * digitHeight && mark.box.width < 0.45 * digitHeight;
        const int inked = cv::countNonZero(mark.mask);
        const double area = inked / double(digitHeight * digitHeight);
        const bool round = inked >= 0.5 * mark.box.area() && mark.box.width <= 2.5 * mark.box.height &&
                           mark.box.height <= 2.5 * mark.box.width;
        const bool atEdge = mark.box.x <= 1 || mark.box.y <= 1 || mark.box.br().x >= mask.cols - 1 ||
                            mark.box.br().y >= h - 1;
        const bool midHeight =
            centreY > baseline - 0.8 * digitHeight && centreY < baseline - 0.15 * digitHeight;
        const bool separatorDot =
            separatorExpected && dotSized && round && !atEdge && area >= 0.004 && midHeight;
        // Dots run together by blur, or drawn as a dash, make a low bar.
        const bool separatorBar = separatorExpected && !atEdge && midHeight &&
                                  mark.box.height < 0.3 * digitHeight &&
                                  mark.box.width >= 0.3 * digitHeight && mark.box.width <= 2 * digitHeight &&
                                  mark.box.width >= 2 * mark.box.height;
        auto over = std::find_if(digitAt.begin(), digitAt.end(), [&](const auto& digit) {
            return overlap(digit.second.box, mark.box) > mark.box.width / 2;
        });
        if (separatorDot) {
            separatorDots.push_back(centreX);
        } else if (separatorBar) {
            separatorDots.insert(separatorDots.end(), 2, centreX);
        } else if (over != digitAt.end() &&
                   !(dotSized && (separatorExpected || centreY > baseline - 0.25 * digitHeight))) {
            merge(over->second, mark);
        } else if (dotSized && round && !atEdge && area >= 0.008 && centreY > baseline - 0.3 * digitHeight &&
                   centreY < baseline + 0.2 * digitHeight && !separatorExpected) {
            points.push_back(centreX);
        }
    }
    std::sort(digitAt.begin(), digitAt.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& digit : digitAt)
        order.emplace_back(digit.first, Token::Digit);
    // A decimal point and the remainder's dots always stand between digits; one before the first or
    // after the last is dirt or what is left of the border.
    const auto between = [&](int x) { return x > digitAt.front().first && x < digitAt.back().first; };
    std::erase_if(points, [&](int x) { return !between(x); });
    std::erase_if(separatorDots, [&](int x) { return !between(x); });
    for (const int x : points)
        order.emplace_back(x, Token::Point);
    if (separatorExpected) {
        if (separatorDots.size() >= 2) {
            std::nth_element(separatorDots.begin(), separatorDots.begin() + separatorDots.size() / 2,
                             separatorDots.end());
            order.emplace_back(separatorDots[separatorDots.size() / 2], Token::Separator);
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

Verdict decide(const AnswerEvidence& evidence, const VerdictThresholds& thresholds)
{
    using Shape = AnswerEvidence::Shape;
    if (evidence.shape == Shape::Same) {
        if (!evidence.guessed && evidence.right >= thresholds.sureRight &&
            evidence.right >= thresholds.margin * evidence.other)
            return Verdict::Right;
        if (evidence.best > evidence.right && evidence.right <= thresholds.unsureWrong)
            return Verdict::Wrong;
        return Verdict::Check;
    }
    // A different shape is a different answer, but only marked so when it has a different number of
    // digits, every digit is clear and nothing in the layout was guessed: a missed split or a lost or
    // stray dot must not cost a right answer.
    if (evidence.shape == Shape::OtherDigitCount && !evidence.guessed &&
        evidence.best >= thresholds.sureShape)
        return Verdict::Wrong;
    return Verdict::Check;
}

AnswerReader::AnswerReader(DigitModel model, VerdictThresholds thresholds)
    : model_(std::move(model)), thresholds_(thresholds)
{
}

AnswerReading AnswerReader::read(const cv::Mat& box, std::string_view rightAnswer) const
{
    const auto expected = parseAnswer(rightAnswer);
    if (box.empty() || box.rows < 8 || box.cols < 8 || !expected)
        return {"", Verdict::Check, 0};
    cv::Mat ink = inkMap(box);
    const double threshold = inkThreshold(ink);
    cv::Mat mask = inkMask(ink, threshold);
    // A turned border is levelled first, and the writing with it.
    if (const double angle = borderAngle(mask); std::abs(angle) > 0.2) {
        ink = turned(ink, angle);
        mask = inkMask(ink, threshold);
    }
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

    AnswerEvidence evidence;
    evidence.guessed = layout.guessed;
    evidence.best = 1;
    for (std::size_t i = 0; i < best.size(); ++i)
        evidence.best *= likelihoods[i][best[i]];
    evidence.other = evidence.best;
    if (layout.tokens != expected->tokens) {
        evidence.shape = best.size() == expected->digits.size() ? AnswerEvidence::Shape::Other
                                                                : AnswerEvidence::Shape::OtherDigitCount;
    } else {
        evidence.shape = AnswerEvidence::Shape::Same;
        evidence.right = 1;
        for (std::size_t i = 0; i < best.size(); ++i)
            evidence.right *= likelihoods[i][expected->digits[i]];
        if (best == expected->digits) {
            // The likeliest other reading is the right answer with one digit read as its runner-up.
            evidence.other = 0;
            for (std::size_t i = 0; i < best.size(); ++i) {
                DigitLikelihoods rest = likelihoods[i];
                rest[best[i]] = 0;
                evidence.other = std::max(evidence.other, evidence.right / likelihoods[i][best[i]] *
                                                              *std::max_element(rest.begin(), rest.end()));
            }
        }
    }
    const Verdict verdict = decide(evidence, thresholds_);
    const double confidence = verdict == Verdict::Right   ? evidence.right
                              : verdict == Verdict::Wrong ? 1 - evidence.right
                                                          : std::max(evidence.right, 1 - evidence.right);
    return {text, verdict, confidence, evidence};
}

} // namespace kalvora::marking
