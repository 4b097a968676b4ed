#pragma once

namespace kalvora::ui {

// The program's memory policy, set once at start: large pictures get mappings of their own, so
// the memory of a closed window's pictures goes back to the system as soon as they are freed, and
// the picture cache holds about what one window paints.
void setUpMemoryUse();

// After a window has gone, hands back what it used: the heap pages freed with it and the pages of
// the font files that its texts read (clean pages of read-only mappings, which the system reads
// again from its cache when a text needs them). Runs after the current event, and once more when
// Qt's font cache has let go of the fonts of the closed window.
void releaseMemorySoon();

// The same at once; for tests and for the tour.
void releaseMemoryNow();

} // namespace kalvora::ui
