#include "fact_store.h"

#include "core/gbk.h"
#include "core/profiles.h"
#include "core/text_file.h"

#include <chrono>
#include <utility>
#include <vector>

namespace kalvora::facts {

namespace {

using SteadyClock = std::chrono::steady_clock;

// A child needs longer than this for an answer; answers that come faster (a burst of answers
// made by a program) wait for the next write instead of each writing the file.
constexpr auto kFeedGap = std::chrono::milliseconds(400);
// Answers kept while the file cannot be written at all.
constexpr std::size_t kMostWaiting = 1000;

// A whole record holds one line per fact; far more than that is not a record this program wrote,
// and no reader takes in more of it.
constexpr std::size_t kRecordLimit = 1024 * 1024;

struct FedAnswer {
    Fact fact;
    bool right = false;
    std::optional<int> tenths;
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

FactRecord readBounded(const std::filesystem::path& path)
{
    return FactRecord::read(readTextStart(path, kRecordLimit).text);
}

// The name a record that cannot be read is kept under: "znlx.txt.damaged-2026-12-15".
std::string damagedSuffix()
{
    const ClockTime now = SystemClock::instance().now();
    return ".damaged-" + decimal(now.year) + "-" + (now.month < 10 ? "0" : "") + decimal(now.month) + "-" +
           (now.day < 10 ? "0" : "") + decimal(now.day);
}

// Adds this program's own answers (the waiting ones, then `more`) to the record as it is on disk:
// the record is read, changed and written under its folder's lock, so that another program's
// answers written meanwhile stay. A record that cannot be read is kept aside whole, never written
// over, and a new one begins (with the facts of its readable start when it is only too long).
bool addOwnAnswers(const std::vector<FedAnswer>& more)
{
    Feed& f = feed();
    const std::filesystem::path path = recordPath();
    SaveWay way{.keep = 0};
    way.changeLimit = kRecordLimit;
    std::string carried; // the readable start of a record this save set aside
    way.change = [&](std::string_view old, bool complete) -> std::optional<std::string> {
        std::string text = old.empty() ? carried : fromGbk(old);
        const bool recognised = FactRecord::recognised(text);
        if (!complete || !recognised) {
            const std::string aside = moveAside(path, damagedSuffix());
            if (aside.empty())
                return std::nullopt;
            Profiles::tell("智能练习记录" + quotedWord(path.filename().string()) +
                           "读不出来（也许被别的程序改过），已原样留作" + quotedWord(aside) +
                           "，从现在起重新记录。");
            if (!recognised)
                text.clear();
            carried = text;
        }
        FactRecord record = FactRecord::read(text);
        for (const std::vector<FedAnswer>* answers : {&std::as_const(f.waiting), &more})
            for (const FedAnswer& answer : *answers)
                record.note(answer.fact, answer.right, answer.tenths, answer.day);
        return toGbk(record.text());
    };
    const bool saved = saveBytes(path, {}, way) == SaveResult::Saved;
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
    return readBounded(recordPathIn(childFolder));
}

FactRecord loadRecord()
{
    FactRecord record = readBounded(recordPath());
    for (const FedAnswer& answer : feed().waiting)
        record.note(answer.fact, answer.right, answer.tenths, answer.day);
    return record;
}

bool saveRecord(const FactRecord& record)
{
    return replaceText(recordPath(), record.text());
}

bool noteAnswer(const Fact& fact, bool right, std::optional<int> tenths, Day today)
{
    return addOwnAnswers({{fact, right, tenths, today}});
}

bool flushFedAnswers()
{
    return feed().waiting.empty() || addOwnAnswers({});
}

namespace {

void feedAnswer(const std::optional<Fact>& fact, bool correct)
{
    if (!fact)
        return;
    Feed& f = feed();
    f.waiting.push_back({*fact, correct, std::nullopt, dayOf(SystemClock::instance().now())});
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
