// The floor of a start on this machine for bench/startup.sh: a borderless Qt window of the main
// menu's size with one Chinese label in the interface font, started the way Kalvora starts. What
// Kalvora's own start costs is what it takes beyond this.
#include <QApplication>
#include <QFont>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("天天练一练，口算快又准！"));
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 24));
    window.setAlignment(Qt::AlignCenter);
    window.resize(677, 517);
    window.show();
    return QApplication::exec();
}
