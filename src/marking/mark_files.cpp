#include "mark_files.h"
#include "answer_reader.h"

#include "mark_run.h"
#include "mark_tables.h"
#include "pdf_pages.h"

#include "core/text_file.h"

#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <set>

namespace kalvora::marking {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kName = "kalvora mark: ";

std::string fileBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string lowerExtension(const fs::path& path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// The set files named with --set, then every set file in the folders of the given files; a set
// met twice is kept once. False (with one line on err) when a named file is not a set file.
bool loadSets(const MarkRequest& request, std::vector<ClassSetFile>& sets, std::ostream& err)
{
    const auto add = [&](const ClassSetFile& set) {
        if (std::none_of(sets.begin(), sets.end(), [&](const ClassSetFile& s) { return s.id == set.id; }))
            sets.push_back(set);
    };
    for (const std::string& path : request.setFiles) {
        const auto set = readSetFile(fileBytes(path));
        if (!set) {
            err << kName << "\"" << path << "\" is not a set file (" << kSetFileSuffix << ")\n";
            return false;
        }
        add(*set);
    }
    std::set<fs::path> folders;
    for (const std::string& file : request.files)
        folders.insert(fs::absolute(file).parent_path());
    for (const fs::path& folder : folders) {
        std::error_code failed;
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder, failed))
            if (entry.path().string().ends_with(kSetFileSuffix))
                found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        for (const fs::path& path : found)
            if (const auto set = readSetFile(fileBytes(path)))
                add(*set);
    }
    return true;
}

// Every page of the files, named by where it came from; a file that gives no page is unread.
std::vector<PageImage> loadPages(const MarkRequest& request, std::vector<UnreadPage>& unread)
{
    std::vector<PageImage> pages;
    for (const std::string& file : request.files) {
        const std::string shown = fs::path(file).filename().string();
        if (lowerExtension(file) == ".pdf") {
            RenderedPages rendered = renderPdfPages(file, kScanDpi);
            if (!rendered.error.empty())
                unread.push_back({shown, rendered.error});
            for (std::size_t i = 0; i < rendered.pages.size(); ++i)
                pages.push_back({std::move(rendered.pages[i]), shown + " 第" + std::to_string(i + 1) + "页"});
            continue;
        }
        cv::Mat image = cv::imread(file, cv::IMREAD_GRAYSCALE);
        if (image.empty())
            unread.push_back({shown, "不是可以打开的图片"});
        else
            pages.push_back({std::move(image), shown});
    }
    return pages;
}

// Whether the handwriting reader can weigh this answer: digits, perhaps a decimal point, or a
// quotient and remainder. Any other answer (a sign, a letter, a fraction) is left to the teacher.
bool readsAsDigits(std::string_view answer)
{
    constexpr std::string_view kEllipsis = "……";
    if (answer.empty())
        return false;
    for (std::size_t i = 0; i < answer.size();) {
        if (answer.substr(i).starts_with(kEllipsis)) {
            i += kEllipsis.size();
        } else if ((answer[i] >= '0' && answer[i] <= '9') || answer[i] == '.') {
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

// The handwriting reader where its model is there; without it every written answer is left to
// the teacher, which is said once.
ReadBox boxReader(std::ostream& err)
{
    std::optional<DigitModel> model = DigitModel::load(DigitModel::defaultPath());
    if (!model) {
        err << kName << "the handwriting model is missing; written answers are left to check (待查)\n";
        return inkOnlyReader;
    }
    auto reader = std::make_shared<const AnswerReader>(std::move(*model));
    return [reader](const cv::Mat& grey, std::string_view right) {
        return readsAsDigits(right) ? reader->read(grey, right) : inkOnlyReader(grey, right);
    };
}

} // namespace

int markFiles(const MarkRequest& request, std::ostream& out, std::ostream& err)
{
    std::vector<ClassSetFile> sets;
    if (!loadSets(request, sets, err))
        return 2;
    std::vector<UnreadPage> unopened;
    const std::vector<PageImage> pages = loadPages(request, unopened);
    MarkRun run = markPages(pages, sets, boxReader(err));
    run.unread.insert(run.unread.begin(), unopened.begin(), unopened.end());

    // Everything is made first and written file by file, each whole or not at all.
    std::vector<std::pair<std::string, std::string>> outputs = {{std::string(kMarksFile), marksCsv(run)}};
    for (const ClassSetFile& set : run.sets) {
        const std::string name = run.sets.size() == 1 ? "成绩登记表.csv" : "成绩登记表-" + set.id + ".csv";
        outputs.emplace_back(name, filledMarkSheetCsv(run, set));
    }
    bool written = makeFolder(request.outFolder);
    if (!written)
        err << kName << "cannot make the folder \"" << request.outFolder << "\"\n";
    for (const auto& [name, bytes] : outputs)
        if (written && !writeBytes(fs::path(request.outFolder) / name, bytes)) {
            err << kName << "cannot write \"" << (fs::path(request.outFolder) / name).string() << "\"\n";
            written = false;
        }

    for (const MarkedPaper& paper : run.papers)
        out << summaryLine(paper) << "\n";
    for (const UnreadPage& page : run.unread)
        err << page.source << "：" << page.reason << "\n";
    return written && run.unread.empty() ? 0 : 1;
}

} // namespace kalvora::marking
