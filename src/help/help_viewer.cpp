#include "help_viewer.h"

namespace kalvora::help {

namespace {

// Shown instead of a value when a result is too large for the calculator to hold.
constexpr std::string_view kTooLarge = "数太大了，算不出来";

} // namespace

HelpViewer::HelpViewer(const Clock& clock)
    : evaluator_(clock), title_(kTitle), helpText_(topicText(Topic::Introduction))
{
}

void HelpViewer::showTopic(Topic topic)
{
    title_ = std::string(kTitle) + "---" + std::string(topicName(topic));
    helpText_ = topicText(topic);
}

void HelpViewer::pressKey(char key)
{
    constexpr std::string_view keys = "0123456789+-*/()";
    if (keys.find(key) == std::string_view::npos)
        return;
    display_ += key;
    expression_ += key;
}

void HelpViewer::clear()
{
    display_.clear();
    expression_.clear();
}

void HelpViewer::evaluate()
{
    evaluator_.ErrorStr.clear();
    std::string copy = expression_;
    result_ = evaluator_.GetExp(copy);
    if (evaluator_.overflowed() && result_.empty())
        result_ = kTooLarge;
}

} // namespace kalvora::help
