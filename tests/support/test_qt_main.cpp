#include "app/ui/messages.h"
#include "support/temp_home.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    kalvora::test::useTemporaryHome();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // No test ever waits on a modal box: boxes are recorded and questions answered "yes".
    kalvora::ui::Messages::setResponder([](const QString&) { return true; });
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
