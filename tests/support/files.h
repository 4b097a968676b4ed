#pragma once

#include <filesystem>
#include <string>

namespace kalvora::test {

// The raw bytes of a file, as written to disk ("" when it cannot be read).
std::string fileBytes(const std::filesystem::path& path);

} // namespace kalvora::test
