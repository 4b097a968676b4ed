// The windows of Kalvora as a part the kalvora command loads to start the program.
#include "app/program_part_loader.h"
#include "app/program_parts.h"
#include "app/snapshot.h"
#include "app/window_scaling.h"
#include "app/window_table.h"
#include "core/profiles.h"
#include "core/texts.h"
#include "profiles/profiles_window.h"
#include "records/practice_record.h"
#include "ui/memory.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/run_mode.h"
#include "ui/sound.h"
#include "ui/sound_player.h"
#include "ui/speech.h"
#include "ui/translations.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <iostream>
#include <memory>
#include <type_traits>

namespace {

// --snapshot DIR [--scale F]: every window to DIR/<name>.png, offscreen, with a throw-away data
// folder; at F times the standard size when a scale is given.
int runSnapshot(int argc, char** argv, const char* folder, const char* scale)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (scale)
        qputenv("QT_SCALE_FACTOR", scale);
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("KALVORA_HOME") && home.isValid())
        qputenv("KALVORA_HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    kalvora::ui::setSnapshotRun(true);
    kalvora::ui::Messages::setResponder([](const QString&) { return false; });
    kalvora::ui::Navigator::instance().setWindowTable(kalvora::windowTable());
    return kalvora::renderSnapshots(QString::fromLocal8Bit(folder)) == 0 ? 0 : 1;
}

// --tour: every window opened on the screen in turn and closed again, then the main menu, and the
// line "tour done" on standard output; for measuring what the program holds after use. Message
// boxes are answered "no" meanwhile, so the tour never stops at one.
void tourFrom(std::size_t index)
{
    using kalvora::ui::Navigator;
    const auto& table = Navigator::instance().windowTable();
    while (index < table.size() && table[index].name == "start")
        ++index;
    if (index == table.size()) {
        kalvora::ui::Messages::setResponder(nullptr);
        Navigator::instance().showMainMenu();
        std::cout << "tour done" << std::endl;
        return;
    }
    constexpr int kShownMs = 250;
    QPointer<QWidget> window = Navigator::instance().open(table[index].name);
    QTimer::singleShot(kShownMs, [window, index] {
        if (window)
            window->close();
        QTimer::singleShot(0, [index] { tourFrom(index + 1); });
    });
}

// The sound player is loaded at the first sound; without it the program stays silent.
const kalvora::ui::SoundPlayer* loadSoundPlayer()
{
    const auto entry = kalvora::loadProgramEntry<kalvora::SoundEntry>(
        kalvora::kSoundPart, kalvora::kSoundEntry, "the sound player");
    return entry ? entry() : nullptr;
}

// The voice is looked for on a thread of its own when the first window with a read-aloud button
// opens (looking starts speech services that cost a start without one); without a voice the
// read-aloud buttons stay hidden.
std::unique_ptr<kalvora::ui::SpeechEngine> loadSpeechEngine()
{
    const auto entry = kalvora::loadProgramEntry<kalvora::SpeechEntry>(
        kalvora::kSpeechPart, kalvora::kSpeechEntry, "the voice that reads problems aloud");
    return std::unique_ptr<kalvora::ui::SpeechEngine>(entry ? entry() : nullptr);
}

// For measuring (bench/startup.sh): with KALVORA_STALL_PROBE set, a 10 ms timer watches the
// windows' thread for its first five seconds of running and says on standard error how late it came
// at most, which is the longest the windows could not answer.
void watchForStalls()
{
    if (!qEnvironmentVariableIsSet("KALVORA_STALL_PROBE"))
        return;
    constexpr int kTickMs = 10;
    constexpr int kWatchMs = 5000;
    auto* watch = new QTimer(qApp);
    watch->setTimerType(Qt::PreciseTimer);
    watch->setInterval(kTickMs);
    auto clock = std::make_shared<QElapsedTimer>();
    auto last = std::make_shared<qint64>(-1); // the watch begins at its first tick, in the event loop
    auto worst = std::make_shared<qint64>(0);
    clock->start();
    QObject::connect(watch, &QTimer::timeout, watch, [watch, clock, last, worst] {
        const qint64 now = clock->elapsed();
        if (*last >= 0)
            *worst = std::max(*worst, now - *last - kTickMs);
        *last = now;
        if (now >= kWatchMs) {
            watch->stop();
            std::cerr << "stall_max_ms=" << *worst << std::endl;
            watch->deleteLater();
        }
    });
    watch->start();
}

// The child to start with: the one --profile names, else the only one. False when the picker asks.
bool chooseStartingChild(int argc, char** argv)
{
    using kalvora::Profiles;
    Profiles::prepare();
    if (argc == 3 && std::strcmp(argv[1], "--profile") == 0) {
        if (const auto wanted = Profiles::find(argv[2])) {
            kalvora::records::useChild(*wanted);
            return true;
        }
        std::cerr << "kalvora: no child's profile is called " << kalvora::quotedWord(argv[2]) << "\n";
        return false;
    }
    // A child whose profile file is damaged is named again in the picker before practising.
    const auto profiles = Profiles::list();
    if (profiles.size() != 1 || profiles.front().incomplete)
        return false;
    kalvora::records::useChild(profiles.front());
    return true;
}

} // namespace

extern "C" Q_DECL_EXPORT int kalvora_windows_main(int argc, char** argv)
{
    static_assert(std::is_same_v<decltype(&kalvora_windows_main), kalvora::WindowsEntry>);
    if (argc >= 3 && std::strcmp(argv[1], "--snapshot") == 0)
        return runSnapshot(argc, argv, argv[2], argc == 5 ? argv[4] : nullptr);

    kalvora::applyWindowSize(argc, argv);
    QApplication app(argc, argv);
    kalvora::ui::setUpMemoryUse();
    kalvora::ui::setSoundPlayerLoader(&loadSoundPlayer);
    kalvora::ui::Speech::instance().setEngineLoader(&loadSpeechEngine);
    QApplication::setApplicationName(QStringLiteral("Kalvora"));
    QApplication::setQuitOnLastWindowClosed(false);
    kalvora::ui::installQtTranslations();
    watchForStalls();
    kalvora::ui::Navigator::instance().setWindowTable(kalvora::windowTable());
    kalvora::tellProfileProblems();
    if (chooseStartingChild(argc, argv))
        kalvora::ui::Navigator::instance().showMainMenu();
    else
        kalvora::ui::Navigator::instance().open("ProfilesFRM");
    if (argc == 2 && std::strcmp(argv[1], "--tour") == 0) {
        kalvora::ui::Messages::setResponder([](const QString&) { return false; });
        QTimer::singleShot(0, [] { tourFrom(0); });
    }
    const int code = QApplication::exec();
    // A sound still being written is finished before the program's statics go.
    kalvora::ui::waitForBuiltInSounds();
    return code;
}
