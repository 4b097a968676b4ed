#include "app/window_walk.h"

#include "app/window_table.h"
#include "ui/navigator.h"

#include <QApplication>

namespace kalvora::test {

void forEachWindowFace(const std::function<void(const WindowFace&)>& visit)
{
    ui::Navigator::instance().setWindowTable(windowTable());
    for (const ui::WindowEntry& entry : windowTable()) {
        const QString name = QString::fromUtf8(entry.name.data(), static_cast<int>(entry.name.size()));
        ui::FormWindow* window = entry.create();
        window->show();
        window->prepareForSnapshot();
        for (int face = 0; face < window->snapshotFaces(); ++face) {
            if (face > 0)
                window->showSnapshotFace(face);
            QApplication::processEvents();
            visit(WindowFace{*window, name, face});
        }
        window->hide();
        delete window;
    }
}

} // namespace kalvora::test
