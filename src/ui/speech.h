#pragma once

#include "art/art.h"
#include "speech_engine.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

namespace kalvora::ui {

class PictureButton;

// The program's one speech service. Windows ask it whether a voice is there (their read-aloud
// buttons are hidden until one is) and hand it the sentences to speak.
class Speech final : public QObject {
    Q_OBJECT
  public:
    static Speech& instance();

    // How the program finds its engine; looked for at the next prepare() (any engine found before
    // is let go).
    void setEngineLoader(SpeechEngineLoader load);
    // An engine that is there at once (null: none); for tests and the gallery snapshots.
    void setEngine(std::unique_ptr<SpeechEngine> engine);

    // Starts looking for the engine unless that has begun already; never waits for it.
    void prepare();
    bool hasVoice() const { return engine_ != nullptr; }
    // Whether the search for the engine has begun and not yet come back.
    bool searching() const { return searching_; }
    // How many searches for the engine this program has begun (each starts the speech services).
    int searchesBegun() const { return searchesBegun_; }
    // Speaks the sentence when there is a voice; otherwise nothing happens.
    void say(const QString& sentence);

  Q_SIGNALS:
    // The engine has been found (emitted on the thread of the windows).
    void voiceFound();

  private:
    Speech() = default;
    void found(std::unique_ptr<SpeechEngine> engine);

    SpeechEngineLoader load_;
    std::unique_ptr<SpeechEngine> engine_;
    bool looking_ = false;
    bool searching_ = false;
    int generation_ = 0; // which loader or engine a finished search belongs to
    int searchesBegun_ = 0;
};

// The read-aloud button "读题" with its speaker: a press reads aloud the problem that `problemText`
// returns, as the window shows it. Hidden while there is no voice; it appears when one is found.
inline constexpr char kReadAloudButtonName[] = "readAloudButton";
PictureButton* readAloudButton(QWidget* parent, const QRect& geometry, art::Theme theme,
                               std::function<QString()> problemText);

} // namespace kalvora::ui
