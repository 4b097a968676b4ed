#pragma once

// Everything the paper generator window does, without the window: its settings, the paper text,
// the answer text, the manual problem builder, saving and the display font size.

#include "core/random.h"
#include "core/school_term.h"
#include "core/texts.h"
#include "papers/paper.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kalvora::papers {

enum class ManualOperation { Plus, Minus, Times, Divide };

class PaperDesk {
  public:
    static constexpr int kDefaultFontSize = 9;
    static constexpr int kLargestFontSize = 90;
    static constexpr int kSmallestFontSize = 5;

    PaperDesk(Random& random, const Clock& clock);

    // ---- settings ----
    const PaperSettings& settings() const { return settings_; }
    void chooseRange(int range);
    // The range a school term starts with; false (nothing changed) when the start names a range
    // or kind the generator does not have.
    bool startFrom(const TermStart& start);
    void setWithAnswers(bool withAnswers);
    void setUnderline(bool underline);

    // ---- generating ----
    // Generates the paper of a list entry. Returns the message boxes to show, in order. A paper
    // that grows on the timer is only started here: the window then calls timerTick() every
    // 500 ms while timerRunning().
    std::vector<std::string> generate(PaperList list, int index);
    // The entry generated last (a class set repeats its kind), or nullptr before the first.
    const PaperEntry* lastEntry() const { return lastEntry_; }
    bool timerRunning() const { return timed_.has_value(); }
    void timerTick();

    // ---- the paper ----
    const std::string& paperText() const { return paperText_; } // CR LF line ends
    void setPaperText(std::string text);                        // the user's own edits
    void clear();
    void newLine();

    // ---- the manual problem builder ----
    void buildManual(ManualOperation operation);
    const std::string& manualText() const { return manualText_; }
    void setManualText(std::string text) { manualText_ = std::move(text); } // the user's own edits
    // Appends the manual problem to the paper; false (and a status) when there is none.
    bool addManual();

    // ---- saving into "jwxt" ----
    // Saves under the typed name (empty gives "试卷.txt") or, with nullopt, under the clock text.
    // Returns the message box to show, or nothing when the paper was saved.
    std::optional<std::string> save(const std::optional<std::string>& typedName);
    // The file a save under that name writes.
    static std::filesystem::path savePath(const std::string& name);
    // Why a typed file name is refused, or nothing when it is safe.
    static std::optional<std::string> fileNameProblem(const std::string& name);
    const std::string& clockText() const { return clockText_; }
    void clockTick(); // renews the clock text once a second

    // ---- answers ----
    const std::string& answerText() const { return answerText_; }
    bool answersButtonVisible() const { return answersButtonVisible_; }
    // Set by every answer reset; the window hides the answer window and clears the flag.
    bool takeAnswerWindowHide();

    // ---- display ----
    int fontSize() const { return fontSize_; }
    void growFont();
    void shrinkFont();
    void resetFont();

    const std::string& status() const { return status_; }
    const std::string& cellText() const { return cellText_; }

  private:
    const PaperEntry* lastEntry_ = nullptr;
    void answerReset();
    void showPaper(const Paper& paper);

    Random& random_;
    const Clock& clock_;
    PaperSettings settings_;
    std::string paperText_;
    std::string answerText_;
    std::string manualText_ = "点击上面四个不同按钮将会在这里面产生不同的试题";
    bool manualBuilt_ = false; // until a problem is built, the box holds only its hint
    std::string cellText_ = "这里面是试卷的显示过程，将一目了然。";
    std::string status_ = "目前还没有操作，状态：范围100以内，试卷内不显示答案";
    std::string clockText_;
    bool answersButtonVisible_ = false;
    bool hideAnswerWindow_ = false;
    int fontSize_ = kDefaultFontSize;
    std::optional<Paper> timed_;
    int tick_ = 0;
};

} // namespace kalvora::papers
