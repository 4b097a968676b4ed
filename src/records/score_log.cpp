#include "score_log.h"

#include "core/program_folder.h"
#include "core/text_file.h"

#include <algorithm>

namespace kalvora::records {

ScoreLog::ScoreLog(std::filesystem::path file) : file_(std::move(file)), text_(readText(file_)) {}

std::filesystem::path ScoreLog::defaultFile()
{
    return ProgramFolder::root() / "cjb.txt";
}

void ScoreLog::addStartLine(const ClockTime& now)
{
    text_ += clockStamp(now);
    text_ += "启动软件";
    text_ += kCrLf;
}

void ScoreLog::addLine(std::string_view line)
{
    text_ += line;
    text_ += kCrLf;
}

void ScoreLog::addEndLine(const ClockTime& now)
{
    text_ += clockStamp(now);
    text_ += "退出本软件";
}

bool ScoreLog::write() const
{
    return replaceText(file_, text_ + std::string(kCrLf));
}

bool ScoreLog::clear()
{
    return replace(std::string(kClearedLog));
}

bool ScoreLog::replace(std::string text)
{
    // The log takes what the user asked for even when the disk refuses it, so the next write
    // (leaving the practice) tries again and nothing typed is lost.
    text_ = std::move(text);
    return write();
}

std::size_t ScoreLog::shownFrom(std::size_t limit) const
{
    if (text_.size() <= limit)
        return 0;
    // The first line that begins inside the last `limit` bytes; a line is never cut.
    const std::size_t lineEnd = text_.find('\n', text_.size() - limit);
    return lineEnd == std::string::npos ? text_.size() : lineEnd + 1;
}

bool ScoreLog::replaceFrom(std::size_t from, std::string shownText)
{
    return replace(text_.substr(0, std::min(from, text_.size())) + shownText);
}

std::string notSavedMessage(const std::filesystem::path& file)
{
    return "文件没有保存成功：" + file.string() + "\n请检查这个文件夹能否写入、磁盘是否已满。";
}

} // namespace kalvora::records
