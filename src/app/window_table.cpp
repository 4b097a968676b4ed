#include "window_table.h"

namespace kalvora {

namespace {

template <typename Window>
ui::FormWindow* make()
{
    return new Window();
}

// Sorted by name (byte order: capitals first); the navigator looks names up by binary search.
const ui::WindowEntry kWindows[] = {
    {"", nullptr},
};

} // namespace

std::span<const ui::WindowEntry> windowTable() { return std::span(kWindows).subspan(1); }

} // namespace kalvora
