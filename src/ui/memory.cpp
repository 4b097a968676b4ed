#include "memory.h"

#include <QCoreApplication>
#include <QPixmapCache>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string_view>

#if defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace kalvora::ui {

namespace {

// The largest window background is about 1.5 MB; with its buttons and marks a window paints
// about 3 MB of pictures.
constexpr int kPictureCacheKiB = 4 * 1024;
// Qt's font cache lets unused fonts go on a timer of its own, about ten seconds.
constexpr int kSecondReleaseMs = 15000;

bool isFontFile(std::string_view path)
{
    for (std::string_view ending : {".ttf", ".ttc", ".otf", ".otc", ".TTF", ".TTC", ".OTF", ".OTC"})
        if (path.size() > ending.size() && path.substr(path.size() - ending.size()) == ending)
            return true;
    return false;
}

#if defined(__linux__)
// Drops this process's pages of read-only font file mappings. Such pages were never written, so
// nothing is lost: the next read maps them again from the system's file cache.
void releaseFontPages()
{
    std::FILE* maps = std::fopen("/proc/self/maps", "re");
    if (!maps)
        return;
    char line[4096];
    while (std::fgets(line, sizeof line, maps)) {
        unsigned long start = 0, end = 0;
        char perms[5] = {};
        int pathAt = 0;
        if (std::sscanf(line, "%lx-%lx %4s %*s %*s %*s %n", &start, &end, perms, &pathAt) < 3 || pathAt == 0)
            continue;
        std::string_view path(line + pathAt);
        while (!path.empty() && (path.back() == '\n' || path.back() == ' '))
            path.remove_suffix(1);
        if (perms[0] == 'r' && perms[1] == '-' && perms[2] == '-' && isFontFile(path) && end > start)
            ::madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
    }
    std::fclose(maps);
}
#endif

} // namespace

void setUpMemoryUse()
{
#if defined(__linux__)
    // A fixed threshold: glibc would otherwise raise it after the first large free and keep later
    // pictures in the heap, where a freed one leaves a hole that cannot go back.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    QPixmapCache::setCacheLimit(kPictureCacheKiB);
}

void releaseMemoryNow()
{
#if defined(__linux__)
    releaseFontPages();
    malloc_trim(0);
#endif
}

void releaseMemorySoon()
{
    static bool queued = false;
    static QTimer* second = nullptr;
    if (!QCoreApplication::instance())
        return;
    if (!second) {
        second = new QTimer(QCoreApplication::instance());
        second->setSingleShot(true);
        second->setInterval(kSecondReleaseMs);
        QObject::connect(second, &QTimer::timeout, [] { releaseMemoryNow(); });
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] { second = nullptr; });
    }
    second->start();
    if (queued)
        return;
    queued = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        queued = false;
        releaseMemoryNow();
    });
}

} // namespace kalvora::ui
