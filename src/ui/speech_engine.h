#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace kalvora::ui {

// What speaks a sentence in Mandarin. say() returns at once; the speaking goes on elsewhere.
class SpeechEngine {
  public:
    virtual ~SpeechEngine() = default;
    virtual void say(const QString& sentence) = 0;
};

// Opens the engine with a Mandarin voice, or returns null when there is no engine or no such
// voice. It may take seconds (the speech system starts and lists its voices), so the speech service
// runs it on a thread of its own.
using SpeechEngineLoader = std::function<std::unique_ptr<SpeechEngine>()>;

} // namespace kalvora::ui
