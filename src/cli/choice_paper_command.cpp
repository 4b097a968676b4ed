#include "choice_paper_command.h"

#include "core/whole_number.h"

#include "core/gbk.h"
#include "core/random.h"
#include "core/texts.h"
#include "games/choice_paper.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

namespace kalvora::cli {

namespace {

constexpr std::string_view kUsage =
    "usage: kalvora choice-paper CONTENT [--range R] [--seed N] [--gbk]   "
    "(CONTENT: 1 四则练习, 2 混合练习, 3 求未知数, 4 长方体表面积; R: 100, 1000 or 10000)";

struct Request {
    games::ChoiceContent content = games::ChoiceContent::FourOperations;
    int range = 100;
    std::optional<std::uint64_t> seed;
    bool gbk = false;
};

// Reads the words; on a bad one writes one line to err and returns nothing.
std::optional<Request> parse(const std::vector<std::string>& args, std::ostream& err)
{
    Request request;
    std::optional<std::string_view> content;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        if (word == "--gbk") {
            request.gbk = true;
            continue;
        }
        if (word == "--range" || word == "--seed") {
            if (i + 1 >= args.size()) {
                err << "kalvora choice-paper: " << word << " needs a value\n";
                return std::nullopt;
            }
            const std::string_view value = args[++i];
            if (word == "--seed") {
                request.seed = wholeNumber<std::uint64_t>(value);
                if (!request.seed) {
                    err << "kalvora choice-paper: bad value for --seed: " << quotedWord(value) << "\n";
                    return std::nullopt;
                }
                continue;
            }
            const auto range = wholeNumber<int>(value);
            const auto& ranges = games::ChoicePaperTool::kRanges;
            if (!range || std::find(std::begin(ranges), std::end(ranges), *range) == std::end(ranges)) {
                err << "kalvora choice-paper: unknown range " << quotedWord(value)
                    << " (100, 1000 or 10000)\n";
                return std::nullopt;
            }
            request.range = *range;
            continue;
        }
        if (word.starts_with("-")) {
            err << "kalvora choice-paper: unknown option " << quotedWord(word) << "\n";
            return std::nullopt;
        }
        if (content) {
            err << kUsage << "\n";
            return std::nullopt;
        }
        content = word;
    }
    if (!content) {
        err << kUsage << "\n";
        return std::nullopt;
    }
    const auto number = wholeNumber<int>(*content);
    if (!number || *number < 1 || *number > 4) {
        err << "kalvora choice-paper: unknown content " << quotedWord(*content) << " (1, 2, 3 or 4)\n";
        return std::nullopt;
    }
    request.content = static_cast<games::ChoiceContent>(*number);
    return request;
}

} // namespace

int choicePaperCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const auto request = parse(args, err);
    if (!request)
        return 2;
    Random random = request->seed ? Random(*request->seed) : Random();
    const std::string paper = games::writeChoicePaper(random, request->content, request->range);
    out << (request->gbk ? toGbk(paper) : paper);
    out.flush();
    return 0;
}

} // namespace kalvora::cli
