// The UI monkey: opens every window of the window table in turn and sends it a long, seeded stream
// of random clicks on its controls, keys, pastes and timer ticks on the offscreen platform. A
// crash, a hang or a modal box left open fails it; the window and seed are printed first, so a
// failure replays with: app_monkey --window NAME --seed SEED [--events N].

#include "app/window_table.h"
#include "ui/messages.h"
#include "ui/navigator.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTimerEvent>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <unistd.h>

namespace {

using kalvora::ui::FormWindow;
using kalvora::ui::Navigator;

// These defaults apply when no option overrides them; secondsPerWindow is the alarm limit for one
// window's run.
struct Settings {
    int events = 5000;
    std::uint64_t seed = 20261213;
    std::string window; // "" = every window
    unsigned secondsPerWindow = 600;
};

// What the alarm prints when a window hangs.
char hangMessage[256] = "monkey: hang\n";

// Runs as the SIGALRM handler, so it prints a ready buffer with write and ends with _exit rather
// than using stdio or exit inside a signal handler; exit code 3 marks a hang.
void onHang(int)
{
    // The result is stored only so the call's return value is not discarded unused.
    const ssize_t ignored = write(STDERR_FILENO, hangMessage, std::strlen(hangMessage));
    (void)ignored;
    _exit(3);
}

// These widgets take typed or pasted text; key and paste choose their targets among them.
bool isTextInput(QWidget* widget)
{
    return qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
           qobject_cast<QTextEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
           qobject_cast<QComboBox*>(widget) || qobject_cast<QListWidget*>(widget);
}

// One monkey runs one window: it reopens the window through the navigator whenever it has gone,
// and draws every choice from one seeded mt19937_64, so a seed and an event count fix the sequence
// of choices.
class Monkey {
  public:
    Monkey(std::string_view name, std::uint64_t seed) : name_(name), random_(seed) {}

    // Runs the events; returns what went wrong ("" when nothing did).
    QString run(int events)
    {
        QTimer modalWatch; // a modal box opened inside an event would wait for ever: record and close it
        modalWatch.setInterval(50);
        QObject::connect(&modalWatch, &QTimer::timeout, [this] { closeModal(); });
        modalWatch.start();
        // The run stops early at the first failure; only closeModal sets failure_.
        for (int i = 0; i < events && failure_.isEmpty(); ++i) {
            // window_ is a QPointer, so it becomes null once a close has deleted the window, and
            // the next event reopens it.
            if (!window_) {
                window_ = Navigator::instance().open(name_);
                if (!window_)
                    return QStringLiteral("the window table cannot open it");
            }
            if (!window_->isVisible())
                window_->show();
            step();
            closeModal();
            // Every 32 events (i = 31, 63, …), pending events and deferred deletes are flushed, so
            // closed windows are destroyed and window_ notices.
            if (i % 32 == 31) {
                QCoreApplication::processEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
        return failure_;
    }

  private:
    // Returns an index in [0, n) as the 64-bit draw modulo n, so n must be positive; callers check
    // for empty lists or use max(1, …).
    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }

    // Collects enabled descendants that are visible relative to the window; with textOnly set,
    // only text inputs are kept.
    QList<QWidget*> controls(bool textOnly) const
    {
        QList<QWidget*> shown;
        for (QWidget* child : window_->findChildren<QWidget*>())
            if (child->isVisibleTo(window_) && child->isEnabled() && (!textOnly || isTextInput(child)))
                shown.append(child);
        return shown;
    }

    void step()
    {
        // The roll splits into 0–39 click (40%), 40–77 key (38%), 78–79 paste (2%) and 80–99 tick
        // (20%).
        const int roll = below(100);
        if (roll < 40)
            click();
        else if (roll < 78)
            key();
        else if (roll < 80)
            paste();
        else
            tick();
    }

    void click()
    {
        ++counts_.clicks;
        const QList<QWidget*> all = controls(false);
        // With no controls, the window itself is clicked; the QPointer notices if the press closes
        // and deletes the target.
        QPointer<QWidget> target = all.isEmpty() ? static_cast<QWidget*>(window_) : all[below(all.size())];
        // The point lies inside the target; max(1, …) keeps below's argument positive for a
        // zero-sized widget.
        const QPoint at(below(std::max(1, target->width())), below(std::max(1, target->height())));
        // One click in ten uses the right button.
        const Qt::MouseButton button = below(10) == 0 ? Qt::RightButton : Qt::LeftButton;
        QTest::mousePress(target, button, {}, at);
        // Release, and in one case out of eight a double click, happen only if the press left the
        // target alive.
        if (target)
            QTest::mouseRelease(target, button, {}, at);
        if (target && below(8) == 0)
            QTest::mouseDClick(target, button, {}, at);
    }

    void key()
    {
        ++counts_.keys;
        static const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Enter,  Qt::Key_Backspace, Qt::Key_Left,
                                       Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,      Qt::Key_Space,
                                       Qt::Key_Tab,    Qt::Key_Delete, Qt::Key_Escape};
        const QList<QWidget*> inputs = controls(true);
        // The focused widget is used first; if nothing in this window has focus, a random text
        // input is used, and failing that the window itself.
        QPointer<QWidget> target = QApplication::focusWidget();
        if ((!target || target->window() != window_) && !inputs.isEmpty())
            target = inputs[below(inputs.size())];
        if (!target)
            target = window_.data();
        // Digits take 50% and letters 20%; Escape needs a roll of 70–71 plus a 1-in-4 draw,
        // otherwise a key from the first ten of the list is used, so the list's Escape is never
        // picked there.
        const int roll = below(100);
        if (roll < 50)
            QTest::keyClick(target, static_cast<char>('0' + below(10)));
        else if (roll < 70)
            QTest::keyClick(target, static_cast<char>('a' + below(26)));
        else if (roll < 72 && below(4) == 0) // Escape closes many windows: rarely
            QTest::keyClick(target, Qt::Key_Escape);
        else
            QTest::keyClick(target, keys[below(10)]);
    }

    void paste()
    {
        const QList<QWidget*> inputs = controls(true);
        // With nowhere to paste, a key event takes the paste's place.
        if (inputs.isEmpty())
            return key();
        static const QString pieces = QStringLiteral("0123456789abcXYZ+-×÷=（）加减乘除 \n");
        QString text;
        // Builds 10000 characters, each drawn at random from pieces, which mixes digits, letters,
        // symbols, a space and a newline.
        text.reserve(10000);
        for (int i = 0; i < 10000; ++i)
            text += pieces[below(static_cast<int>(pieces.size()))];
        QApplication::clipboard()->setText(text);
        ++counts_.pastes;
        QPointer<QWidget> target = inputs[below(inputs.size())];
        target->setFocus();
        // Ctrl+V on the focused input pastes the clipboard text.
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    }

    // A tick of one of the window's running timers, as if its interval had passed.
    void tick()
    {
        QList<QTimer*> running;
        for (QTimer* timer : window_->findChildren<QTimer*>())
            if (timer->isActive())
                running.append(timer);
        // With no running timer, a click takes the tick's place.
        if (running.isEmpty())
            return click();
        ++counts_.ticks;
        QTimer* timer = running[below(running.size())];
        // Sending a QTimerEvent carrying the timer's own id makes the QTimer emit timeout at once,
        // without waiting for its interval.
        QTimerEvent event(timer->timerId());
        QCoreApplication::sendEvent(timer, &event);
    }

    void closeModal()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // A window of the table may be modal by design (the print dialog); only boxes count.
        if (!modal || qobject_cast<FormWindow*>(modal))
            return;
        // Only the first modal is reported, but every one is closed so the run cannot block.
        if (failure_.isEmpty())
            failure_ = QStringLiteral("a modal box was left open: %1 \"%2\"")
                           .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle());
        // reject ends a dialog's own event loop; any other modal widget is closed.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

  public:
    // Counts the events actually sent; a paste or tick that falls back is counted as the key or
    // click it became.
    struct Counts {
        int clicks = 0, keys = 0, pastes = 0, ticks = 0;
    };
    const Counts& counts() const { return counts_; }

  private:
    Counts counts_;
    std::string name_;
    std::mt19937_64 random_;
    QPointer<FormWindow> window_;
    QString failure_;
};

// Closes and deletes every window, so the next one starts alone.
void closeEverything()
{
    // deleteLater followed by flushing DeferredDelete destroys every top-level widget, not just
    // closing it.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        top->close();
        top->deleteLater();
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Options come in name-value pairs: unknown names are skipped, a trailing name without a value is
// ignored, and atoi or strtoull give 0 for non-numeric text.
Settings readSettings(int argc, char** argv)
{
    Settings settings;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--events")
            settings.events = std::atoi(argv[i + 1]);
        else if (option == "--seed")
            settings.seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (option == "--window")
            settings.window = argv[i + 1];
        else if (option == "--seconds")
            settings.secondsPerWindow = static_cast<unsigned>(std::atoi(argv[i + 1]));
    }
    return settings;
}

} // namespace

int main(int argc, char** argv)
{
    const Settings settings = readSettings(argc, argv);
    // The environment is set before QApplication is built, so Qt picks up the offscreen platform
    // and the temporary home.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The temporary directory serves as the program's home through KALVORA_HOME and is removed
    // when main returns.
    QTemporaryDir home;
    qputenv("KALVORA_HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    // Closing the last window must not quit, since windows are closed and reopened on purpose.
    QApplication::setQuitOnLastWindowClosed(false);

    std::mt19937_64 answers(settings.seed);
    // Each message box is answered yes or no from a generator seeded with the base seed, and the
    // record is cleared at each answer.
    kalvora::ui::Messages::setResponder([&answers](const QString&) {
        kalvora::ui::Messages::clearRecorded();
        return answers() % 2 == 0;
    });
    // Every file question is answered with a path inside the temporary home.
    kalvora::ui::Messages::setFileAnswer(
        [&home](const QString&) { return home.filePath(QStringLiteral("monkey")); });
    Navigator::instance().setWindowTable(kalvora::windowTable());
    // Program exit becomes a no-op, so an exit button cannot end the run.
    Navigator::instance().setProgramEnding([] {});
    // alarm() arms SIGALRM for each window; when it fires, the process ends with that window's
    // prepared message.
    std::signal(SIGALRM, onHang);

    int failures = 0;
    for (const kalvora::ui::WindowEntry& entry : kalvora::windowTable()) {
        if (!settings.window.empty() && entry.name != settings.window)
            continue;
        // Each window has a seed of its own, so one window replays alone.
        const std::uint64_t seed = settings.seed + std::hash<std::string_view>{}(entry.name) % 100000;
        // The message is formatted before the run, because the handler can only print a ready
        // buffer.
        std::snprintf(hangMessage, sizeof hangMessage,
                      "monkey: %.*s hangs; replay: app_monkey --window %.*s --seed %llu --events %d\n",
                      static_cast<int>(entry.name.size()), entry.name.data(),
                      static_cast<int>(entry.name.size()), entry.name.data(),
                      static_cast<unsigned long long>(settings.seed), settings.events);
        std::printf("monkey: %.*s, seed %llu, %d events\n", static_cast<int>(entry.name.size()),
                    entry.name.data(), static_cast<unsigned long long>(settings.seed), settings.events);
        std::fflush(stdout);
        // alarm(0) below cancels the limit once the run returns.
        alarm(settings.secondsPerWindow);
        Monkey monkey(entry.name, seed);
        const QString failure = monkey.run(settings.events);
        alarm(0);
        const Monkey::Counts& done = monkey.counts();
        std::printf("monkey: %.*s took %d events: %d clicks, %d keys, %d pastes, %d timer ticks\n",
                    static_cast<int>(entry.name.size()), entry.name.data(),
                    done.clicks + done.keys + done.pastes + done.ticks, done.clicks, done.keys, done.pastes,
                    done.ticks);
        // Windows are closed before any failure is reported, whether or not the run failed.
        closeEverything();
        if (!failure.isEmpty()) {
            ++failures;
            std::printf("monkey: %.*s FAILED: %s; replay: app_monkey --window %.*s --seed %llu --events %d\n",
                        static_cast<int>(entry.name.size()), entry.name.data(), failure.toUtf8().constData(),
                        static_cast<int>(entry.name.size()), entry.name.data(),
                        static_cast<unsigned long long>(settings.seed), settings.events);
        }
    }
    std::printf("monkey: %d window(s) failed\n", failures);
    // Returns exit code 1 if any window failed; a hang instead exits with 3 from the handler.
    return failures == 0 ? 0 : 1;
}
