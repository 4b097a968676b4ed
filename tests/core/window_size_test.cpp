/*
 * Tests the window scale chosen for a screen and the stored window-size setting. automaticScale
 * and windowScale both take the available screen extent and the window's extent at 100 %, and the
 * expected factors run from 1.0 to 2.0 in quarter steps. The setting goes through writeWindowSize
 * and readWindowSize, which share one file under the program folder, so the third test removes
 * that file before it starts and again when it ends.
 */
#include "core/program_folder.h"
#include "core/window_size.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kalvora {
namespace {

// Window extent at a scale of 1.0; each expected scale multiplies both sides, so 1.5 gives 1200 ×
// 900.
constexpr Extent kLargest{800, 600};

TEST(WindowSize, AutomaticTakesTheLargestStepThatLeavesATenthOfTheScreenFree)
{
    struct Case {
        Extent available;
        double scale;
    };
    const Case cases[] = {
        {{1920, 1080}, 1.5},  // 1200 × 900 fits 1728 × 972; 1400 × 1050 is too tall
        {{1920, 1040}, 1.5},  // a task bar of 40 pixels changes nothing
        {{1366, 768}, 1.0},   // 1000 × 750 is more than 691 high
        {{1280, 1024}, 1.25}, // 1000 × 750 fits 1152 × 921; 1200 is too wide
        {{2560, 1440}, 2.0},  // 1600 × 1200 fits 2304 × 1296
        {{3840, 2160}, 2.0},  // never above 200 %
        {{1920, 1167}, 1.75}, // 1400 × 1050 just fits 1728 × 1050.3
        {{1920, 1166}, 1.5},  // one pixel less: 1049.4 high
        {{1024, 600}, 1.0},   // even 100 % does not fit: 100 %
        {{0, 0}, 1.0},        // no screen known
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(automaticScale(c.available, kLargest), c.scale)
            << c.available.width << "×" << c.available.height;
    // The Automatic setting gives the same factor as automaticScale for the same screen.
    EXPECT_DOUBLE_EQ(windowScale(WindowSize::Automatic, {1920, 1080}, kLargest), 1.5);
}

TEST(WindowSize, FixedSizesShrinkOnlyWhereTheLargestWindowWouldNotFitTheScreen)
{
    struct Case {
        WindowSize size;
        Extent available;
        double scale;
    };
    // The expected values fit the whole screen rather than nine tenths of it: ExtraLarge on 1920 ×
    // 1080 gets 1.75 because 1400 × 1050 fits 1080 high while 2.0 would need 1200, and no case
    // goes below 1.0.
    const Case cases[] = {
        {WindowSize::Standard, {1920, 1080}, 1.0},   {WindowSize::Large, {1920, 1080}, 1.5},
        {WindowSize::ExtraLarge, {3840, 2160}, 2.0}, {WindowSize::ExtraLarge, {1920, 1080}, 1.75},
        {WindowSize::ExtraLarge, {1366, 768}, 1.25}, {WindowSize::Large, {1366, 768}, 1.25},
        {WindowSize::Large, {1024, 600}, 1.0},       {WindowSize::Standard, {640, 480}, 1.0},
        {WindowSize::ExtraLarge, {0, 0}, 2.0}, // no screen known: as chosen
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(windowScale(c.size, c.available, kLargest), c.scale)
            << windowSizeWord(c.size) << " on " << c.available.width << "×" << c.available.height;
}

TEST(WindowSize, TheSettingIsKeptAsAWordAndADamagedOneIsAutomatic)
{
    const std::filesystem::path file = ProgramFolder::root() / "window-size.cfg";
    // Starting from no file means a setting left by an earlier run cannot satisfy the first check.
    std::filesystem::remove(file);
    EXPECT_EQ(readWindowSize(), WindowSize::Automatic); // never chosen
    for (const WindowSize size : kWindowSizes) {
        ASSERT_TRUE(writeWindowSize(size));
        EXPECT_EQ(readWindowSize(), size) << windowSizeWord(size);
    }
    ASSERT_TRUE(writeWindowSize(WindowSize::Large));
    EXPECT_EQ(test::fileBytes(file), "\xB4\xF3\r\n"); // "大" in GBK with CR LF

    // Each of these contents must read back as Automatic rather than fail.
    for (const char* damaged : {"", "\xB4", "huge\r\n", "\xCC\xD8\xB4\xF3\xB4\xF3\r\n", "\xFF\xFE\x00\x01"}) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
        EXPECT_EQ(readWindowSize(), WindowSize::Automatic) << damaged;
    }
    std::filesystem::remove(file);
    // A folder with the file's name makes reading fall back to Automatic and makes writing report
    // failure.
    std::filesystem::create_directory(file); // not a file at all
    EXPECT_EQ(readWindowSize(), WindowSize::Automatic);
    EXPECT_FALSE(writeWindowSize(WindowSize::Large));
    std::filesystem::remove(file);
}

} // namespace
} // namespace kalvora
