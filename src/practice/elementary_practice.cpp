/*
 * Draws the elementary two-digit problems, names their operations, and runs the drill that shows
 * them in demonstration mode or marks typed answers in practice mode. drawDigitProblem redraws
 * digits until no column carries or borrows and fills the places of a DigitProblem. The text
 * helpers turn a problem into lines for the record and for reading aloud. ElementaryDrill keeps
 * one current problem, the typed digits, a pointer to the place for the next digit, a verdict and
 * a counter. It opens and stops practice-record runs as the mode, the operation or a start
 * changes.
 */
#include "elementary_practice.h"
#include "fact_feed.h"

namespace kalvora::practice {

DigitProblem drawDigitProblem(Random& random, ElementaryOperation operation)
{
    DigitProblem p;
    p.operation = operation;
    switch (operation) {
    case ElementaryOperation::Add:
    case ElementaryOperation::Subtract:
        for (;;) {
            const int a = random.U(10), b = random.U(10), c = random.U(10), d = random.U(10);
            // Both column sums must stay single digits, which keeps addition free of carries and,
            // below, subtraction free of borrows.
            if (a + c > 9 || b + d > 9)
                continue;
            if (operation == ElementaryOperation::Add) {
                p.first = {a, b};
                p.second = {c, d};
                p.answer = {a + c, b + d};
            } else {
                // Subtraction reuses the same draw, with the sum as the first number, so taking cd
                // away gives ab back. With a=4, b=3, c=2, d=6 this gives 43+26=69 for addition and
                // 69-26=43 for subtraction.
                p.first = {a + c, b + d};
                p.second = {c, d};
                p.answer = {a, b};
            }
            return p;
        }
    case ElementaryOperation::Multiply:
    case ElementaryOperation::Divide:
        break;
    }
    for (;;) {
        const int a = random.U(10), b = random.U(10), m = random.U(10);
        // Each digit times m must stay a single digit, and m is never 1.
        if (a * m > 9 || b * m > 9 || m == 1)
            continue;
        if (operation == ElementaryOperation::Multiply) {
            p.first = {a, b};
            // The multiplier has no tens, so it is a one-digit number: a=2, b=1, m=3 gives
            // 21×3=63.
            p.second = {std::nullopt, m};
            p.answer = {a * m, b * m};
        } else {
            // Division turns that round to 63÷21=3, with the answer's tens empty, which is why
            // oneDigitAnswer() holds for division.
            p.first = {a * m, b * m};
            p.second = {a, b};
            p.answer = {std::nullopt, m};
        }
        return p;
    }
}

namespace {

struct OperationNames {
    const char* sign;
    const char* title;
};

// Indexed by the operation's number less one.
constexpr std::array<OperationNames, 4> kOperationNames = {
    {{"+", "加法练习"}, {"-", "减法练习"}, {"×", "乘法练习"}, {"÷", "除法练习"}}};

const OperationNames& names(ElementaryOperation operation)
{
    // Add is 1 and so maps to index 0, which depends on the enum's values being 1 to 4.
    return kOperationNames[static_cast<std::size_t>(static_cast<int>(operation) - 1)];
}

} // namespace

std::string operatorSign(ElementaryOperation operation)
{
    return names(operation).sign;
}

std::string problemText(const DigitProblem& problem)
{
    return std::to_string(problem.firstValue()) + operatorSign(problem.operation) +
           std::to_string(problem.secondValue()) + "=";
}

std::string problemLine(const DigitProblem& problem, bool withAnswer)
{
    return problemText(problem) +
           (withAnswer ? std::to_string(problem.answerValue()) : std::string("（　）"));
}

std::string operationTitle(ElementaryOperation operation)
{
    return names(operation).title;
}

ElementaryDrill::ElementaryDrill(Random& random, const Clock& clock)
    : random_(random), recorder_(std::string(kTitle), clock)
{
    next();
}

void ElementaryDrill::next()
{
    problem_ = drawDigitProblem(random_, operation_);
}

void ElementaryDrill::clearTyped()
{
    typed_ = {};
    verdict_ = Verdict::None;
    // A fresh answer always begins at the tens, so a half-typed answer cannot shift the next one.
    pointer_ = Pointer::Tens;
}

void ElementaryDrill::chooseOperation(ElementaryOperation operation)
{
    recorder_.stop(counter_); // the count starts again, so does the run
    operation_ = operation;
    next();
    if (mode_ == Mode::Practice)
        choosePractice();
    else
        chooseDemonstration();
    // The counter is cleared only after stop() above has recorded the old count.
    counter_ = 0;
}

void ElementaryDrill::choosePractice()
{
    // A run begins only when none is open, so choosing practice again keeps the run and its count
    // going.
    if (!recorder_.open())
        recorder_.begin(operationTitle(operation_));
    mode_ = Mode::Practice;
    demoRunning_ = false;
    clearTyped();
}

void ElementaryDrill::chooseDemonstration()
{
    recorder_.stop(counter_);
    mode_ = Mode::Demonstration;
    demoRunning_ = true;
    clearTyped();
}

void ElementaryDrill::start()
{
    recorder_.stop(counter_);
    next();
    if (mode_ == Mode::Practice) {
        recorder_.begin(operationTitle(operation_));
        demoRunning_ = false;
        next();
    } else {
        demoRunning_ = true;
    }
    clearTyped();
    counter_ = 0;
}

void ElementaryDrill::stop()
{
    if (mode_ == Mode::Demonstration)
        demoRunning_ = false;
}

void ElementaryDrill::demoTick()
{
    if (demoRunning_)
        next();
}

void ElementaryDrill::typeDigit(int digit)
{
    // Digits are taken only in practice mode and only from 0 to 9, and anything else leaves the
    // typed places as they are.
    if (mode_ != Mode::Practice || digit < 0 || digit > 9)
        return;
    if (showingMistake())
        moveOn();
    verdict_ = Verdict::None;
    if (oneDigitAnswer()) {
        typed_[1] = digit;
        return;
    }
    // Two-digit answers alternate places. Typing 6 then 9 gives tens 6 and units 9 and puts the
    // pointer back on the tens, so a third digit overwrites the tens.
    if (pointer_ == Pointer::Tens) {
        typed_[0] = digit;
        pointer_ = Pointer::Units;
    } else {
        typed_[1] = digit;
        pointer_ = Pointer::Tens;
    }
}

bool ElementaryDrill::confirm()
{
    // Confirming while a mistake is shown only dismisses it, and nothing is marked.
    if (showingMistake()) {
        moveOn();
        return false;
    }
    if (mode_ != Mode::Practice) {
        clearTyped();
        next();
        return false;
    }
    // An empty place counts as 0, so for the answer 69, typing only 6 gives 60 and is wrong.
    // Division compares the units alone.
    const int tens = typed_[0].value_or(0), units = typed_[1].value_or(0);
    const bool right = oneDigitAnswer()
                           ? units == problem_.answer[1]
                           : tens == problem_.answer[0].value_or(0) && units == problem_.answer[1];
    feedColumns(problem_, typed_);
    const bool anyTyped = typed_[0] || typed_[1];
    // The record gets an empty typed answer, not "0", when no digit was typed.
    recorder_.mark(right, problemText(problem_), anyTyped ? std::to_string(DigitProblem::value(typed_)) : "",
                   std::to_string(problem_.answerValue()));
    if (!right) {
        verdict_ = Verdict::Wrong; // the problem, the typed digits and the right answer stay until moveOn()
        return false;
    }
    // The counter stops at kCounterLimit, the highest count the three counter digits can show.
    if (counter_ < kCounterLimit)
        ++counter_;
    clearTyped();
    next();
    // The verdict is set after clearTyped(), which resets it to None.
    verdict_ = Verdict::Right;
    return true;
}

void ElementaryDrill::leave()
{
    recorder_.leave(counter_);
}

void ElementaryDrill::moveOn()
{
    if (!showingMistake())
        return;
    clearTyped();
    next();
}

} // namespace kalvora::practice
