// The marking of scanned pages as a part the kalvora command loads for mark.
#include "app/program_parts.h"
#include "marking/mark_files.h"

#include <QtGlobal>
#include <type_traits>

extern "C" Q_DECL_EXPORT kalvora::marking::MarkRunner kalvora_mark_runner()
{
    static_assert(std::is_same_v<decltype(&kalvora_mark_runner), kalvora::MarkEntry>);
    return &kalvora::marking::markFiles;
}
