#pragma once

#include <filesystem>

namespace kalvora::practice {

// A file a drill tried to save.
struct SaveOutcome {
    std::filesystem::path file;
    bool saved = false;
};

} // namespace kalvora::practice
