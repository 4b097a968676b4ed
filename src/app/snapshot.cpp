#include "snapshot.h"

#include "ui/navigator.h"
#include "ui/speech.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <iostream>

namespace kalvora {

namespace {

// The faces show every control as it is when a voice is there; a picture never speaks.
class QuietVoice final : public ui::SpeechEngine {
  public:
    void say(const QString&) override {}
};

} // namespace

void forEachWindowFace(const std::function<void(ui::FormWindow&, const QString& name, int face)>& visit)
{
    if (!ui::Speech::instance().hasVoice())
        ui::Speech::instance().setEngine(std::make_unique<QuietVoice>());
    for (const ui::WindowEntry& entry : ui::Navigator::instance().windowTable()) {
        const QString name = QString::fromUtf8(entry.name.data(), static_cast<int>(entry.name.size()));
        ui::FormWindow* window = entry.create();
        window->show();
        window->prepareForSnapshot();
        for (int face = 0; face < window->snapshotFaces(); ++face) {
            if (face > 0)
                window->showSnapshotFace(face);
            QApplication::processEvents();
            visit(*window, name, face);
        }
        // Windows that only hide themselves are removed here all the same.
        window->hide();
        delete window;
    }
}

int renderSnapshots(const QString& folder)
{
    if (!QDir().mkpath(folder)) {
        std::cerr << "kalvora: cannot create " << folder.toStdString() << '\n';
        return 1;
    }
    int failures = 0;
    forEachWindowFace([&](ui::FormWindow& window, const QString& name, int face) {
        // The first face is the window's own picture; further faces are numbered from 2.
        const QString file = face == 0 ? name : QStringLiteral("%1-%2").arg(name).arg(face + 1);
        const QString path = QDir(folder).filePath(file + QStringLiteral(".png"));
        if (!window.grab().save(path, "PNG")) {
            std::cerr << "kalvora: cannot write " << path.toStdString() << '\n';
            ++failures;
        }
    });
    return failures;
}

} // namespace kalvora
