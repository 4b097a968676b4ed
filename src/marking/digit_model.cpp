#include "marking/digit_model.h"

#include "marking/digit_features.h"

#include <cmath>
#include <system_error>

namespace kalvora::marking {

DigitModel::DigitModel(cv::Ptr<cv::ml::ANN_MLP> network, double temperature)
    : network_(std::move(network)), temperature_(temperature)
{
}

std::optional<DigitModel> DigitModel::load(const std::filesystem::path& path)
{
    try {
        cv::FileStorage file(path.string(), cv::FileStorage::READ);
        if (!file.isOpened())
            return std::nullopt;
        auto network = cv::ml::ANN_MLP::create();
        network->read(file["digit_network"]);
        double temperature = 0;
        file["temperature"] >> temperature;
        if (!network->isTrained() || !(temperature > 0))
            return std::nullopt;
        return DigitModel(network, temperature);
    } catch (const cv::Exception&) {
        return std::nullopt;
    }
}

std::filesystem::path DigitModel::defaultPath()
{
    const std::filesystem::path name = std::filesystem::path("marking") / "digit_model.yml.gz";
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto installed = self.parent_path().parent_path() / "share" / "kalvora" / name;
        if (std::filesystem::is_regular_file(installed, error))
            return installed;
    }
    return std::filesystem::path(KALVORA_SOURCE_SHARE) / name;
}

bool DigitModel::save(const std::filesystem::path& path) const
{
    cv::FileStorage file(path.string(), cv::FileStorage::WRITE);
    if (!file.isOpened())
        return false;
    file << "digit_network"
         << "{";
    network_->write(file);
    file << "}";
    file << "temperature" << temperature_;
    return true;
}

cv::Mat DigitModel::outputs(const cv::Mat& features) const
{
    cv::Mat result;
    network_->predict(features, result);
    return result;
}

cv::Mat DigitModel::softmax(const cv::Mat& outputs, double temperature)
{
    cv::Mat probabilities(outputs.rows, outputs.cols, CV_64F);
    for (int row = 0; row < outputs.rows; ++row) {
        double peak = -1e300;
        for (int k = 0; k < outputs.cols; ++k)
            peak = std::max(peak, double(outputs.at<float>(row, k)));
        double sum = 0;
        for (int k = 0; k < outputs.cols; ++k)
            sum += probabilities.at<double>(row, k) =
                std::exp(temperature * (outputs.at<float>(row, k) - peak));
        probabilities.row(row) /= sum;
    }
    return probabilities;
}

cv::Mat DigitModel::likelihoodsOfFeatures(const cv::Mat& features) const
{
    return softmax(outputs(features), temperature_);
}

DigitLikelihoods DigitModel::likelihoods(const cv::Mat& ink) const
{
    const cv::Mat row = likelihoodsOfFeatures(digitFeatures(normalizeDigit(ink)));
    DigitLikelihoods result{};
    for (int k = 0; k < 10; ++k)
        result[k] = row.at<double>(0, k);
    return result;
}

} // namespace kalvora::marking
