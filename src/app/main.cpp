#include "app/snapshot.h"
#include "app/version.h"
#include "app/window_table.h"
#include "cli/command_line.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/run_mode.h"
#include "ui/translations.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstring>
#include <iostream>

namespace {

// --snapshot DIR: every window to DIR/<name>.png, offscreen, with a throw-away data folder.
int runSnapshot(int argc, char** argv, const char* folder)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("KALVORA_HOME") && home.isValid())
        qputenv("KALVORA_HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    kalvora::ui::setSnapshotRun(true);
    kalvora::ui::Messages::setResponder([](const QString&) { return false; });
    kalvora::ui::Navigator::instance().setWindowTable(kalvora::windowTable());
    return kalvora::renderSnapshots(QString::fromLocal8Bit(folder)) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "kalvora " << kalvora::kVersion << '\n';
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--snapshot") == 0) {
        if (argc != 3) {
            std::cerr << "usage: kalvora --snapshot DIR\n";
            return 2;
        }
        return runSnapshot(argc, argv, argv[2]);
    }
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (const auto status = kalvora::cli::runCommandLine(words, std::cout, std::cerr))
        return *status;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalvora"));
    QApplication::setQuitOnLastWindowClosed(false);
    kalvora::ui::installQtTranslations();
    kalvora::ui::Navigator::instance().setWindowTable(kalvora::windowTable());
    kalvora::ui::Navigator::instance().showMainMenu();
    return QApplication::exec();
}
