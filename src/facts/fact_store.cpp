#include "fact_store.h"

#include "core/profiles.h"
#include "core/text_file.h"

#include <chrono>
#include <vector>

namespace kalvora::facts {

namespace {

using SteadyClock = std::chrono::steady_clock;

// A child needs longer than this for an answer; answers that come faster (a burst of answers
// made by a program) wait for the next write instead of each writing the file.
constexpr auto kFeedGap = std::chrono::milliseconds(400);
// Answers kept while the file cannot be written at all.
constexpr std::size_t kMostWaiting = 1000;

struct FedAnswer {
    Fact fact;
    bool right = false;
    Day day = 0;
};

// The answers fed by the drills that are not in the file yet: the program's one feed.
struct Feed {
    std::vector<FedAnswer> waiting;
    SteadyClock::time_point lastWrite{};
};

Feed& feed()
{
    static Feed theFeed;
    return theFeed;
}

// Writes the record that holds the waiting answers; they are done with once it is written.
bool saveWithWaiting(const FactRecord& record)
{
    Feed& f = feed();
    const bool saved = saveRecord(record);
    if (saved || f.waiting.size() > kMostWaiting)
        f.waiting.clear();
    f.lastWrite = SteadyClock::now();
    return saved;
}

} // namespace

std::filesystem::path recordPathIn(const std::filesystem::path& childFolder)
{
    return childFolder / "znlx.txt";
}

std::filesystem::path recordPath()
{
    return recordPathIn(Profiles::childFolder());
}

FactRecord readRecordIn(const std::filesystem::path& childFolder)
{
    return FactRecord::read(readText(recordPathIn(childFolder)));
}

FactRecord loadRecord()
{
    FactRecord record = FactRecord::read(readText(recordPath()));
    for (const FedAnswer& answer : feed().waiting)
        record.note(answer.fact, answer.right, std::nullopt, answer.day);
    return record;
}

bool saveRecord(const FactRecord& record)
{
    return replaceText(recordPath(), record.text());
}

bool noteAnswer(const Fact& fact, bool right, std::optional<int> tenths, Day today)
{
    FactRecord record = loadRecord();
    record.note(fact, right, tenths, today);
    return saveWithWaiting(record);
}

bool flushFedAnswers()
{
    return feed().waiting.empty() || saveWithWaiting(loadRecord());
}

namespace {

void feedAnswer(const std::optional<Fact>& fact, bool correct)
{
    if (!fact)
        return;
    Feed& f = feed();
    f.waiting.push_back({*fact, correct, dayOf(SystemClock::instance().now())});
    if (SteadyClock::now() - f.lastWrite >= kFeedGap)
        flushFedAnswers();
}

} // namespace

void noteShownAnswer(Operation operation, long long left, long long right, bool correct)
{
    feedAnswer(factOf(operation, left, right), correct);
}

void noteShownAnswer(std::string_view left, std::string_view sign, std::string_view right, bool correct)
{
    feedAnswer(factOf(left, sign, right), correct);
}

} // namespace kalvora::facts
