#pragma once

#include "ui/form_window.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace kalvora::test {

// How the practice record's guard test makes one practising window take an answer: as a child
// would, with clicks and keys on the shown window (a run started where the window needs it).
struct RecordDriver {
    std::string_view window; // the window's name in the table ("Form1")
    std::string_view title;  // the window's Chinese name, as its runs in the record name it
    void (*answerOne)(ui::FormWindow& window);
};

// Each family's drivers register themselves from their own file; returns true so a file can
// register with a namespace-scope constant.
bool registerRecordDrivers(std::initializer_list<RecordDriver> drivers);
const std::vector<RecordDriver>& recordDrivers();

} // namespace kalvora::test
