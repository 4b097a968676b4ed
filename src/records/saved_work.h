#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora::records {

// One folder of saved work and the button that shows it in the saved-work manager.
struct SavedWorkCategory {
    std::string_view button;  // the button's designer name
    std::string_view folder;  // the folder under the program folder
    std::string_view caption; // what the manager says it shows (also the button's tooltip)
};

inline constexpr std::array<SavedWorkCategory, 10> kSavedWorkCategories = {{
    {"Picture2", "ttlss", "每日练习-标准练习保存内容"},
    {"Picture3", "mnki", "每日练习-模拟考场保存内容"},
    {"Picture4", "glys", "每日练习-规律运算保存内容"},
    {"Picture6", "zdtu", "每日练习-最大填数保存内容"},
    {"Picture7", "ujvh", "每日练习-时间转换保存内容"},
    {"Picture5", "uuhb", "每日练习-竖式黑板保存内容"},
    {"Picture8", "jwxt", "试卷生成系统保存内容"},
    {"Picture10", "ntbbx", "难题百宝箱练习保存内容"},
    {"Picture9", "xzt", "选择题特别训练保存内容"},
    {"Picture11", "fubj", "分数比较保存内容"},
}};

// The saved-work manager: one category folder at a time, its files, the text of one of them.
class SavedWork {
  public:
    // Starts on the standard practice's folder under the given program folder.
    explicit SavedWork(std::filesystem::path root);

    // Switches to category index (0-9 in the table above).
    void choose(std::size_t category);

    std::size_t category() const { return category_; }
    std::filesystem::path folder() const;
    // What is shown: "当前显示内容：" and the category, or the file name once a file is read.
    const std::string& contentLabel() const { return contentLabel_; }

    // The name to show for a file name's bytes: the name itself when it is UTF-8, else the name
    // read as GBK (files saved by older programs). Reading and deleting go by the bytes.
    static std::string shownName(std::string_view fileName);

    // The file names (their bytes) in the current folder, sorted; a missing folder lists nothing (it is not
    // created here: the exercise that saves into it creates it).
    std::vector<std::string> files() const;

    // Reads a listed file (GBK on disk); the content label then shows just the file name. A name that is
    // not in the list reads nothing. Only the file's start is read (kShownTextLimit); a note at the
    // end then says that the rest is not shown.
    std::optional<std::string> read(std::string_view name);

    // What became of a file the user deleted.
    enum class Removal { Trashed, Deleted, Failed };
    // Moves a file to the desktop's trash (true when it did); the window supplies the desktop's way.
    using MoveToTrash = std::function<bool(const std::filesystem::path&)>;

    // Removes a listed file: into the trash, so that a mis-click can be undone, or deleted where no
    // trash takes it. Only plain names found in the current folder's list are touched, so no outside
    // text can reach a file elsewhere.
    Removal remove(std::string_view name, const MoveToTrash& moveToTrash = {});

    // Whether a listed file is a saved wrong-problem file of the standard practice, which the
    // mistake book can practise again.
    bool isMistakeFile(std::string_view name) const;
    // The full path of a listed file, or nothing for a name that is not listed.
    std::optional<std::filesystem::path> pathOf(std::string_view name) const;

  private:
    bool listed(std::string_view name) const;

    std::filesystem::path root_;
    std::size_t category_ = 0;
    std::string contentLabel_;
};

} // namespace kalvora::records
