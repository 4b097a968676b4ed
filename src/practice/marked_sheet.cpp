#include "marked_sheet.h"

#include "core/profiles.h"
#include "core/text_file.h"
#include "core/texts.h"

namespace kalvora::practice {

SaveOutcome saveReport(std::string_view folder, const std::string& fileName, const std::string& report)
{
    SaveOutcome outcome;
    outcome.file = Profiles::savedWork(folder) / fileName;
    outcome.saved = appendText(outcome.file, report + std::string(kCrLf));
    return outcome;
}

} // namespace kalvora::practice
