#include "score_log.h"

#include "core/gbk.h"
#include "core/profiles.h"

#include <algorithm>

namespace kalvora::records {

ScoreLog::ScoreLog(std::filesystem::path file) : file_(std::move(file))
{
    FileEnd end = readEnd(file_, kShownTextLimit);
    text_ = fromGbk(end.bytes);
    read_ = std::move(end.bytes);
    from_ = end.from;
    stamp_ = end.stamp;
}

std::filesystem::path ScoreLog::defaultFile()
{
    return Profiles::scoreLog();
}

void ScoreLog::addStartLine(const ClockTime& now)
{
    addLine(clockStamp(now) + "启动软件");
}

void ScoreLog::addLine(std::string_view line)
{
    const std::string added = std::string(line) + std::string(kCrLf);
    text_ += added;
    unwritten_ += added;
}

void ScoreLog::addEndLine(const ClockTime& now)
{
    const std::string added = clockStamp(now) + "退出本软件";
    text_ += added;
    unwritten_ += added;
}

bool ScoreLog::write()
{
    if (replacePending_)
        return replaceText(text_, true) == SaveResult::Saved;
    if (unwritten_.empty())
        return true;
    const std::string added = toGbk(unwritten_ + std::string(kCrLf));
    FileStamp written;
    // The file ends with the CR LF this log wrote after its text; the new lines go in front of it,
    // as long as nobody else wrote the file since. Otherwise they go after what is there now.
    SaveResult result = SaveResult::Changed;
    if (endInFile_ && stamp_.size >= kCrLf.size())
        result = saveBytes(file_, added,
                           {.keep = stamp_.size - kCrLf.size(), .expected = &stamp_, .written = &written});
    const bool beforeOwnEnd = result == SaveResult::Saved;
    if (result == SaveResult::Changed)
        result = saveBytes(file_, added, {.written = &written});
    if (result != SaveResult::Saved)
        return false;
    // read_ only serves to keep the bytes of unchanged lines on a viewer's save.
    if (beforeOwnEnd && read_.size() >= kCrLf.size())
        read_.resize(read_.size() - kCrLf.size());
    read_ += added;
    unwritten_.clear();
    stamp_ = written;
    endInFile_ = true;
    return true;
}

bool ScoreLog::clear()
{
    from_ = 0;
    read_.clear();
    return replace(std::string(kClearedLog));
}

bool ScoreLog::replace(std::string text)
{
    return replaceText(std::move(text), true) == SaveResult::Saved;
}

SaveResult ScoreLog::replaceText(std::string text, bool evenIfChanged)
{
    // The log takes what the user asked for even when the disk refuses it, so the next write
    // (leaving the practice) tries again and nothing typed is lost.
    const std::string bytes = toGbkKeeping(text + std::string(kCrLf), read_ + toGbk(unwritten_));
    FileStamp written;
    const SaveResult result = saveBytes(
        file_, bytes, {.keep = from_, .expected = evenIfChanged ? nullptr : &stamp_, .written = &written});
    if (result == SaveResult::Changed)
        return result;
    text_ = std::move(text);
    unwritten_.clear();
    replacePending_ = result != SaveResult::Saved;
    if (result == SaveResult::Saved) {
        read_ = bytes;
        stamp_ = written;
        endInFile_ = true;
    }
    return result;
}

std::size_t ScoreLog::shownFrom(std::size_t limit) const
{
    if (text_.size() <= limit)
        return 0;
    // The first line that begins inside the last `limit` bytes; a line is never cut, unless the
    // last line alone is longer: then its end is shown, from a character's start.
    const std::size_t start = text_.size() - limit;
    const std::size_t lineEnd = text_.find('\n', start);
    if (lineEnd != std::string::npos && lineEnd + 1 < text_.size())
        return lineEnd + 1;
    std::size_t at = start;
    while (at < text_.size() && (static_cast<unsigned char>(text_[at]) & 0xC0) == 0x80)
        ++at;
    return at;
}

SaveResult ScoreLog::replaceFrom(std::size_t from, std::string shownText, bool evenIfChanged)
{
    return replaceText(text_.substr(0, std::min(from, text_.size())) + shownText, evenIfChanged);
}

std::string notSavedMessage(const std::filesystem::path& file)
{
    return "文件没有保存成功：" + file.string() + "\n请检查这个文件夹能否写入、磁盘是否已满。";
}

} // namespace kalvora::records
