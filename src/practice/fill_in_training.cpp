/*
 * Draws, marks and files the papers of the fill-in training. A paper of ten sentences is built all
 * at once in the constructor, or one sentence per buildTick() after chooseFamily(). buildStep()
 * picks each sentence's place and kind, and drawSentence() picks its numbers. Hand-in marks each
 * typed answer against the number computed back from the shown numbers, sets the score digits and
 * the running total, and finishes the run on the recorder. Each built paper opens a run in
 * beginPaper(), and replacing, demonstrating or leaving it closes that run unmarked through
 * endUnmarked().
 */
#include "fill_in_training.h"

#include <algorithm>
#include <optional>

#include "core/answer.h"
#include "core/profiles.h"
#include "core/text_file.h"
#include "papers/paper_text.h"
#include "practice/run_marking.h"

namespace kalvora::practice {

std::string_view familyName(FillInFamily family)
{
    switch (family) {
    case FillInFamily::AddSub:
        return "加减练习";
    case FillInFamily::MulDiv:
        return "乘除练习";
    case FillInFamily::Mixed:
        return "四则混合";
    case FillInFamily::SimpleMulDiv:
        return "低位乘除";
    }
    return "";
}

std::string_view verbText(SentenceKind kind)
{
    switch (kind) {
    case SentenceKind::Subtraction:
        return "一个数减去";
    case SentenceKind::Addition:
        return "一个数加上";
    case SentenceKind::Division:
    case SentenceKind::SmallDivision:
        return "一个数除以";
    case SentenceKind::Multiplication:
    case SentenceKind::SmallMultiplication:
        return "一个数乘以";
    }
    return "";
}

Sentence drawSentence(Random& random, SentenceKind kind, int range)
{
    Sentence s{.kind = kind};
    switch (kind) {
    case SentenceKind::Subtraction: {
        // The answer is the sum. With x = 43 and y = 24 the sentence reads "minus 43 gives 24",
        // and the answer is 67.
        const long long x = random.U(range / 2);
        const long long y = random.U(range / 2);
        s.a = x;
        s.b = y;
        s.answer = x + y;
        break;
    }
    case SentenceKind::Addition: {
        const long long x = random.U(range / 2);
        const long long y = random.U(range / 2);
        s.a = x;
        s.b = x + y;
        s.answer = y;
        break;
    }
    case SentenceKind::Division:
    case SentenceKind::SmallDivision: {
        // x from 2..R/2, y from 2..R/2 (or 2..9 for the small kind), x × y below R.
        const long long yMost = kind == SentenceKind::Division ? range / 2 : 9;
        const papers::Factors f = papers::drawFactors(random, range, 2, range / 2, 2, yMost);
        s.a = f.a;
        s.b = f.b;
        s.answer = f.a * f.b;
        break;
    }
    case SentenceKind::Multiplication:
    case SentenceKind::SmallMultiplication: {
        const long long yMost = kind == SentenceKind::Multiplication ? range / 2 : 9;
        const papers::Factors f = papers::drawFactors(random, range, 2, range / 2, 2, yMost);
        // The shown multiplier is f.b and the shown product is f.a × f.b, so the answer is f.a.
        // With f.a = 6 and f.b = 4 the sentence reads "times 4 gives 24", and the answer is 6.
        s.a = f.b;
        s.b = f.a * f.b;
        s.answer = f.a;
        break;
    }
    }
    return s;
}

long long answerFromShown(const Sentence& sentence)
{
    switch (sentence.kind) {
    case SentenceKind::Subtraction:
        return sentence.a + sentence.b;
    case SentenceKind::Addition:
        return sentence.b - sentence.a;
    case SentenceKind::Division:
    case SentenceKind::SmallDivision:
        return sentence.b * sentence.a;
    case SentenceKind::Multiplication:
    case SentenceKind::SmallMultiplication:
        // A zero multiplier would divide by zero, so it yields 0 instead.
        return sentence.a == 0 ? 0 : sentence.b / sentence.a;
    }
    return 0;
}

BuildStep buildStep(FillInFamily family, int tick)
{
    const bool firstHalf = tick <= kSentences / 2;
    switch (family) {
    case FillInFamily::AddSub:
    case FillInFamily::MulDiv: {
        // The first five ticks fill the odd places, the last five the even ones.
        const int sentence = firstHalf ? 2 * tick - 2 : 2 * (tick - 5) - 1;
        const bool addSub = family == FillInFamily::AddSub;
        // Tick 3 of an AddSub build puts a subtraction at index 4, and tick 7 puts an addition at
        // index 3.
        const SentenceKind kind = firstHalf
                                      ? (addSub ? SentenceKind::Subtraction : SentenceKind::Division)
                                      : (addSub ? SentenceKind::Addition : SentenceKind::Multiplication);
        return {sentence, kind};
    }
    case FillInFamily::Mixed: {
        constexpr std::array<SentenceKind, 4> cycle = {SentenceKind::Subtraction, SentenceKind::Addition,
                                                       SentenceKind::Division, SentenceKind::Multiplication};
        // Sentences go in order and the kinds repeat every four, so tick 10 ((10 − 1) % 4 = 1)
        // gives an addition. A mixed paper therefore holds three subtractions, three additions,
        // two divisions and two multiplications.
        return {tick - 1, cycle[static_cast<std::size_t>((tick - 1) % 4)]};
    }
    case FillInFamily::SimpleMulDiv:
        return {tick - 1, firstHalf ? SentenceKind::SmallDivision : SentenceKind::SmallMultiplication};
    }
    return {};
}

FillInTraining::FillInTraining(Random& random, const Clock& clock)
    : random_(random), clock_(clock), recorder_(std::string(kTitle), clock)
{
    for (int tick = 1; tick <= kSentences; ++tick)
        buildSentence(tick);
    beginPaper();
}

void FillInTraining::chooseRange(int spot)
{
    // An index outside kFillInRanges leaves the choice unchanged. Nothing is redrawn: the new
    // range reaches only the next paper, through chooseFamily().
    if (spot >= 0 && spot < static_cast<int>(kFillInRanges.size()))
        rangeSpot_ = spot;
}

bool FillInTraining::startFrom(const TermStart& start)
{
    // The range must equal one hot spot value exactly, and the content must equal one family name.
    // A miss on either returns false before anything changes.
    const auto spot = std::find(kFillInRanges.begin(), kFillInRanges.end(), start.range);
    std::optional<FillInFamily> family;
    for (FillInFamily f :
         {FillInFamily::AddSub, FillInFamily::MulDiv, FillInFamily::Mixed, FillInFamily::SimpleMulDiv})
        if (familyName(f) == start.content)
            family = f;
    if (spot == kFillInRanges.end() || !family)
        return false;
    chooseRange(static_cast<int>(spot - kFillInRanges.begin()));
    // Only the next build's family and range change. The sentences on screen stay as they were,
    // and so do the paper family and range that name the run and the file.
    family_ = *family;
    buildRange_ = range();
    return true;
}

void FillInTraining::chooseFamily(FillInFamily family)
{
    // The paper being replaced is closed first, while its typed answers still exist, because each
    // buildSentence() clears the answer at its place.
    endUnmarked(records::RunEnd::Stopped);
    family_ = family;
    // The whole paper is built with the range in force now; a range chosen while it is being built
    // applies to the next paper.
    buildRange_ = range();
    marks_.fill(Mark::Hidden);
    buildCounter_ = 1;
    building_ = true;
    // The paper on screen is being replaced, so it can no longer be handed in.
    canHandIn_ = false;
    mood_ = FillInMood::Building;
}

bool FillInTraining::buildTick()
{
    if (!building_)
        return true;
    buildSentence(buildCounter_);
    // Calls 1 to 9 of a build return false. The tenth call draws the last place and falls through
    // to finish the paper.
    if (++buildCounter_ <= kSentences)
        return false;
    building_ = false;
    // paperRange_ takes buildRange_, not range(), so a range picked during the build does not
    // misname this paper in its run or its file.
    paperFamily_ = family_;
    paperRange_ = buildRange_;
    hundreds_ = 0;
    tens_ = 0;
    canHandIn_ = true;
    mood_ = FillInMood::Ready;
    beginPaper();
    return true;
}

void FillInTraining::buildSentence(int tick)
{
    const BuildStep step = buildStep(family_, tick);
    const auto at = static_cast<std::size_t>(step.sentence);
    sentences_[at] = drawSentence(random_, step.kind, buildRange_);
    answers_[at].clear();
}

void FillInTraining::setAnswer(int sentence, std::string typed)
{
    if (sentence >= 0 && sentence < kSentences)
        answers_[static_cast<std::size_t>(sentence)] = std::move(typed);
}

bool FillInTraining::handIn()
{
    if (!canHandIn_)
        return false;
    int right = 0;
    for (std::size_t i = 0; i < sentences_.size(); ++i) {
        const bool isRight =
            markTyped(recorder_, askedSentence(sentences_[i]), answers_[i], answerFromShown(sentences_[i]));
        marks_[i] = isRight ? Mark::Tick : Mark::Cross;
        if (isRight)
            ++right;
    }
    // A full paper scores 100, as hundreds 1 and tens 0. Otherwise tens holds the count of right
    // sentences, so 7 right sentences score 70.
    hundreds_ = right == kSentences ? 1 : 0;
    tens_ = right == kSentences ? 0 : right;
    total_ += paperScore();
    // Hand-in works once per paper. A second call returns false until buildTick() completes a new
    // paper.
    canHandIn_ = false;
    mood_ = right == kSentences ? FillInMood::Perfect : FillInMood::Marked;
    recorder_.finish(paperScore());
    return true;
}

void FillInTraining::beginPaper()
{
    recorder_.begin(std::string(familyName(paperFamily_)) + " " + decimal(paperRange_) + "以内");
}

void FillInTraining::endUnmarked(records::RunEnd end)
{
    markFilledIn(
        recorder_, answers_, [this](int i) { return askedSentence(sentence(i)); },
        [this](int i) { return rightAnswer(i); });
    if (end == records::RunEnd::Left)
        recorder_.leave();
    else
        recorder_.stop();
}

void FillInTraining::leave()
{
    endUnmarked(records::RunEnd::Left);
}

void FillInTraining::demonstrate()
{
    endUnmarked(records::RunEnd::Stopped);
    // The run closes before the right answers overwrite the typed ones, so the record keeps what
    // the child typed.
    for (std::size_t i = 0; i < sentences_.size(); ++i)
        answers_[i] = decimal(answerFromShown(sentences_[i]));
    marks_.fill(Mark::Hidden); // the demonstration shows the answers, not a marking
    canHandIn_ = false;
    mood_ = FillInMood::Demonstrated;
}

std::string askedSentence(const Sentence& sentence)
{
    return std::string(verbText(sentence.kind)) + decimal(sentence.a) + "后等于" + decimal(sentence.b) +
           "，这个数是：（　）。";
}

std::string FillInTraining::paperText() const
{
    const std::string lineEnd(kCrLf);
    std::string text = "判断特训试卷内容" + lineEnd;
    text += "内容：" + std::string(familyName(paperFamily_)) + lineEnd;
    text += "出题范围：" + decimal(paperRange_) + lineEnd + lineEnd;
    for (std::size_t i = 0; i < sentences_.size(); ++i) {
        const Sentence& s = sentences_[i];
        text += decimal(static_cast<long long>(i) + 1) + "、" + std::string(verbText(s.kind)) + decimal(s.a) +
                "后等于" + decimal(s.b) + "，这个数是： " + answers_[i] + " 。" + lineEnd + lineEnd;
    }
    return text;
}

SaveOutcome FillInTraining::save() const
{
    const ClockTime now = clock_.now();
    SaveOutcome outcome;
    outcome.file = Profiles::childFolder() / ("填空特训试卷" + dateText(now) + timeText(now) + ".txt");
    outcome.saved = appendText(outcome.file, paperText() + std::string(kCrLf));
    return outcome;
}

} // namespace kalvora::practice
