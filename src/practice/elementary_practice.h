#pragma once

#include "practice/verdict.h"
#include "records/practice_record.h"

#include "core/random.h"
#include "core/texts.h"

#include <array>
#include <optional>
#include <string>

namespace kalvora::practice {

// The four operations of the elementary practice, numbered as the window numbers them.
enum class ElementaryOperation { Add = 1, Subtract = 2, Multiply = 3, Divide = 4 };

// A two-digit problem in which no column carries or borrows. Every place holds one digit 1-9,
// or nothing (the tens of a one-digit number).
struct DigitProblem {
    ElementaryOperation operation = ElementaryOperation::Add;
    std::array<std::optional<int>, 2> first;  // tens, units
    std::array<std::optional<int>, 2> second; // tens, units
    std::array<std::optional<int>, 2> answer; // tens, units

    int firstValue() const { return value(first); }
    int secondValue() const { return value(second); }
    int answerValue() const { return value(answer); }
    static int value(const std::array<std::optional<int>, 2>& places)
    {
        return places[0].value_or(0) * 10 + places[1].value_or(0);
    }
};

// Draws a problem of the operation: all digits again until no column carries or borrows.
DigitProblem drawDigitProblem(Random& random, ElementaryOperation operation);

// The operator sign and the title of each operation ("+", "加法练习" ...).
std::string operatorSign(ElementaryOperation operation);
// The problem up to its equals sign, "43+26=".
std::string problemText(const DigitProblem& problem);
// The problem as one line, "43+26=69" with its answer or "43+26=（　）" while it is asked.
std::string problemLine(const DigitProblem& problem, bool withAnswer);
std::string operationTitle(ElementaryOperation operation);

// The elementary practice: a new problem every second in demonstration mode; in practice mode
// the child types the answer digit by digit and every right answer counts one.
class ElementaryDrill {
  public:
    enum class Mode { Demonstration, Practice };
    enum class Pointer { Tens, Units };
    static constexpr int kCounterLimit = 999; // the counter's three digit pictures stop here
    // The window's name, in its title and in the practice record.
    static constexpr std::string_view kTitle = "低年级儿童专用练习器";

    // A run of the practice record is the time in practice mode with one operation and one count.
    explicit ElementaryDrill(Random& random, const Clock& clock = SystemClock::instance());

    void chooseOperation(ElementaryOperation operation);
    void choosePractice();
    void chooseDemonstration();
    void start();
    void stop();
    void demoTick(); // the one-second demonstration timer
    // A digit typed while a wrong answer is shown first moves on, so no key is lost.
    void typeDigit(int digit);
    // Marks the typed answer (practice mode only). A right answer moves on to a new problem at once;
    // a wrong one stays on screen with its right answer until moveOn() (the child's next key or
    // click). True when the answer was right.
    bool confirm();
    // Ends the showing of a wrong answer: a new problem with empty places.
    void moveOn();
    // The window goes: a practice run under way is recorded as left.
    void leave();

    ElementaryOperation operation() const { return operation_; }
    Mode mode() const { return mode_; }
    bool demoRunning() const { return demoRunning_; }
    const DigitProblem& problem() const { return problem_; }
    Pointer pointer() const { return pointer_; }
    // The typed digits as shown: nothing until a digit has been typed into the place.
    const std::array<std::optional<int>, 2>& typed() const { return typed_; }
    // Division answers with one digit, so only the units place takes typing.
    bool oneDigitAnswer() const { return operation_ == ElementaryOperation::Divide; }
    // The mark of the last confirmed answer in practice mode; a wrong one is shown with the problem
    // it belongs to, which stays until moveOn().
    using Verdict = practice::Verdict;
    Verdict verdict() const { return verdict_; }
    bool showingMistake() const { return verdict_ == Verdict::Wrong; }
    int counter() const { return counter_; }
    std::array<int, 3> counterDigits() const { return {counter_ / 100, counter_ / 10 % 10, counter_ % 10}; }
    const records::RunRecorder& recorder() const { return recorder_; }

  private:
    void next();
    void clearTyped();

    Random& random_;
    records::RunRecorder recorder_;
    ElementaryOperation operation_ = ElementaryOperation::Add;
    Mode mode_ = Mode::Demonstration;
    bool demoRunning_ = true;
    DigitProblem problem_;
    Pointer pointer_ = Pointer::Tens;
    std::array<std::optional<int>, 2> typed_;
    int counter_ = 0;
    Verdict verdict_ = Verdict::None;
};

} // namespace kalvora::practice
