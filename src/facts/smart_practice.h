#pragma once

#include "facts/smart_session.h"

#include "core/texts.h"
#include "records/practice_record.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kalvora::facts {

// The window's Chinese name: its title and the name its sessions carry in the practice record.
inline constexpr std::string_view kSmartPracticeTitle = "智能练习";
// What every session practises, as the practice record names it.
inline constexpr std::string_view kSmartPracticeContent = "20以内加减和表内乘除";

// What today brought for the facts, from the record as a session started and as it is now:
// - learned: facts that reached fluency today by the record's own rule;
// - firstRight: facts answered right for the first time today that are not fluent yet.
struct TodayProgress {
    int learned = 0;
    int firstRight = 0;
};
TodayProgress todayProgress(const FactRecord& atStart, const FactRecord& now, Day today);

// Whether a fact got into the first fluent box on that day.
bool becameFluentOn(const FactRecord& record, const Fact& fact, Day day);

// One sentence on all of a day's practice in every window: "今天在 3 个练习里一共做了 86 道题，做对
// 80 道，练了 12 分钟".
std::string practiceDayText(const std::vector<records::PracticeRun>& runs);

// Smart practice: a session of about five minutes or 30 problems chosen from the child's fact
// record; every answer is marked at once, written to the record, and a wrong one shows the right
// answer. At the end it tells what was learned today and what still needs work.
class SmartPractice {
  public:
    static constexpr int kSeconds = 300;
    static constexpr int kStars = 10;
    static constexpr int kRightsPerStar = 3;

    explicit SmartPractice(const Clock& clock);

    // Asks only the facts a school term has met, from the next session on.
    void limitTo(const FactsInPlay& facts) { facts_ = facts; }
    void start();  // reads the record and asks the first problem
    void tick();   // one second of the session clock; the session ends at kSeconds
    void finish(); // ends the session now
    void leave();  // the window is left: a session under way is recorded as left
    void setTyped(std::string typed) { typed_ = std::move(typed); }
    void setSound(bool on) { soundOn_ = on; }
    // Marks the typed answer, given after elapsedMs; true when right. Nothing happens outside a session.
    bool submit(long long elapsedMs);

    // What the window shows.
    bool running() const { return running_; }
    bool finished() const { return finished_; }
    const std::optional<Fact>& problem() const { return problem_; }
    const std::string& typed() const { return typed_; }
    bool soundOn() const { return soundOn_; }
    int number() const { return session_.asked(); }  // the problem being asked, from 1
    int length() const { return session_.length(); } // the problems of the session as planned now
    int rights() const { return rights_; }
    int wrongs() const { return wrongs_; }
    int secondsLeft() const { return kSeconds - seconds_; }
    bool starShown(int k) const { return rights_ >= kRightsPerStar * (k + 1); }
    int starsShown() const { return std::min(rights_ / kRightsPerStar, kStars); }
    const std::string& status() const { return status_; }
    std::optional<bool> lastRight() const { return lastRight_; }
    const FactRecord& record() const { return record_; }
    // The end of a session: "今天新掌握了 5 道", "今天第一次做对 3 道", "还要加油的：8×7、9×6",
    // and what the practice record holds of today in every window.
    int learnedToday() const { return today_.learned; }
    int firstRightToday() const { return today_.firstRight; }
    std::string learnedText() const;
    std::string firstRightText() const;
    std::string workOnText() const;
    const std::string& practiceTodayText() const { return practiceToday_; }
    // The facts missed in this session, most missed first.
    std::vector<Fact> missed() const;

  private:
    void ask();
    Day today() const { return dayOf(clock_.now()); }

    const Clock& clock_;
    records::RunRecorder recorder_;
    TodayProgress today_;
    std::string practiceToday_;
    FactRecord record_;
    FactRecord atStart_;
    SmartSession session_;
    std::optional<Fact> problem_;
    std::string typed_;
    std::string status_ = "点“开始”，练五分钟，把不熟的题练熟";
    std::optional<bool> lastRight_;
    std::vector<std::pair<Fact, int>> misses_; // fact and times missed, in the order first missed
    bool running_ = false;
    bool finished_ = false;
    std::optional<FactsInPlay> facts_;
    bool soundOn_ = true;
    int seconds_ = 0;
    int rights_ = 0;
    int wrongs_ = 0;
};

} // namespace kalvora::facts
