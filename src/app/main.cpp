#include "app/window_table.h"
#include "cli/command_line.h"

#include <QApplication>
#include <iostream>

int main(int argc, char** argv)
{
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (const auto status = kalvora::cli::runCommandLine(words, std::cout, std::cerr))
        return *status;

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    kalvora::ui::Navigator::instance().setWindowTable(kalvora::windowTable());
    kalvora::ui::Navigator::instance().showMainMenu();
    return QApplication::exec();
}
