// GBK decoding and encoding, and the text-file reader, on any bytes.
#include "core/gbk.h"
#include "core/text_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kalvora;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = fromGbk(bytes);
    if (!isUtf8(text))
        std::abort(); // decoding always gives well-formed UTF-8
    toGbk(bytes);
    toGbk(text);

    // The file reader, with a limit taken from the first byte.
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("kalvora-fuzz-" + std::to_string(getpid()) + ".txt");
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out)
        return 0;
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    const std::size_t limit = size > 0 ? data[0] : 1;
    const TextPart part = readTextStart(file, limit);
    if (part.complete != (size <= limit) || (part.complete && part.text != text))
        std::abort();
    return 0;
}
