#pragma once

namespace kalvora::ui {

// True while the program renders its window gallery (--snapshot): windows then skip steps that
// reach outside the program, such as installing the desktop menu entry.
bool isSnapshotRun();
void setSnapshotRun(bool on);

} // namespace kalvora::ui
