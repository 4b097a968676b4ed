#pragma once

#include "practice/marked_sheet.h"

#include "core/random.h"
#include "core/texts.h"

#include <array>
#include <string>

namespace kalvora::practice {

// The drill's name: its window's title and its runs in the practice record.
inline constexpr std::string_view kTimeConversionTitle = "时间转换";

// Ten rows turn hours and minutes into minutes (one box each), ten turn minutes into hours and
// minutes (an hours box and a minutes box each).
inline constexpr int kTimeRowsPerPanel = 10;
inline constexpr int kTimeRows = 2 * kTimeRowsPerPanel;
// The boxes in Enter order: the ten minutes boxes of the first panel, then hours and minutes of
// every row of the second panel.
inline constexpr int kTimeBoxes = kTimeRowsPerPanel + 2 * kTimeRowsPerPanel;

// A time as hours and minutes.
struct HoursMinutes {
    long long hours = 0;
    long long minutes = 0;
    long long inMinutes() const { return hours * 60 + minutes; }
};

// The boxes of a row: row 0..9 has box row; row 10..19 has its hours box and, one after, its
// minutes box.
int firstBoxOf(int row);
int rowOfBox(int box);

// True when the typed hours and minutes make exactly the given number of minutes (empty boxes
// count as 0; any split is right, 0 小时 205 分 as well as 3 小时 25 分).
bool splitIsRight(std::string_view hours, std::string_view minutes, long long totalMinutes);

// The time-conversion drill: twenty conversions between hours-and-minutes and minutes, five
// points each, a running total, elapsed seconds and a report that can be saved once per hand in.
class TimeConversionDrill final : public TimedSheet {
  public:
    TimeConversionDrill(Random& random, const Clock& clock);

    void start();
    void setAnswer(int box, std::string text);
    void handIn();
    void openReport() { reportShown_ = true; }

    static int nextBox(int box) { return (box + 1) % kTimeBoxes; }

    // Row 0..9: the shown hours and minutes. Row 10..19: the shown minutes as a split time.
    const HoursMinutes& time(int row) const { return times_[static_cast<std::size_t>(row)]; }
    const std::string& answer(int box) const { return answers_[static_cast<std::size_t>(box)]; }
    bool rowIsRight(int row) const;
    // The right answer of a row as its boxes would hold it: "205分", or "3小时25分".
    std::string rightAnswer(int row) const;
    Mark mark(int row) const { return marks_[static_cast<std::size_t>(row)]; }
    const std::string& tooltip(int row) const { return tooltips_[static_cast<std::size_t>(row)]; }
    bool canStart() const { return canStart_; }
    bool canHandIn() const override { return canHandIn_; }
    bool canOpenReport() const { return canOpenReport_; }
    const std::string& status() const { return status_; }
    // The report as the panel shows it: each wrong row also says its right answer
    // ("回答错误，正确答案：205分"); the saved report keeps the plain "回答错误".
    const std::string& shownReport() const override { return shownReport_; }

  private:
    std::vector<SheetAnswer> sheetAnswers() const override;
    void drawRows();
    void buildReport();
    void reportSaved() override;

    Random& random_;
    std::array<HoursMinutes, kTimeRows> times_{};
    std::array<std::string, kTimeBoxes> answers_{};
    std::array<Mark, kTimeRows> marks_{};
    std::array<std::string, kTimeRows> tooltips_{};
    bool canStart_ = true;
    bool canHandIn_ = true;
    bool canOpenReport_ = true;
    std::string status_;
    std::string shownReport_;
};

} // namespace kalvora::practice
