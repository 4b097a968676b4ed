#pragma once

#include "ui/form_window.h"

#include <QString>

#include <functional>

namespace kalvora {

// Creates every window of the installed window table in turn, shows it as the gallery does and
// calls visit once per face (0 = the opening face), with the window shown and its events processed.
void forEachWindowFace(const std::function<void(ui::FormWindow&, const QString& name, int face)>& visit);

// Renders every window of the window table, in its opening state, to DIR/<window name>.png.
// Returns the number of windows that could not be written (0 = all written).
int renderSnapshots(const QString& folder);

} // namespace kalvora
