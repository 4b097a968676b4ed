#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A class set as the marking needs it, kept in a small text file beside the set's PDF: every
// paper's name and pages, and every answer box with its place and its right answer. A page's code
// names the set and the paper; this file gives the rest.
namespace kalvora::marking {

inline constexpr std::string_view kSetFileSuffix = ".kalvora-set";

struct SetBox {
    int problem = 0;                            // 0-based
    int page = 0;                               // 0-based within the paper
    double x = 0, y = 0, width = 0, height = 0; // cm from the sheet's top-left corner
    std::string answer;
    bool operator==(const SetBox&) const = default;
};

struct SetPaper {
    int number = 1; // 1-based within the set
    std::string name;
    int pages = 1;
    int problems = 0;
    std::vector<SetBox> boxes;
    bool operator==(const SetPaper&) const = default;
};

struct ClassSetFile {
    std::string id;
    std::string title;
    std::vector<SetPaper> papers;
    bool operator==(const ClassSetFile&) const = default;
};

// UTF-8, one record a line, fields parted by tabs.
std::string setFileText(const ClassSetFile& set);
// nullopt when the text is not a set file or is damaged.
std::optional<ClassSetFile> readSetFile(std::string_view text);

} // namespace kalvora::marking
