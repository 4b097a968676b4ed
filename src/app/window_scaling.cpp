#include "window_scaling.h"

#include "core/profiles.h"
#include "ui/art/kept_pictures.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace kalvora {

namespace {

// Whether this run set QT_SCALE_FACTOR itself (and so takes it away again before a restart).
bool& scaleIsOurs()
{
    static bool ours = false;
    return ours;
}

double& appliedScale()
{
    static double scale = 1.0;
    return scale;
}

std::function<void()>& restarter()
{
    static std::function<void()> restart;
    return restart;
}

// The free area of the primary screen (without panels and docks), in logical pixels before any
// scale of ours. A copy of the words is handed over, since Qt takes its own options out of them.
Extent availableScreen(int argc, char** argv)
{
    std::vector<char*> words(argv, argv + argc);
    words.push_back(nullptr);
    int count = argc;
    QGuiApplication probe(count, words.data());
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QSize free = screen->availableGeometry().size();
    return {free.width(), free.height()};
}

// Replaces the running program with a fresh start of itself for the current child.
void startAgain()
{
    art::writeKeptPicturesNow();
    if (scaleIsOurs())
        qunsetenv("QT_SCALE_FACTOR");
    std::vector<std::string> words{"kalvora"};
    if (const auto child = Profiles::current())
        words.insert(words.end(), {"--profile", child->id});
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // Only the program's own output: flushing every open stream would wait for the locks of
    // streams other threads hold (the voice search), and the window would freeze.
    std::fflush(stdout);
    std::fflush(stderr);
    // The program's own file by its name, so the process list still calls it kalvora.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    ::execv(error ? "/proc/self/exe" : self.c_str(), argv.data());
    // Only when the program's own file cannot be started again: it goes on at the old size.
}

} // namespace

void applyWindowSize(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        return;
    const WindowSize size = readWindowSize();
    if (size == WindowSize::Standard)
        return;
    const double scale = windowScale(size, availableScreen(argc, argv), kLargestWindow);
    if (scale == 1.0)
        return;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
    scaleIsOurs() = true;
    appliedScale() = scale;
}

double appliedWindowScale()
{
    return appliedScale();
}

void setRestarter(std::function<void()> restart)
{
    restarter() = std::move(restart);
}

void restartAtNewSize()
{
    // Every other window closes as its own leave would close it; one that stays open (it asked
    // and was told to stay) keeps the program as it is.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->inherits("kalvora::start"))
            continue;
        if (!window->close())
            return;
    }
    if (restarter())
        restarter()();
    else
        startAgain();
}

} // namespace kalvora
