#pragma once

#include "ui/navigator.h"

#include <span>

namespace kalvora {

// Every window of the program by name, sorted; read by the navigator and by --snapshot.
std::span<const ui::WindowEntry> windowTable();

} // namespace kalvora
