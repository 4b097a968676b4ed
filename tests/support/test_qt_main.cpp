#include "support/temp_home.h"
#include "ui/messages.h"

#include <QApplication>
#include <QStyleHints>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const auto home = kalvora::test::useTemporaryHome();
    // Desktop integration (menu entries) goes to the temporary folder too, never the real home.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((home / "xdg-data").string()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // Tests click at once after opening a window; the guard against the rest of a double click
    // that opened it is tested where it is switched on again.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
    // No test ever waits on a modal box: boxes are recorded and questions answered "yes".
    kalvora::ui::Messages::setResponder([](const QString&) { return true; });
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
