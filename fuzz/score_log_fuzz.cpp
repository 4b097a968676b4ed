// The score log read from any file, and the viewer's part of it.
#include "records/score_log.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("kalvora-fuzz-log-" + std::to_string(getpid()) + ".txt");
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out)
        return 0;
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    kalvora::records::ScoreLog log(file);
    log.addLine("第1次练习成绩：得分：2分");
    const std::string& text = log.text();
    for (std::size_t limit : {std::size_t{0}, std::size_t{1}, size / 2, size}) {
        const std::size_t from = log.shownFrom(limit);
        if (from > text.size())
            std::abort();
        // The shown part starts at a line, or inside the last line (when that alone is longer than
        // the limit) at the start of a character; it never holds more than the limit (unless all fits).
        const bool atLine = from == 0 || text[from - 1] == '\n';
        const std::size_t nextLine = text.find('\n', from);
        const bool inLastLine = nextLine == std::string::npos || nextLine + 1 == text.size();
        const bool atCharacter =
            from == text.size() || (static_cast<unsigned char>(text[from]) & 0xC0) != 0x80;
        if (!(atLine || (inLastLine && atCharacter)) || (from > 0 && text.size() - from > limit))
            std::abort();
    }
    return 0;
}
