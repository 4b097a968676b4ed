#pragma once

#include "facts/fact_record.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace kalvora::facts {

// The child's fact record in the data folder ("znlx.txt"), written whole at every answer so that
// a program killed at any moment leaves either the old or the new record. Every reader reads at
// most as much of it as a whole record can fill; a longer file, or one that is no record (saved
// in another code page), is kept aside whole at the next answer and a new record begins.
std::filesystem::path recordPath();
// The record's file in a child's folder.
std::filesystem::path recordPathIn(const std::filesystem::path& childFolder);
// The record on file in a child's folder (another child's, for a teacher's view).
FactRecord readRecordIn(const std::filesystem::path& childFolder);
// The record on file with the fed answers still waiting to be written.
FactRecord loadRecord();
bool saveRecord(const FactRecord& record);

// Adds one answer to the record on the file as it stands now (other windows and other programs may
// have added theirs), together with the fed answers still waiting: read, change and write happen
// under the folder's lock.
bool noteAnswer(const Fact& fact, bool right, std::optional<int> tenths, Day today);

// The one call of a window that marks an answer: the shown problem "left sign right" and whether
// it was right. Problems that are not basic facts are left out; the window sees no difference
// whatever happens to the file. The answer is written at once, unless it came less than a child's
// answering time after the last write: then it waits for the next write.

void noteShownAnswer(Operation operation, long long left, long long right, bool correct);
void noteShownAnswer(std::string_view left, std::string_view sign, std::string_view right, bool correct);
// Writes the fed answers that are waiting; true when none is left waiting.
bool flushFedAnswers();

} // namespace kalvora::facts
