#include "speech_voice.h"

#include <QLocale>
#include <QPointer>
#include <QTextToSpeech>
#include <QThread>
#include <QVoice>

namespace kalvora::ui {

namespace {

bool isMandarin(const QVoice& voice)
{
    // Engines that know their voices' languages say so; speech-dispatcher names espeak-ng's voices
    // "Chinese (Mandarin, ...)" and gives them no locale. Variants ("...+Annie") are left out.
    if (voice.name().contains(QLatin1Char('+')))
        return false;
    const QLocale locale = voice.locale();
    if (locale.language() == QLocale::Chinese)
        return locale.territory() != QLocale::HongKong && locale.territory() != QLocale::Macao;
    return voice.name().startsWith(QLatin1String("Chinese (Mandarin"));
}

// Picks a Mandarin voice: one that reads latin letters (the unknown "x") as English if there is a choice.
bool chooseMandarin(QTextToSpeech& speech)
{
    speech.setLocale(QLocale(QLocale::Chinese, QLocale::China));
    QVoice chosen;
    bool found = false;
    for (const QVoice& voice : speech.availableVoices()) {
        if (!isMandarin(voice))
            continue;
        if (!found || voice.name().contains(QLatin1String("English")))
            chosen = voice;
        found = true;
    }
    if (found)
        speech.setVoice(chosen);
    return found;
}

// Qt's speech in a thread of its own, where its engine lives and speaks.
class QtVoice final : public SpeechEngine {
  public:
    QtVoice(QThread* thread, QTextToSpeech* speech) : thread_(thread), speech_(speech) {}
    void say(const QString& sentence) override
    {
        QMetaObject::invokeMethod(speech_, [speech = speech_, sentence] {
            if (speech) {
                speech->stop();
                speech->say(sentence);
            }
        });
    }

  private:
    // Both last as long as the program: it ends without closing the speech system.
    QThread* thread_;
    QPointer<QTextToSpeech> speech_;
};

} // namespace

std::unique_ptr<SpeechEngine> openMandarinVoice()
{
    if (QTextToSpeech::availableEngines().isEmpty())
        return nullptr;
    auto* thread = new QThread;
    thread->setObjectName(QStringLiteral("speech"));
    thread->start(QThread::LowPriority);
    QTextToSpeech* speech = nullptr;
    // The engine is made in its own thread, so that its work and its signals stay there.
    auto* anchor = new QObject;
    anchor->moveToThread(thread);
    QMetaObject::invokeMethod(
        anchor,
        [&speech, anchor] {
            auto made = std::make_unique<QTextToSpeech>();
            if (made->state() != QTextToSpeech::Error && chooseMandarin(*made))
                speech = made.release();
            anchor->deleteLater();
        },
        QThread::currentThread() == thread ? Qt::DirectConnection : Qt::BlockingQueuedConnection);
    if (!speech) {
        thread->quit();
        thread->wait();
        delete thread;
        return nullptr;
    }
    return std::make_unique<QtVoice>(thread, speech);
}

} // namespace kalvora::ui
