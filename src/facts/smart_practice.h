#pragma once

#include "facts/smart_session.h"

#include "core/texts.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kalvora::facts {

// Smart practice: a session of about five minutes or 30 problems chosen from the child's fact
// record; every answer is marked at once, written to the record, and a wrong one shows the right
// answer. At the end it tells what was learned today and what still needs work.
class SmartPractice {
  public:
    static constexpr int kSeconds = 300;
    static constexpr int kStars = 10;
    static constexpr int kRightsPerStar = 3;

    explicit SmartPractice(const Clock& clock);

    void start();  // reads the record and asks the first problem
    void tick();   // one second of the session clock; the session ends at kSeconds
    void finish(); // ends the session now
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
    int number() const { return session_.asked(); } // the problem being asked, from 1
    int rights() const { return rights_; }
    int wrongs() const { return wrongs_; }
    int secondsLeft() const { return kSeconds - seconds_; }
    bool starShown(int k) const { return rights_ >= kRightsPerStar * (k + 1); }
    int starsShown() const { return std::min(rights_ / kRightsPerStar, kStars); }
    const std::string& status() const { return status_; }
    std::optional<bool> lastRight() const { return lastRight_; }
    const FactRecord& record() const { return record_; }
    // The end of a session: "今天新掌握了 5 道" and "还要加油的：8×7、9×6".
    int learnedToday() const;
    std::string learnedText() const;
    std::string workOnText() const;
    // The facts missed in this session, most missed first.
    std::vector<Fact> missed() const;

  private:
    void ask();
    Day today() const { return dayOf(clock_.now()); }

    const Clock& clock_;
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
    bool soundOn_ = true;
    int seconds_ = 0;
    int rights_ = 0;
    int wrongs_ = 0;
};

} // namespace kalvora::facts
