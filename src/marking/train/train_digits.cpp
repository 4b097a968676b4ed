// Trains the digit recogniser on the handwritten digit sheet and writes the model the marker ships.
// Usage: train_digits [--candidates] OUTPUT.yml.gz [SHEET.png]
// With --candidates it also trains and scores the other classifiers considered, for comparison.
// Seeded and single-threaded, so the same sheet always gives the same model.
#include "marking/digit_features.h"
#include "marking/digit_model.h"
#include "marking/digit_sheet.h"

#include <opencv2/imgproc.hpp>
#include <opencv2/ml.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace kalvora::marking;

namespace {

constexpr std::uint64_t kSeed = 20240611;
constexpr int kCopiesPerDigit = 2;

// One digit as a real scan may show it: thinner or bolder strokes, slanted, rotated a little,
// squeezed or stretched, at a coarser or finer resolution, blurred and speckled.
cv::Mat distort(const cv::Mat& cell, cv::RNG& rng)
{
    // Working at three times the cell's size keeps thickening, rotation and shear from losing
    // detail before the final resize; the 15-pixel zero border gives warped strokes room so they
    // are not cut at the edges.
    constexpr int kUp = 3;
    cv::Mat big;
    cv::resize(cell, big, cell.size() * kUp, 0, 0, cv::INTER_CUBIC);
    cv::copyMakeBorder(big, big, 15, 15, 15, 15, cv::BORDER_CONSTANT, 0);
    // cv::RNG's integer uniform excludes its upper bound, so stroke is one of -2..3. Zero leaves
    // the strokes as drawn; a positive value dilates with an ellipse 2s+1 wide (3 gives 7×7) and a
    // negative one erodes.
    if (const int stroke = rng.uniform(-2, 4); stroke != 0) {
        const cv::Mat kernel = cv::getStructuringElement(
            cv::MORPH_ELLIPSE, cv::Size(2 * std::abs(stroke) + 1, 2 * std::abs(stroke) + 1));
        if (stroke > 0)
            cv::dilate(big, big, kernel);
        else
            cv::erode(big, big, kernel);
    }
    const cv::Point2f centre(big.cols / 2.0f, big.rows / 2.0f);
    cv::Mat turn = cv::getRotationMatrix2D(centre, rng.uniform(-10.0, 10.0), 1.0);
    const double shear = rng.uniform(-0.3, 0.3);
    const double squeeze = rng.uniform(0.8, 1.2);
    // shear and squeeze along x about the centre, after the rotation
    cv::Mat extra = (cv::Mat_<double>(3, 3) << squeeze, shear, centre.x * (1 - squeeze) - shear * centre.y, 0,
                     1, 0, 0, 0, 1);
    // The 2×3 rotation is lifted into a 3×3 matrix so it can be multiplied with the shear, and
    // extra * turn3 applies the rotation first. The translation term keeps the centre fixed: at
    // (cx, cy) the new x is squeeze·cx + shear·cy + cx(1−squeeze) − shear·cy = cx.
    cv::Mat turn3 = cv::Mat::eye(3, 3, CV_64F);
    turn.copyTo(turn3.rowRange(0, 2));
    const cv::Mat combined = extra * turn3;
    const cv::Mat affine = combined.rowRange(0, 2);
    cv::warpAffine(big, big, affine, big.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, 0);

    // The digit's height in the scan: from a coarse 150 dpi page to a fine 600 dpi one.
    const double height = rng.uniform(14.0, 70.0);
    // The scale treats the digit as 16·kUp = 48 pixels tall in big, so a height of 24 gives 0.5
    // and 70 about 1.46; the padding scales with it.
    const double scale = height / (16.0 * kUp);
    cv::Mat scanned;
    // Shrinking uses area averaging, which keeps thin strokes from aliasing; enlarging uses
    // bilinear interpolation.
    cv::resize(big, scanned, cv::Size(), scale, scale, scale < 1 ? cv::INTER_AREA : cv::INTER_LINEAR);
    // Sigmas of 0.3 or less leave the image unblurred, so about a quarter of the copies stay
    // sharp.
    if (const double sigma = rng.uniform(0.0, 1.3); sigma > 0.3)
        cv::GaussianBlur(scanned, scanned, cv::Size(), sigma);
    // The noise is added in float so negative values can darken pixels; converting back to 8 bits
    // saturates the sum to 0..255. Its standard deviation is drawn per copy, from none to 18 grey
    // levels.
    cv::Mat noise(scanned.size(), CV_32F);
    rng.fill(noise, cv::RNG::NORMAL, 0, rng.uniform(0.0, 18.0));
    cv::Mat noisy;
    scanned.convertTo(noisy, CV_32F);
    noisy += noise;
    noisy.convertTo(scanned, CV_8U);
    // The reader keeps only what stands clearly above the paper.
    cv::threshold(scanned, scanned, 50, 0, cv::THRESH_TOZERO);
    return scanned;
}

// Row i of features belongs to row i of labels; add keeps the two in step.
struct Set {
    cv::Mat features;
    cv::Mat labels;
};

void add(Set& set, const cv::Mat& ink, int label)
{
    set.features.push_back(digitFeatures(normalizeDigit(ink)));
    set.labels.push_back(label);
}

// Draws from rng in sample order, so the sets must be built in a fixed order for the result to
// repeat. With copies 0 nothing is drawn; with keepOriginal false only distorted copies enter the
// set.
Set build(const std::vector<DigitSample>& samples, cv::RNG& rng, int copies, bool keepOriginal)
{
    Set set;
    for (const auto& sample : samples) {
        if (keepOriginal)
            add(set, sample.cell, sample.label);
        for (int copy = 0; copy < copies; ++copy)
            add(set, distort(sample.cell, rng), sample.label);
    }
    return set;
}

cv::Mat oneHot(const cv::Mat& labels)
{
    // Targets of -1 and +1 match the output range of the symmetric sigmoid that trainNetwork uses;
    // label 3 gives a row of -1s with +1 in column 3. Labels must lie in 0..9.
    cv::Mat targets(labels.rows, 10, CV_32F, cv::Scalar(-1));
    for (int row = 0; row < labels.rows; ++row)
        targets.at<float>(row, labels.at<int>(row)) = 1;
    return targets;
}

double accuracy(const cv::Mat& predicted, const cv::Mat& labels)
{
    int right = 0;
    for (int row = 0; row < labels.rows; ++row)
        right += int(std::lround(predicted.at<float>(row))) == labels.at<int>(row);
    return 100.0 * right / labels.rows;
}

cv::Mat argmaxRows(const cv::Mat& scores)
{
    cv::Mat best(scores.rows, 1, CV_32F);
    for (int row = 0; row < scores.rows; ++row) {
        cv::Point at;
        // The column of the row's maximum is the predicted digit for ten-column scores.
        cv::minMaxLoc(scores.row(row), nullptr, nullptr, nullptr, &at);
        best.at<float>(row) = float(at.x);
    }
    return best;
}

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

cv::Ptr<cv::ml::ANN_MLP> trainNetwork(const Set& train, int hidden)
{
    auto network = cv::ml::ANN_MLP::create();
    network->setLayerSizes(std::vector<int>{train.features.cols, hidden, 10});
    network->setActivationFunction(cv::ml::ANN_MLP::SIGMOID_SYM, 1, 1);
    network->setTrainMethod(cv::ml::ANN_MLP::RPROP);
    network->setTermCriteria(cv::TermCriteria(cv::TermCriteria::MAX_ITER | cv::TermCriteria::EPS, 400, 1e-5));
    network->train(cv::ml::TrainData::create(train.features, cv::ml::ROW_SAMPLE, oneHot(train.labels)));
    return network;
}

cv::Ptr<cv::ml::SVM> trainMachine(const Set& train, double c, double gamma)
{
    auto machine = cv::ml::SVM::create();
    machine->setType(cv::ml::SVM::C_SVC);
    machine->setKernel(cv::ml::SVM::RBF);
    machine->setC(c);
    machine->setGamma(gamma);
    machine->setTermCriteria(
        cv::TermCriteria(cv::TermCriteria::MAX_ITER | cv::TermCriteria::EPS, 100000, 1e-3));
    machine->train(train.features, cv::ml::ROW_SAMPLE, train.labels);
    return machine;
}

cv::Mat predict(const cv::ml::StatModel& model, const cv::Mat& features)
{
    cv::Mat result;
    model.predict(features, result);
    return result;
}

double logLoss(const cv::Mat& probabilities, const cv::Mat& labels)
{
    double loss = 0;
    for (int row = 0; row < labels.rows; ++row)
        loss -= std::log(std::max(1e-12, probabilities.at<double>(row, labels.at<int>(row))));
    return loss / labels.rows;
}

// The logistic curve for the pair decisions that makes the coupled probabilities honest on digits
// the machine never saw: a small search over its slope and offset by the log loss.
DigitModel::PairCurve fitCurve(const cv::Mat& decisions, const cv::Mat& labels)
{
    DigitModel::PairCurve best;
    double bestLoss = 1e300;
    // The slope shrinks geometrically from -0.5 toward -20 (48 values, the last near -18.6), each
    // tried with nine offsets from -1 to 1. That scores 432 couplings; the lowest loss wins, and
    // ties keep the earlier pair.
    for (double slope = -0.5; slope >= -20; slope *= 1.08)
        for (double offset = -1.0; offset <= 1.0; offset += 0.25) {
            const double loss = logLoss(DigitModel::couple(decisions, {slope, offset}), labels);
            if (loss < bestLoss) {
                bestLoss = loss;
                best = {slope, offset};
            }
        }
    return best;
}

void report(const char* name, const cv::Mat& clean, const cv::Mat& distorted, const Set& heldClean,
            const Set& heldDistorted, double trainSeconds)
{
    std::printf("%-28s held-back clean %6.2f %%   distorted %6.2f %%   trained in %.0f s\n", name,
                accuracy(clean, heldClean.labels), accuracy(distorted, heldDistorted.labels), trainSeconds);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    bool candidates = false;
    // --candidates is recognised only as the first argument; anywhere else it would be taken as a
    // path.
    if (!args.empty() && args.front() == "--candidates") {
        candidates = true;
        args.erase(args.begin());
    }
    if (args.empty()) {
        std::fprintf(stderr, "usage: train_digits [--candidates] OUTPUT.yml.gz [SHEET.png]\n");
        return 2;
    }
    const std::filesystem::path output = args[0];
    const std::filesystem::path sheetPath =
        args.size() > 1 ? std::filesystem::path(args[1]) : defaultDigitSheetPath();
    const auto sheet = loadDigitSheet(sheetPath);
    if (!sheet) {
        std::fprintf(stderr, "cannot read the digit sheet %s\n", sheetPath.c_str());
        return 1;
    }
    // Line-buffered stdout shows each progress line as soon as it is printed, even when piped.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    cv::setNumThreads(1);
    cv::theRNG().state = kSeed;
    cv::RNG rng(kSeed);

    // These four builds fix how rng's draws are shared out, so their order matters; the clean
    // held-back set draws nothing. Calibration gets each original plus four copies, and the
    // distorted held-back set gets three copies and no original.
    const Set train = build(sheet->training, rng, kCopiesPerDigit, true);
    const Set calibration = build(sheet->calibration, rng, 4, true);
    const Set heldClean = build(sheet->heldBack, rng, 0, true);
    const Set heldDistorted = build(sheet->heldBack, rng, 3, false);
    std::printf("training on %d digits (%zu drawn, %d distorted copies each), %d features\n",
                train.features.rows, sheet->training.size(), kCopiesPerDigit, train.features.cols);

    if (candidates) {
        auto start = std::chrono::steady_clock::now();
        // kNN and the network are trained and scored only for comparison; neither is saved.
        auto knn = cv::ml::KNearest::create();
        knn->setDefaultK(5);
        knn->train(train.features, cv::ml::ROW_SAMPLE, train.labels);
        cv::Mat clean, distorted;
        knn->findNearest(heldClean.features, 5, clean);
        knn->findNearest(heldDistorted.features, 5, distorted);
        report("HOG + kNN (k = 5)", clean, distorted, heldClean, heldDistorted, seconds(start));

        start = std::chrono::steady_clock::now();
        const auto network = trainNetwork(train, 64);
        const double networkTime = seconds(start);
        // The network gives ten scores per row, which argmaxRows turns into digits before scoring.
        report("HOG + ANN_MLP (64 hidden)", argmaxRows(predict(*network, heldClean.features)),
               argmaxRows(predict(*network, heldDistorted.features)), heldClean, heldDistorted, networkTime);
    }

    // The machine's width and softness chosen on the calibration hands, never on the held-back ones.
    double bestC = 0, bestGamma = 0, bestScore = -1, trainTime = 0;
    cv::Ptr<cv::ml::SVM> machine;
    // Four fits, gamma 1.5 and 3.0 against C 4 and 16; the strict comparison keeps the first of
    // equally scoring fits.
    for (const double gamma : {1.5, 3.0})
        for (const double c : {4.0, 16.0}) {
            const auto start = std::chrono::steady_clock::now();
            const auto candidate = trainMachine(train, c, gamma);
            const double score = accuracy(predict(*candidate, calibration.features), calibration.labels);
            std::printf("C %5.1f gamma %4.1f: calibration %6.2f %%, %d support vectors, %.0f s\n", c, gamma,
                        score, candidate->getSupportVectors().rows, seconds(start));
            if (score > bestScore) {
                bestScore = score;
                bestC = c;
                bestGamma = gamma;
                machine = candidate;
                // This time runs from the start of the candidate's training, so it includes its
                // calibration scoring and printout.
                trainTime = seconds(start);
            }
        }

    // The pair decisions computed here must choose as the machine itself does.
    const cv::Mat own =
        argmaxRows(DigitModel::couple(DigitModel::pairDecisions(*machine, heldClean.features), {}));
    const cv::Mat its = predict(*machine, heldClean.features);
    if (cv::countNonZero(own != its) > 0)
        std::printf("warning: %d of %d pair-decision readings differ from the machine's own\n",
                    cv::countNonZero(own != its), own.rows);
    const DigitModel::PairCurve curve =
        fitCurve(DigitModel::pairDecisions(*machine, calibration.features), calibration.labels);
    const DigitModel model(machine, curve);
    if (!model.save(output)) {
        std::fprintf(stderr, "cannot write %s\n", output.c_str());
        return 1;
    }
    report("HOG + SVM (RBF)", argmaxRows(model.likelihoodsOfFeatures(heldClean.features)),
           argmaxRows(model.likelihoodsOfFeatures(heldDistorted.features)), heldClean, heldDistorted,
           trainTime);
    const auto loadStart = std::chrono::steady_clock::now();
    // Reloading the written file times the load and decides the exit status; the printed log loss
    // is for the distorted held-back set.
    const auto loaded = DigitModel::load(output);
    std::printf("C %.1f gamma %.1f, %d support vectors; pair curve slope %.3f offset %.2f; held-back log "
                "loss %.4f; model written to %s (%ju bytes, loads in %.2f s)\n",
                bestC, bestGamma, machine->getSupportVectors().rows, curve.slope, curve.offset,
                logLoss(model.likelihoodsOfFeatures(heldDistorted.features), heldDistorted.labels),
                output.c_str(), std::uintmax_t(std::filesystem::file_size(output)), seconds(loadStart));
    return loaded ? 0 : 1;
}
