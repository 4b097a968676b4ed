// The command line on any words (the input's NUL bytes separate them). Options that write files
// are taken out, so the fuzzer never writes where its words say.
#include "cli/command_line.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            words.emplace_back();
        else
            words.back() += static_cast<char>(data[i]);
    }
    if (words.size() > 12)
        return 0;
    for (std::string& word : words)
        if (word == "--pdf" || word == "--answer-file" || word == "--snapshot")
            word = "--gbk";
    std::ostringstream out, err;
    const auto status = kalvora::cli::runCommandLine(words, out, err);
    if (status && *status != 0 && *status != 2)
        __builtin_trap();
    return 0;
}
