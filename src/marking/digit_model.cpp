/*
 * Loads, saves and runs the digit recogniser. load accepts a file only when it holds a trained
 * radial-kernel SVM whose support vectors are as wide as digitFeatures' output, along with a pair
 * curve with a negative slope. likelihoods normalises the ink and takes its features.
 * pairDecisions computes the 45 pair decisions from the machine's support vectors and
 * coefficients, and couple turns them into ten probabilities that sum to one.
 */
#include "marking/digit_model.h"

#include "marking/digit_features.h"

#include <cmath>
#include <system_error>

namespace kalvora::marking {

namespace {
constexpr int kClasses = 10;
constexpr int kPairs = kClasses * (kClasses - 1) / 2;
} // namespace

DigitModel::DigitModel(cv::Ptr<cv::ml::SVM> machine, PairCurve curve)
    : machine_(std::move(machine)), curve_(curve)
{
}

std::optional<DigitModel> DigitModel::load(const std::filesystem::path& path)
{
    try {
        cv::FileStorage file(path.string(), cv::FileStorage::READ);
        if (!file.isOpened() || file["digit_svm"].empty())
            return std::nullopt;
        auto machine = cv::ml::SVM::create();
        machine->read(file["digit_svm"]);
        PairCurve curve;
        file["pair_slope"] >> curve.slope;
        file["pair_offset"] >> curve.offset;
        // The form !(slope < 0) also refuses a NaN slope; with a negative slope a positive
        // decision raises the pair probability in couple.
        if (!machine->isTrained() || machine->getKernelType() != cv::ml::SVM::RBF || !(curve.slope < 0) ||
            machine->getSupportVectors().cols != digitFeatures(cv::Mat::zeros(20, 20, CV_8U)).cols)
            return std::nullopt;
        return DigitModel(machine, curve);
    } catch (const cv::Exception&) {
        return std::nullopt;
    }
}

std::filesystem::path DigitModel::defaultPath()
{
    const std::filesystem::path name = std::filesystem::path("marking") / "digit_model.yml.gz";
    std::error_code error;
    // On Linux, /proc/self/exe links to the running program; for /usr/bin/kalvora the installed
    // model would be /usr/share/kalvora/marking/digit_model.yml.gz.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto installed = self.parent_path().parent_path() / "share" / "kalvora" / name;
        if (std::filesystem::is_regular_file(installed, error))
            return installed;
    }
    // Otherwise the source tree's share folder is returned whether or not the file is there; load
    // then reports it missing.
    return std::filesystem::path(KALVORA_SOURCE_SHARE) / name;
}

bool DigitModel::save(const std::filesystem::path& path) const
{
    cv::FileStorage file(path.string(), cv::FileStorage::WRITE);
    if (!file.isOpened())
        return false;
    // The machine sits in a map named digit_svm, the node load reads it from.
    file << "digit_svm"
         << "{";
    machine_->write(file);
    file << "}";
    file << "pair_slope" << curve_.slope << "pair_offset" << curve_.offset;
    // The data is written out when file is released at the end of scope; true only says the file
    // could be opened.
    return true;
}

cv::Mat DigitModel::pairDecisions(const cv::ml::SVM& machine, const cv::Mat& features)
{
    // The radial kernel against every support vector at once: |x - s|² = |x|² + |s|² - 2 x·s.
    const cv::Mat vectors = machine.getSupportVectors();
    cv::Mat x;
    features.convertTo(x, CV_32F);
    cv::Mat cross;
    cv::gemm(x, vectors, -2.0, cv::noArray(), 0, cross, cv::GEMM_2_T);
    cv::Mat xx, ss;
    cv::reduce(x.mul(x), xx, 1, cv::REDUCE_SUM);
    cv::reduce(vectors.mul(vectors), ss, 1, cv::REDUCE_SUM);
    // Adding |x|² and |s|² to -2x·s completes the squared distance: x = (1,0), s = (0,1) gives 0 +
    // 1 + 1 = 2.
    for (int row = 0; row < cross.rows; ++row) {
        float* k = cross.ptr<float>(row);
        for (int s = 0; s < cross.cols; ++s)
            k[s] += xx.at<float>(row) + ss.at<float>(s);
    }
    cv::Mat kernel;
    cv::exp(cross * -machine.getGamma(), kernel);

    cv::Mat decisions(features.rows, kPairs, CV_64F);
    cv::Mat alpha, index;
    for (int pair = 0; pair < kPairs; ++pair) {
        // For each pair the machine gives coefficients alpha, the indices of the support vectors
        // they weigh, and rho; the decision is Σ alpha·kernel − rho.
        const double rho = machine.getDecisionFunction(pair, alpha, index);
        for (int row = 0; row < features.rows; ++row) {
            const float* k = kernel.ptr<float>(row);
            double sum = -rho;
            for (int i = 0; i < index.cols * index.rows; ++i)
                sum += alpha.at<double>(i) * k[index.at<int>(i)];
            decisions.at<double>(row, pair) = sum;
        }
    }
    return decisions;
}

cv::Mat DigitModel::couple(const cv::Mat& decisions, PairCurve curve)
{
    cv::Mat probabilities(decisions.rows, kClasses, CV_64F);
    for (int row = 0; row < decisions.rows; ++row) {
        // r[i][j]: the probability of i given that it is i or j.
        double r[kClasses][kClasses] = {};
        for (int i = 0, pair = 0; i < kClasses; ++i)
            for (int j = i + 1; j < kClasses; ++j, ++pair) {
                const double p =
                    1 / (1 + std::exp(curve.slope * decisions.at<double>(row, pair) + curve.offset));
                // Clamping keeps r away from 0 and 1, so 1/r below stays finite.
                r[i][j] = std::clamp(p, 1e-7, 1 - 1e-7);
                r[j][i] = 1 - r[i][j];
            }
        // Each digit's probability from how it fares against all others.
        double sum = 0;
        for (int i = 0; i < kClasses; ++i) {
            double against = 0;
            for (int j = 0; j < kClasses; ++j)
                if (j != i)
                    against += 1 / r[i][j];
            // With every r[i][j] = 0.5, for example, against = 9·2 = 18 and each digit gets 1/(18
            // − 8) = 0.1.
            sum += probabilities.at<double>(row, i) = 1 / (against - (kClasses - 2));
        }
        // In general the ten values do not sum to one, so the row is rescaled.
        probabilities.row(row) /= sum;
    }
    return probabilities;
}

cv::Mat DigitModel::likelihoodsOfFeatures(const cv::Mat& features) const
{
    return couple(pairDecisions(*machine_, features), curve_);
}

DigitLikelihoods DigitModel::likelihoods(const cv::Mat& ink) const
{
    const cv::Mat row = likelihoodsOfFeatures(digitFeatures(normalizeDigit(ink)));
    DigitLikelihoods result{};
    for (int k = 0; k < kClasses; ++k)
        result[k] = row.at<double>(0, k);
    return result;
}

} // namespace kalvora::marking
