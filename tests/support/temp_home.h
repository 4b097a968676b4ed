#pragma once

#include <filesystem>

namespace kalvora::test {

// Points KALVORA_HOME at a fresh temporary folder for the whole test run and removes it at exit.
std::filesystem::path useTemporaryHome();

// A fresh, empty sub-folder of the temporary home, for one test.
std::filesystem::path freshFolder(const char* name);

} // namespace kalvora::test
