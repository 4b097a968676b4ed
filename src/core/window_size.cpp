#include "window_size.h"

#include "program_folder.h"
#include "text_file.h"

#include <algorithm>
#include <string>

namespace kalvora {

namespace {

struct Named {
    WindowSize size;
    std::string_view word;
    double scale;
};
constexpr std::array<Named, 4> kNames = {{
    {WindowSize::Automatic, "自动", 0.0},
    {WindowSize::Standard, "标准", 1.0},
    {WindowSize::Large, "大", 1.5},
    {WindowSize::ExtraLarge, "特大", 2.0},
}};

const Named& named(WindowSize size)
{
    return *std::find_if(kNames.begin(), kNames.end(), [size](const Named& n) { return n.size == size; });
}

bool fits(Extent window, double scale, Extent room)
{
    return window.width * scale <= room.width + 1e-9 && window.height * scale <= room.height + 1e-9;
}

// The setting's file in the data folder: one line, the word of the size (GBK with CR LF). Not a
// ".txt": the data folder's text files are a child's files, which a first start moves into the
// child's profile.
std::filesystem::path settingFile()
{
    return ProgramFolder::root() / "window-size.cfg";
}

} // namespace

std::string_view windowSizeWord(WindowSize size)
{
    return named(size).word;
}

WindowSize windowSizeFromWord(std::string_view word)
{
    for (const Named& n : kNames)
        if (n.word == word)
            return n.size;
    return WindowSize::Automatic;
}

double automaticScale(Extent available, Extent largestWindow)
{
    double chosen = 1.0;
    for (const double scale : kAutomaticScales)
        if (fits(largestWindow, scale / 0.9, available))
            chosen = scale;
    return chosen;
}

double windowScale(WindowSize size, Extent available, Extent largestWindow)
{
    if (size == WindowSize::Automatic)
        return automaticScale(available, largestWindow);
    double scale = named(size).scale;
    // A screen that is unknown or smaller than the fixed size: the largest quarter step that fits.
    if (available.width > 0 && available.height > 0)
        while (scale > 1.0 && !fits(largestWindow, scale, available))
            scale -= 0.25;
    return scale;
}

WindowSize readWindowSize()
{
    std::string text = readText(settingFile());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return windowSizeFromWord(text);
}

bool writeWindowSize(WindowSize size)
{
    return replaceText(settingFile(), std::string(windowSizeWord(size)) + "\r\n");
}

} // namespace kalvora
