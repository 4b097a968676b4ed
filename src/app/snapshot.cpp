#include "snapshot.h"

#include "ui/navigator.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <iostream>

namespace kalvora {

int renderSnapshots(const QString& folder)
{
    if (!QDir().mkpath(folder)) {
        std::cerr << "kalvora: cannot create " << folder.toStdString() << '\n';
        return 1;
    }
    int failures = 0;
    for (const ui::WindowEntry& entry : ui::Navigator::instance().windowTable()) {
        const QString name = QString::fromUtf8(entry.name.data(), static_cast<int>(entry.name.size()));
        ui::FormWindow* window = entry.create();
        window->show();
        window->prepareForSnapshot();
        QApplication::processEvents();
        const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
        if (!window->grab().save(path, "PNG")) {
            std::cerr << "kalvora: cannot write " << path.toStdString() << '\n';
            ++failures;
        }
        // Windows that only hide themselves are removed here all the same.
        window->hide();
        delete window;
    }
    return failures;
}

} // namespace kalvora
