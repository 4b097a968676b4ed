#include "kept_pictures.h"

#include "core/text_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>
#include <QtMath>
#include <cstring>
#include <utility>
#include <vector>

namespace kalvora::art {

namespace {

int& keepers()
{
    static int count = 0;
    return count;
}

// A kept picture file: this header, then the premultiplied ARGB pixels row by row.
struct Header {
    char magic[8];
    quint32 width;
    quint32 height;
    quint32 bytesPerLine;
    quint32 keyBytes; // the key follows the header, so a file is only taken for its own key
    quint64 checksum; // of the pixels, so a damaged file is painted anew instead of shown
};
constexpr char kMagic[8] = {'K', 'V', 'P', 'I', 'C', '0', '0', '2'};
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
// Kept pictures are written this long after the last one was painted, when the window that
// painted them is on the screen.
constexpr int kWriteDelayMs = 500;

QString keptFolder(const QString& generation)
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        return {};
    const QByteArray id =
        QCryptographicHash::hash(generation.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return cache + QStringLiteral("/kalvora/pictures-") + QString::fromLatin1(id);
}

QString keptFile(const QString& folder, const QString& key)
{
    const QByteArray id = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex();
    return folder + QLatin1Char('/') + QString::fromLatin1(id) + QStringLiteral(".pic");
}

// Pictures of other builds are of no more use once this build keeps its own.
void removeOtherGenerations(const QString& folder)
{
    QDir parent = QFileInfo(folder).dir();
    const QString own = QFileInfo(folder).fileName();
    for (const QString& name :
         parent.entryList({QStringLiteral("pictures-*")}, QDir::Dirs | QDir::NoDotAndDotDot))
        if (name != own)
            QDir(parent.filePath(name)).removeRecursively();
}

// A checksum of the pixels, fast enough to be no cost next to reading them: eight bytes at a time,
// mixed by multiplication and rotation.
quint64 pixelChecksum(const uchar* pixels, qint64 size)
{
    quint64 sum = 0x9E3779B97F4A7C15ULL ^ static_cast<quint64>(size);
    qint64 at = 0;
    for (; at + 8 <= size; at += 8) {
        quint64 word = 0;
        std::memcpy(&word, pixels + at, 8);
        sum = ((sum ^ word) * 0xFF51AFD7ED558CCDULL);
        sum = (sum << 29) | (sum >> 35);
    }
    for (; at < size; ++at)
        sum = (sum ^ pixels[at]) * 0x100000001B3ULL;
    return sum ^ (sum >> 31);
}

} // namespace

KeepOnDisk::KeepOnDisk()
{
    ++keepers();
}
KeepOnDisk::~KeepOnDisk()
{
    --keepers();
}

bool keepingOnDisk()
{
    return keepers() > 0;
}

std::optional<QPixmap> readKeptPicture(const QString& generation, const QString& key, QSize logicalSize,
                                       qreal ratio)
{
    // The picture's pixels, as cachedPicture makes them.
    const QSize size(qCeil(logicalSize.width() * ratio), qCeil(logicalSize.height() * ratio));
    const QString folder = keptFolder(generation);
    if (folder.isEmpty() || size.isEmpty())
        return std::nullopt;
    QFile file(keptFile(folder, key));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray keyBytes = key.toUtf8();
    const qint64 bytesPerLine = qint64(size.width()) * 4;
    const qint64 start = qint64(sizeof(Header)) + keyBytes.size();
    if (file.size() != start + bytesPerLine * size.height())
        return std::nullopt;
    const QByteArray head = file.read(start);
    if (head.size() != start)
        return std::nullopt;
    Header header{};
    std::memcpy(&header, head.constData(), sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.width != quint32(size.width()) ||
        header.height != quint32(size.height()) || header.bytesPerLine != quint32(bytesPerLine) ||
        header.keyBytes != quint32(keyBytes.size()) || head.mid(sizeof(Header)) != keyBytes)
        return std::nullopt;
    // The pixels go straight into the picture (rows of 32-bit pixels have no padding).
    QImage image(size, kFormat);
    if (image.isNull() || image.bytesPerLine() != bytesPerLine ||
        file.read(reinterpret_cast<char*>(image.bits()), image.sizeInBytes()) != image.sizeInBytes() ||
        pixelChecksum(image.constBits(), image.sizeInBytes()) != header.checksum)
        return std::nullopt;
    QPixmap picture = QPixmap::fromImage(std::move(image));
    picture.setDevicePixelRatio(ratio);
    return picture;
}

namespace {

struct PendingPicture {
    QString folder;
    QString key;
    QImage image;
};

// Writes one kept picture: the header, the key, then the pixels.
void writeKeptPicture(const PendingPicture& kept)
{
    // A build's first kept picture makes its folder and clears out those of other builds.
    if (!QFileInfo::exists(kept.folder))
        removeOtherGenerations(kept.folder);
    const QByteArray keyBytes = kept.key.toUtf8();
    const qint64 bytesPerLine = qint64(kept.image.width()) * 4;
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.width = quint32(kept.image.width());
    header.height = quint32(kept.image.height());
    header.bytesPerLine = quint32(bytesPerLine);
    header.keyBytes = quint32(keyBytes.size());
    std::string pixels;
    pixels.reserve(static_cast<std::size_t>(bytesPerLine * kept.image.height()));
    for (int y = 0; y < kept.image.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(kept.image.constScanLine(y)),
                      static_cast<std::size_t>(bytesPerLine));
    header.checksum = pixelChecksum(reinterpret_cast<const uchar*>(pixels.data()), qint64(pixels.size()));
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(keyBytes.constData(), static_cast<std::size_t>(keyBytes.size()));
    bytes += pixels;
    // A cache: a picture that cannot be kept is simply painted again next time, and one cut by a
    // power cut fails its size or checksum and is painted again too, so no disk sync is needed.
    if (QDir().mkpath(kept.folder))
        writeCacheBytes(keptFile(kept.folder, kept.key).toStdString(), bytes);
}

} // namespace

namespace {

// The kept pictures waiting for their write, and the timer that writes them.
std::vector<PendingPicture>& pendingPictures()
{
    static std::vector<PendingPicture> pending;
    return pending;
}

QTimer*& pendingWriter()
{
    static QTimer* writer = nullptr;
    return writer;
}

// The one thread that writes kept pictures, in the order they were kept, so a window never waits
// for the disk. It belongs to the application object, whose end waits for the write under way.
QThreadPool* diskWriter()
{
    static QPointer<QThreadPool> pool;
    if (!pool && qApp) {
        pool = new QThreadPool(qApp);
        pool->setMaxThreadCount(1);
    }
    return pool;
}

// Hands the pictures waiting for their write to the writing thread.
void handOverPendingPictures()
{
    if (QTimer* writer = pendingWriter())
        writer->stop();
    std::vector<PendingPicture> pictures = std::exchange(pendingPictures(), {});
    if (pictures.empty())
        return;
    QThreadPool* pool = diskWriter();
    const auto write = [pictures = std::move(pictures)] {
        for (const PendingPicture& kept : pictures)
            writeKeptPicture(kept);
    };
    if (pool)
        pool->start(write);
    else
        write();
}

} // namespace

void keepPicture(const QString& generation, const QString& key, const QPixmap& picture)
{
    const QString folder = keptFolder(generation);
    if (folder.isEmpty() || picture.isNull() || !qApp)
        return;
    QTimer*& writer = pendingWriter();
    if (!writer) {
        writer = new QTimer(qApp);
        writer->setSingleShot(true);
        writer->setInterval(kWriteDelayMs);
        QObject::connect(writer, &QTimer::timeout, [] { handOverPendingPictures(); });
        QObject::connect(qApp, &QObject::destroyed, [] {
            pendingWriter() = nullptr;
            pendingPictures().clear();
        });
    }
    pendingPictures().push_back({folder, key, picture.toImage().convertToFormat(kFormat)});
    writer->start();
}

void writeKeptPicturesNow()
{
    handOverPendingPictures();
    if (QThreadPool* pool = diskWriter())
        pool->waitForDone();
}

} // namespace kalvora::art
