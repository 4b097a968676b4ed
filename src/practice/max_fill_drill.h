#pragma once

#include "practice/marked_sheet.h"

#include "core/random.h"
#include "core/texts.h"

#include <array>
#include <optional>
#include <string>

namespace kalvora::practice {

// The drill's name: its window's title and its runs in the practice record.
inline constexpr std::string_view kMaxFillTitle = "最大填数";

inline constexpr int kMaxFillRows = 20;
inline constexpr int kMaxFillRowsPerType = 5;

// The four inequality types, five rows each in this order.
enum class InequalityType {
    TimesBelow,  // a × ( ) ＜ b: the largest whole number that fits
    DivideAbove, // c ÷ ( ) ＞ b: the largest whole number that fits
    TimesAbove,  // a × ( ) ＞ b: the smallest whole number that fits
    DivideBelow, // c ÷ ( ) ＜ b: the smallest whole number that fits
};

// One inequality with a box in place of the factor or divisor, and the number the box expects.
struct Inequality {
    long long first = 0;
    std::string_view sign;     // "×" or "÷"
    std::string_view relation; // "＜" or "＞" (full-width)
    long long bound = 0;
    long long expected = 0;
};

// The type of row 0..19.
InequalityType inequalityType(int row);
// The number the box of an inequality of the type expects: among the whole numbers from 1 up that
// make it true, the largest for "×( )＜" and "÷( )＞", the smallest for "×( )＞" and "÷( )＜".
// ÷ is the exact quotient, remainder and all: 56÷9 is more than 6, so 56÷( )＞6 expects 9.
// Nothing when no whole number fits or the numbers that fit have no end.
std::optional<long long> boxExtreme(InequalityType type, long long first, long long bound);
// The inequality that one round of draws makes, or nothing when the round is not accepted. For
// the multiplying types the draws are a, k and r; for the dividing types m, t and k.
std::optional<Inequality> inequalityFrom(InequalityType type, int range, long long first, long long second,
                                         long long third);
// Draws an inequality of the type within the range; all numbers are drawn again until it fits.
Inequality drawInequality(InequalityType type, int range, Random& random);
// The inequality with the expected number in the box, as a wrong answer's tooltip shows it: 12×7＜90.
std::string solvedText(const Inequality& inequality);
// The inequality with its box empty: 12×（　）＜90.
std::string askedText(const Inequality& inequality);

// The maximum-fill drill: twenty inequalities to complete, five points a right box, the elapsed
// seconds of the run and a report of the sheet that can be saved after hand in.
class MaxFillDrill final : public TimedSheet {
  public:
    MaxFillDrill(Random& random, const Clock& clock);

    void chooseRange(int choice); // index into kSheetRanges
    void start();
    void setAnswer(int row, std::string text);
    void handIn();
    void viewReport(); // builds the report from the sheet as it is now and shows it

    static int nextBox(int row) { return (row + 1) % kMaxFillRows; }

    int range() const { return kSheetRanges[static_cast<std::size_t>(rangeChoice_)].range; }
    int rangeChoice() const { return rangeChoice_; }
    const Inequality& row(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    const std::string& answer(int row) const { return answers_[static_cast<std::size_t>(row)]; }
    Mark mark(int row) const { return marks_[static_cast<std::size_t>(row)]; }
    const std::string& tooltip(int row) const { return tooltips_[static_cast<std::size_t>(row)]; }
    bool boxesEnabled() const { return boxesEnabled_; }
    bool canHandIn() const override { return canHandIn_; }
    // Save is offered when the report was opened after hand in and no new run has begun since.
    bool canSave() const override { return reportShown_ && saveOffered_ && saveable(); }
    std::string elapsedShown() const override { return elapsedText(); }
    std::string elapsedText() const; // at least four digits: "0042"

  private:
    std::vector<SheetAnswer> sheetAnswers() const override;
    std::string content() const override { return sheetRangeText(range()); }
    void generate();

    Random& random_;
    int rangeChoice_ = 0;
    std::array<Inequality, kMaxFillRows> rows_{};
    std::array<std::string, kMaxFillRows> answers_{};
    std::array<Mark, kMaxFillRows> marks_{};
    std::array<std::string, kMaxFillRows> tooltips_{};
    bool boxesEnabled_ = true;
    bool canHandIn_ = true;
    bool saveOffered_ = false;
};

} // namespace kalvora::practice
