#include "speech.h"

#include "art_button.h"
#include "picture_button.h"

#include "core/read_aloud.h"

#include <QPointer>
#include <thread>

namespace kalvora::ui {

Speech& Speech::instance()
{
    // The one service of the program; the program ends without destroying it.
    static auto* speech = new Speech;
    return *speech;
}

void Speech::setEngineLoader(SpeechEngineLoader load)
{
    load_ = std::move(load);
    engine_.reset();
    looking_ = false;
    searching_ = false;
    ++generation_;
}

void Speech::setEngine(std::unique_ptr<SpeechEngine> engine)
{
    looking_ = true; // nothing more to look for
    ++generation_;
    found(std::move(engine));
}

void Speech::prepare()
{
    if (looking_ || !load_)
        return;
    looking_ = true;
    searching_ = true;
    ++searchesBegun_;
    // The thread only opens the engine and hands it to the windows' thread through the event loop,
    // where a search overtaken by a newer engine or loader is dropped. It is not waited for: a
    // program that ends meanwhile simply ends.
    std::thread([load = load_, generation = generation_] {
        SpeechEngine* engine = load().release();
        QMetaObject::invokeMethod(&Speech::instance(), [engine, generation] {
            std::unique_ptr<SpeechEngine> owned(engine);
            if (generation == Speech::instance().generation_)
                Speech::instance().found(std::move(owned));
        });
    }).detach();
}

void Speech::found(std::unique_ptr<SpeechEngine> engine)
{
    searching_ = false;
    engine_ = std::move(engine);
    if (engine_)
        Q_EMIT voiceFound();
}

void Speech::say(const QString& sentence)
{
    if (engine_)
        engine_->say(sentence);
}

PictureButton* readAloudButton(QWidget* parent, const QRect& geometry, art::Theme theme,
                               std::function<QString()> problemText)
{
    PictureButton* button = artButton(parent, QString::fromLatin1(kReadAloudButtonName), geometry,
                                      {.caption = QStringLiteral("读题"),
                                       .size = geometry.size(),
                                       .theme = theme,
                                       .emoji = QString::fromLatin1(art::kSpeakerPicture)});
    button->setToolTip(QStringLiteral("读题"));
    Speech& speech = Speech::instance();
    button->setVisible(speech.hasVoice());
    if (!speech.hasVoice()) {
        QPointer<PictureButton> shown(button);
        QObject::connect(&speech, &Speech::voiceFound, button, [shown] {
            if (shown)
                shown->show();
        });
        speech.prepare();
    }
    QObject::connect(button, &PictureButton::clicked, button, [problemText = std::move(problemText)] {
        const QString sentence = QString::fromStdString(readAloud(problemText().toStdString()));
        if (!sentence.isEmpty())
            Speech::instance().say(sentence);
    });
    return button;
}

} // namespace kalvora::ui
