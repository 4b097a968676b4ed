/*
 * Holds the snapshot-run flag in one file-local boolean, false until set.
 */
#include "run_mode.h"

namespace kalvora::ui {

namespace {
bool snapshotRun = false;
}

bool isSnapshotRun() { return snapshotRun; }

void setSnapshotRun(bool on) { snapshotRun = on; }

} // namespace kalvora::ui
