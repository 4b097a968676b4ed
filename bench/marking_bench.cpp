// The answer reader on a few thousand composed, scanned answers: the share of answers marked wrong
// without a flag (a right one taken as 错, a wrong one as 对, a written one as 空 or the reverse), the
// share flagged for the teacher, and the time per answer.
// Usage: marking_bench [COUNT] [calibration|heldback]
// On the calibration hands it also tries a grid of verdict thresholds on the same readings and
// prints the ones that keep the silently wrong share lowest with the fewest flags.
#include "marking/answer_boxes.h"
#include "marking/answer_reader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace kalvora::marking;

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 3000;
    const bool calibration = argc > 2 && std::string(argv[2]) == "calibration";
    const auto sheet = loadDigitSheet(defaultDigitSheetPath());
    const auto model = DigitModel::load(DigitModel::defaultPath());
    if (!sheet || !model) {
        std::fprintf(stderr, "needs the digit sheet %s and the model %s\n", defaultDigitSheetPath().c_str(),
                     DigitModel::defaultPath().c_str());
        return 1;
    }
    const auto& hands = calibration ? sheet->calibration : sheet->heldBack;
    const AnswerReader reader(*model);
    cv::RNG rng(2024);
    struct Marked {
        std::string written, right;
        AnswerReading reading;
        Verdict truth;
    };
    std::vector<Marked> marked;
    double seconds = 0;
    for (int i = 0; i < count; ++i) {
        const std::string right = kalvora::test::rightAnswer(rng);
        const int kind = rng.uniform(0, 10); // 7 in 10 right, 2 wrong, 1 left empty
        const std::string written = kind < 7   ? right
                                    : kind < 9 ? kalvora::test::wrongAnswer(right, rng)
                                               : std::string();
        const cv::Mat box =
            kalvora::test::composeAnswerBox(written, hands, kalvora::test::randomScanStyle(rng), rng);
        const auto start = std::chrono::steady_clock::now();
        const AnswerReading reading = reader.read(box, right);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const Verdict truth = written.empty()    ? Verdict::Empty
                              : written == right ? Verdict::Right
                                                 : Verdict::Wrong;
        marked.push_back({written, right, reading, truth});
    }

    // The verdict under other thresholds: an empty or unweighable box keeps the reader's own.
    const auto verdictUnder = [](const Marked& m, const VerdictThresholds* thresholds) {
        if (!thresholds || m.reading.verdict == Verdict::Empty || m.reading.evidence.best == 0)
            return m.reading.verdict;
        return decide(m.reading.evidence, *thresholds);
    };
    struct Figures {
        int silentlyWrong = 0, flagged = 0, rightAsRight = 0, rights = 0;
    };
    const auto figures = [&](const VerdictThresholds* thresholds, bool print) {
        Figures f;
        for (const auto& m : marked) {
            const Verdict verdict = verdictUnder(m, thresholds);
            f.rights += m.truth == Verdict::Right;
            f.rightAsRight += m.truth == Verdict::Right && verdict == Verdict::Right;
            if (verdict == Verdict::Check)
                ++f.flagged;
            else if (verdict != m.truth) {
                ++f.silentlyWrong;
                if (print)
                    std::printf("silently wrong: wrote \"%s\", right \"%s\", read \"%s\" %s (%.4f)\n",
                                m.written.c_str(), m.right.c_str(), m.reading.text.c_str(),
                                std::string(verdictText(verdict)).c_str(), m.reading.confidence);
            }
        }
        return f;
    };

    const Figures f = figures(nullptr, true);
    std::printf(
        "%d answers from the %s hands: silently wrong %.2f %%, flagged %.2f %%, right answers marked 对 "
        "%.2f %%, %.2f ms per answer\n",
        count, calibration ? "calibration" : "held-back", 100.0 * f.silentlyWrong / count,
        100.0 * f.flagged / count, 100.0 * f.rightAsRight / std::max(1, f.rights), 1000 * seconds / count);

    if (calibration) {
        std::vector<std::pair<VerdictThresholds, Figures>> tried;
        for (const double sureRight : {0.5, 0.6, 0.7, 0.8, 0.9, 0.95, 0.98})
            for (const double margin : {2.0, 3.0, 5.0, 10.0, 20.0})
                for (const double unsureWrong : {0.001, 0.01, 0.02, 0.05, 0.1, 0.2})
                    for (const double sureShape : {0.8, 0.9, 0.98}) {
                        const VerdictThresholds t{sureRight, margin, unsureWrong, sureShape};
                        tried.emplace_back(t, figures(&t, false));
                    }
        std::sort(tried.begin(), tried.end(), [](const auto& a, const auto& b) {
            return std::pair(a.second.silentlyWrong, a.second.flagged) <
                   std::pair(b.second.silentlyWrong, b.second.flagged);
        });
        for (std::size_t i = 0; i < std::min<std::size_t>(12, tried.size()); ++i) {
            const auto& [t, g] = tried[i];
            std::printf(
                "sure right %.2f margin %5.1f unsure wrong %.3f sure shape %.2f: silently wrong %.2f %%, "
                "flagged %.2f %%\n",
                t.sureRight, t.margin, t.unsureWrong, t.sureShape, 100.0 * g.silentlyWrong / count,
                100.0 * g.flagged / count);
        }
    }
    return 0;
}
