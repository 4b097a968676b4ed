#pragma once

#include "ui/speech_engine.h"

#include <QString>
#include <vector>

namespace kalvora::test {

// A voice for the speech service that keeps every sentence it is handed, instead of speaking it.
class ListeningVoice final : public ui::SpeechEngine {
  public:
    explicit ListeningVoice(std::vector<QString>& heard) : heard_(heard) {}
    void say(const QString& sentence) override { heard_.push_back(sentence); }

  private:
    std::vector<QString>& heard_;
};

} // namespace kalvora::test
