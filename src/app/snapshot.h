#pragma once

#include <QString>

namespace kalvora {

// Renders every window of the window table, in its opening state, to DIR/<window name>.png.
// Returns the number of windows that could not be written (0 = all written).
int renderSnapshots(const QString& folder);

} // namespace kalvora
