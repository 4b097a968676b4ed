/*
 * Parses the words of the mark command into a MarkRequest and passes it to a marking runner
 * installed from outside through setMarkRunner. parse checks that every named page exists and has
 * a PDF, PNG or JPEG extension, collects the --set files, and fills in a default output folder
 * beside the first page. markCommand returns 2 for bad words before it looks at the runner, and 1
 * while no runner has been set.
 */
#include "mark_command.h"

#include "core/texts.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>

namespace kalvora::cli {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kName = "kalvora mark: ";

// Stays null until setMarkRunner is called; while it is null, markCommand marks nothing and
// returns 1.
marking::MarkRunner markRunner = nullptr;

bool readableKind(const fs::path& path)
{
    // Only the extension is compared, after lowercasing, so "Scan.JPG" is accepted; the file's
    // contents are never looked at.
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".pdf" || extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

bool isFile(const std::string& path)
{
    // The error_code overload is used, so a path that cannot be examined counts as not a file and
    // nothing is thrown.
    std::error_code failed;
    return fs::is_regular_file(path, failed);
}

std::optional<marking::MarkRequest> parse(const std::vector<std::string>& args, std::ostream& err)
{
    marking::MarkRequest request;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "--out" || word == "--set") {
            // An empty value counts as missing, so "--out" followed by an empty word is refused.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                err << kName << word << " needs " << (word == "--out" ? "DIR" : "FILE") << "\n";
                return std::nullopt;
            }
            const std::string& value = args[++i];
            if (word == "--out") {
                // A later --out replaces an earlier one, while each --set adds one more file.
                request.outFolder = value;
                continue;
            }
            // Set files must exist, but unlike the pages they are not checked for a PDF, PNG or
            // JPEG extension.
            if (!isFile(value)) {
                err << kName << "no set file " << quotedWord(value) << "\n";
                return std::nullopt;
            }
            request.setFiles.push_back(value);
            continue;
        }
        // Any word with a leading dash is read as an option, so a page file whose name starts with
        // a dash cannot be named here.
        if (word.starts_with("-")) {
            err << kName << "unknown option " << quotedWord(word) << " (" << kMarkUsage << ")\n";
            return std::nullopt;
        }
        if (!isFile(word)) {
            err << kName << "no file " << quotedWord(word) << "\n";
            return std::nullopt;
        }
        if (!readableKind(word)) {
            err << kName << quotedWord(word) << " is not a PDF, PNG or JPEG file\n";
            return std::nullopt;
        }
        request.files.push_back(word);
    }
    if (request.files.empty()) {
        err << kName << "name the scanned pages to mark (" << kMarkUsage << ")\n";
        return std::nullopt;
    }
    if (request.outFolder.empty())
        request.outFolder = (fs::absolute(request.files.front()).parent_path() / kMarkFolder).string();
    return request;
}

} // namespace

void setMarkRunner(marking::MarkRunner runner)
{
    markRunner = runner;
}

int markCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const auto request = parse(args, err);
    if (!request)
        return 2;
    if (!markRunner) {
        err << kName << "the marking is not part of this program\n";
        return 1;
    }
    return markRunner(*request, out, err);
}

} // namespace kalvora::cli
