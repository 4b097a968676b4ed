#pragma once

#include "expression.h"
#include "help_topics.h"

#include <string>

namespace kalvora::help {

// What the help viewer shows: the title, the help text of the chosen topic, and the small
// calculator (the typed expression, its display and the last result).
class HelpViewer {
  public:
    static constexpr std::string_view kTitle = "Kalvora使用帮助";

    explicit HelpViewer(const Clock& clock = SystemClock::instance());

    // Shows a topic's text and names it in the title.
    void showTopic(Topic topic);

    // Calculator keys: '0'-'9', '+', '-', '*', '/', '(', ')'; anything else is ignored.
    void pressKey(char key);
    // Empties the expression and its display; the last result stays.
    void clear();
    // Evaluates a copy of the expression; syntax errors are not reported, the value built is shown.
    void evaluate();

    const std::string& title() const { return title_; }
    const std::string& helpText() const { return helpText_; }
    const std::string& display() const { return display_; }
    const std::string& expression() const { return expression_; }
    const std::string& result() const { return result_; }

  private:
    CompStr evaluator_;
    std::string title_;
    std::string helpText_;
    std::string display_;
    std::string expression_;
    std::string result_;
};

} // namespace kalvora::help
