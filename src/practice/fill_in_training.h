#pragma once

#include "practice/marked_sheet.h"
#include "practice/save_outcome.h"
#include "records/practice_record.h"

#include "core/random.h"
#include "core/school_term.h"
#include "core/texts.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace kalvora::practice {

// The problem families of the fill-in training, numbered as their buttons are.
enum class FillInFamily { AddSub = 1, MulDiv = 2, Mixed = 3, SimpleMulDiv = 4 };

std::string_view familyName(FillInFamily family);

// The six sentence kinds: "a number <verb> a gives b; the number is ___".
enum class SentenceKind {
    Subtraction,
    Addition,
    Division,
    Multiplication,
    SmallDivision,
    SmallMultiplication
};

// One sentence as shown: its kind, the two numbers and the number that answers it.
struct Sentence {
    SentenceKind kind = SentenceKind::Subtraction;
    long long a = 0;
    long long b = 0;
    long long answer = 0;
};

std::string_view verbText(SentenceKind kind);

// The sentence with its answer place empty, as it is read aloud:
// "一个数减去43后等于24，这个数是：（　）。"
std::string askedSentence(const Sentence& sentence);

// Draws one sentence of the kind with numbers up to the range.
Sentence drawSentence(Random& random, SentenceKind kind, int range);

// The number that answers a sentence, computed back from its shown numbers and verb.
long long answerFromShown(const Sentence& sentence);

inline constexpr int kSentences = 10;

// The thirteen range hot spots, in their two rows.
inline constexpr std::array<int, 13> kFillInRanges = {20,   50,   100,  200,  300,  400,  500,
                                                      1000, 2000, 3000, 4000, 5000, 10000};
inline constexpr int kFillInRangesFirstRow = 7;

// Where tick k (1-10) of a family's build puts its sentence (0-based) and what kind it is.
struct BuildStep {
    int sentence = 0;
    SentenceKind kind = SentenceKind::Subtraction;
};
BuildStep buildStep(FillInFamily family, int tick);

// What the state picture shows.
enum class FillInMood { Ready, Building, Perfect, Marked, Demonstrated };

// The fill-in training: papers of ten find-the-number sentences, built one per timer tick, marked
// at hand-in (10 points a sentence) and added to a running total; a demonstration and a paper file.
class FillInTraining {
  public:
    // The window's name, in its title and in the practice record.
    static constexpr std::string_view kTitle = "填空题特训";

    // Builds the opening paper of the first family at once.
    FillInTraining(Random& random, const Clock& clock);

    void chooseRange(int spot); // index into kFillInRanges
    // The family and range a school term starts with, before any paper; false (nothing changed)
    // when the start names a family or range the training does not have.
    bool startFrom(const TermStart& start);
    // Starts building a paper of the family; the window then runs buildTick() on its timer.
    void chooseFamily(FillInFamily family);
    // Builds the next sentence; true once the paper is complete (the timer stops).
    bool buildTick();

    void setAnswer(int sentence, std::string typed);
    // Marks the paper (a tick or a cross beside each sentence); false when it cannot be handed in
    // now.
    bool handIn();
    void demonstrate();
    void clearTotal() { total_ = 0; }
    // The window goes: the paper not yet handed in is recorded as left with its filled-in answers.
    void leave();

    SaveOutcome save() const;
    std::string paperText() const;

    // The range chosen last; it applies to the next paper.
    int range() const { return kFillInRanges[static_cast<std::size_t>(rangeSpot_)]; }
    // The range the paper on screen was built with, as its file records it.
    int paperRange() const { return paperRange_; }
    int rangeSpot() const { return rangeSpot_; }
    FillInFamily family() const { return family_; }
    FillInFamily paperFamily() const { return paperFamily_; }
    bool building() const { return building_; }
    bool canHandIn() const { return canHandIn_; }
    const Sentence& sentence(int i) const { return sentences_[static_cast<std::size_t>(i)]; }
    const std::string& answer(int i) const { return answers_[static_cast<std::size_t>(i)]; }
    // After a hand in: a tick or a cross for each sentence; hidden otherwise.
    Mark mark(int i) const { return marks_[static_cast<std::size_t>(i)]; }
    // The number that answers sentence i, as it is shown beside a wrong answer.
    long long rightAnswer(int i) const { return answerFromShown(sentence(i)); }
    int hundreds() const { return hundreds_; }
    int tens() const { return tens_; }
    long long paperScore() const { return hundreds_ * 100 + tens_ * 10; }
    long long total() const { return total_; }
    FillInMood mood() const { return mood_; }
    const records::RunRecorder& recorder() const { return recorder_; }

  private:
    void buildSentence(int tick);
    // The paper on screen is ready: its run starts, named by its family and range.
    void beginPaper();
    // The paper on screen goes unmarked (replaced, demonstrated or left): its run ends so.
    void endUnmarked(records::RunEnd end);

    Random& random_;
    const Clock& clock_;
    records::RunRecorder recorder_;
    FillInFamily family_ = FillInFamily::AddSub;
    FillInFamily paperFamily_ = FillInFamily::AddSub;
    int rangeSpot_ = 0;
    int buildRange_ = kFillInRanges[0];
    int paperRange_ = kFillInRanges[0];
    int buildCounter_ = 1;
    bool building_ = false;
    bool canHandIn_ = true;
    std::array<Sentence, kSentences> sentences_{};
    std::array<std::string, kSentences> answers_{};
    std::array<Mark, kSentences> marks_{};
    int hundreds_ = 0;
    int tens_ = 0;
    long long total_ = 0;
    FillInMood mood_ = FillInMood::Ready;
};

} // namespace kalvora::practice
