#include "fact_store.h"

#include "core/program_folder.h"
#include "core/text_file.h"

namespace kalvora::facts {

std::filesystem::path recordPath()
{
    return ProgramFolder::root() / "znlx.txt";
}

FactRecord loadRecord()
{
    return FactRecord::read(readText(recordPath()));
}

bool saveRecord(const FactRecord& record)
{
    return replaceText(recordPath(), record.text());
}

bool noteAnswer(const Fact& fact, bool right, std::optional<int> tenths, Day today)
{
    FactRecord record = loadRecord();
    record.note(fact, right, tenths, today);
    return saveRecord(record);
}

void noteShownAnswer(Operation operation, long long left, long long right, bool correct)
{
    if (const std::optional<Fact> fact = factOf(operation, left, right))
        noteAnswer(*fact, correct, std::nullopt, dayOf(SystemClock::instance().now()));
}

void noteShownAnswer(std::string_view left, std::string_view sign, std::string_view right, bool correct)
{
    if (const std::optional<Fact> fact = factOf(left, sign, right))
        noteAnswer(*fact, correct, std::nullopt, dayOf(SystemClock::instance().now()));
}

} // namespace kalvora::facts
