/*
 * Writes a class set as tab-separated lines and reads it back: a fixed head line, one set line,
 * then each paper line followed by its box lines. Writing blanks tabs and line breaks inside text
 * fields so each record keeps its field count. Reading splits each line on tabs, parses numbers
 * strictly and refuses the whole text on any unknown or malformed record.
 */
#include "class_set_file.h"

#include <charconv>
#include <cstdio>

namespace kalvora::marking {

namespace {

constexpr std::string_view kHead = "kalvora-set\t1";

// Three decimals keep a hundredth of a millimetre: 2.5 is written "2.500" and reads back as 2.5,
// but 1.23456 comes back as 1.235.
std::string cm(double value)
{
    char out[32];
    std::snprintf(out, sizeof out, "%.3f", value);
    return out;
}

// A name or an answer never holds a tab or a line break; any that slipped in become blanks.
std::string field(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return out;
}

// Empty fields are kept, so "a\t\tb" gives three parts and a line without tabs gives one; f[0]
// below therefore always exists.
std::vector<std::string_view> fields(std::string_view line)
{
    std::vector<std::string_view> out;
    std::size_t at = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', at);
        out.push_back(line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at));
        if (tab == std::string_view::npos)
            return out;
        at = tab + 1;
    }
}

// A number must fill the whole field: "12" passes, while "12x", "" or " 12" fail.
template <typename T> bool read(std::string_view text, T& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

} // namespace

std::string setFileText(const ClassSetFile& set)
{
    std::string out = std::string(kHead) + "\n";
    out += "set\t" + field(set.id) + "\t" + field(set.title) + "\n";
    for (const SetPaper& paper : set.papers) {
        out += "paper\t" + std::to_string(paper.number) + "\t" + std::to_string(paper.pages) + "\t" +
               std::to_string(paper.problems) + "\t" + field(paper.name) + "\n";
        for (const SetBox& box : paper.boxes)
            out += "box\t" + std::to_string(box.problem) + "\t" + std::to_string(box.page) + "\t" +
                   cm(box.x) + "\t" + cm(box.y) + "\t" + cm(box.width) + "\t" + cm(box.height) + "\t" +
                   field(box.answer) + "\n";
    }
    return out;
}

std::optional<ClassSetFile> readSetFile(std::string_view text)
{
    ClassSetFile set;
    bool head = false, named = false;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // A '\r' before the '\n' is dropped so that files with CRLF line ends read the same.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        if (!head) {
            if (line != kHead)
                return std::nullopt;
            head = true;
            continue;
        }
        const std::vector<std::string_view> f = fields(line);
        // Each record needs its exact field count; a later set line replaces the id and title.
        if (f[0] == "set" && f.size() == 3) {
            set.id = std::string(f[1]);
            set.title = std::string(f[2]);
            named = true;
        } else if (f[0] == "paper" && f.size() == 5) {
            SetPaper paper;
            if (!read(f[1], paper.number) || !read(f[2], paper.pages) || !read(f[3], paper.problems))
                return std::nullopt;
            paper.name = std::string(f[4]);
            set.papers.push_back(std::move(paper));
        } else if (f[0] == "box" && f.size() == 8 && !set.papers.empty()) {
            SetBox box;
            if (!read(f[1], box.problem) || !read(f[2], box.page) || !read(f[3], box.x) ||
                !read(f[4], box.y) || !read(f[5], box.width) || !read(f[6], box.height))
                return std::nullopt;
            box.answer = std::string(f[7]);
            set.papers.back().boxes.push_back(std::move(box));
        } else {
            return std::nullopt;
        }
    }
    // Text with only the head, or without a set line, is refused.
    if (!head || !named)
        return std::nullopt;
    return set;
}

} // namespace kalvora::marking
