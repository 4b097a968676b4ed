/*
 * Small text helpers: decimal numbers, joining and splitting lines at CR LF, the local clock with
 * its fixed-width date, time and elapsed texts built on one snprintf helper, and the escaping of a
 * typed word for one-line messages.
 */
#include "texts.h"

#include "gbk.h"

#include <cstdio>
#include <ctime>

namespace kalvora {

std::string decimal(long long n)
{
    return std::to_string(n);
}

std::string joinCrLf(const std::vector<std::string>& lines)
{
    std::string out;
    // The separator goes only before each line after the first, so an empty vector gives "" and a
    // single line comes back unchanged.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += kCrLf;
        out += lines[i];
    }
    return out;
}

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The loop stops once start passes the text's end, so a final line end adds no empty line and
    // an empty text gives no lines; "a\r\n\r\nb" gives "a", "" and "b".
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::size_t stop = end;
        // Only a CR right before the LF (or at the very end of the text) is dropped; a CR anywhere
        // else stays in the line.
        if (stop > start && text[stop - 1] == '\r')
            --stop;
        lines.emplace_back(text.substr(start, stop - start));
        start = end + 1;
    }
    return lines;
}

ClockTime SystemClock::now() const
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

const SystemClock& SystemClock::instance()
{
    static const SystemClock clock;
    return clock;
}

namespace {
std::string format3(const char* pattern, int a, int b, int c)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, a, b, c);
    return buf;
}
} // namespace

std::string dateText(const ClockTime& t)
{
    return format3("%04d年%02d月%02d日", t.year, t.month, t.day);
}

std::string timeText(const ClockTime& t)
{
    return format3("%02d时%02d分%02d秒", t.hour, t.minute, t.second);
}

std::string elapsedText(long long seconds)
{
    // Negative seconds show as zero and hours do not wrap at a day: 3725 gives "01时02分05秒", 90000
    // gives "25时00分00秒".
    if (seconds < 0)
        seconds = 0;
    const long long hours = seconds / 3600;
    return format3("%02d时%02d分%02d秒", static_cast<int>(hours), static_cast<int>(seconds / 60 % 60),
                   static_cast<int>(seconds % 60));
}

std::string clockStamp(const ClockTime& t)
{
    return dateText(t) + timeText(t);
}

std::string quotedWord(std::string_view word)
{
    // Validity is judged for the whole word: when any of it is malformed, every byte from 0x80 up
    // is escaped as \xNN, otherwise multibyte characters pass through as they are.
    const bool wellFormed = isUtf8(word);
    std::string quoted = "\"";
    for (const char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\r') {
            quoted += "\\r";
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && !wellFormed)) {
            constexpr char kHex[] = "0123456789abcdef";
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xF];
        } else {
            quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

} // namespace kalvora
