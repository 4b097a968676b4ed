#include "app/window_walk.h"

#include "app/snapshot.h"
#include "app/window_table.h"
#include "ui/navigator.h"

namespace kalvora::test {

void forEachWindowFace(const std::function<void(const WindowFace&)>& visit)
{
    ui::Navigator::instance().setWindowTable(windowTable());
    kalvora::forEachWindowFace([&](ui::FormWindow& window, const QString& name, int face) {
        visit(WindowFace{window, name, face});
    });
}

} // namespace kalvora::test
