/*
 * Keeps a bounded history of screen frames, each stored either whole or as the stretches that
 * changed since the frame before, and works out from it when content first showed and when the
 * picture came to match its settled state. FrameHistory::add skips repeats, encodes each new image
 * against the last one and thins out the middle frames once the count or the stored bytes pass
 * their bound. Thinning replays the frames in order to rebuild each image, then encodes the kept
 * ones against each other. contentTimes walks the history, whose callback receives each frame with
 * its image. writeImage saves a picture as uncompressed PNG or binary PPM.
 */
#include "probe_frames.h"

#include <algorithm>
#include <fstream>
#include <string_view>

namespace probe {

namespace {

// Memory bound of the kept frames; past it the middle ones are thinned out.
constexpr std::size_t kMaxFrames = 300;
// Bound on the stored pixel words, counted as four bytes each, which is how bytes_ is summed.
constexpr std::size_t kMaxFrameBytes = std::size_t{64} << 20;
// Thinning never drops these first frames.
constexpr std::size_t kFirstFramesKept = 8;
// Two changed stretches of a row closer than this are stored as one.
constexpr std::size_t kJoinGap = 4;
// A frame still equals the settled one when at most 0.1 % of its pixels differ outside the moving
// ones: a caret that blinks slower than the sampling, or a late anti-aliased edge, is no missing content.
constexpr double kMatchTolerance = 0.001;

// An empty image counts as uniform: all_of is true without calling the lambda, so p.front() is
// never read.
bool isUniform(const Image& image)
{
    const auto& p = image.pixels;
    return std::all_of(p.begin(), p.end(), [&](std::uint32_t pixel) { return pixel == p.front(); });
}

// The changed stretches of `after` against `before`: offset, length, then the new pixels, for each.
std::vector<std::uint32_t> changedRuns(const std::vector<std::uint32_t>& before,
                                       const std::vector<std::uint32_t>& after)
{
    std::vector<std::uint32_t> runs;
    const std::size_t size = after.size();
    for (std::size_t i = 0; i < size;) {
        if (before[i] == after[i]) {
            ++i;
            continue;
        }
        // A run grows while the next changed pixel lies within kJoinGap of the last one. With
        // changes at 10 and 14 the run is offset 10, length 5, and the unchanged pixels 11 to 13
        // are copied too. With changes at 10 and 15 the scan stops at 15, which starts a run of
        // its own.
        std::size_t lastChanged = i;
        for (std::size_t j = i + 1; j < size && j - lastChanged <= kJoinGap; ++j)
            if (before[j] != after[j])
                lastChanged = j;
        // The layout is offset, length, pixels, repeated; applyRuns reads it back in the same
        // order.
        runs.push_back(static_cast<std::uint32_t>(i));
        runs.push_back(static_cast<std::uint32_t>(lastChanged - i + 1));
        runs.insert(runs.end(), after.begin() + static_cast<std::ptrdiff_t>(i),
                    after.begin() + static_cast<std::ptrdiff_t>(lastChanged + 1));
        i = lastChanged + 1;
    }
    return runs;
}

FrameHistory::Frame encode(double ms, const Image& image, const Image* before)
{
    FrameHistory::Frame frame{
        .ms = ms, .width = image.width, .height = image.height, .uniform = isUniform(image)};
    if (before && before->sameShape(image)) {
        frame.data = changedRuns(before->pixels, image.pixels);
        // When the runs take at least as many words as the raw pixels, the frame is stored whole
        // instead.
        frame.whole = frame.data.size() >= image.pixels.size();
    }
    if (frame.whole)
        frame.data = image.pixels;
    return frame;
}

std::size_t byteSize(const std::vector<FrameHistory::Frame>& frames)
{
    std::size_t bytes = 0;
    for (const FrameHistory::Frame& frame : frames)
        bytes += frame.data.size() * sizeof(std::uint32_t);
    return bytes;
}

// ---- the settled picture as a file to look at: PNG (stored, uncompressed) or binary PPM ----

void putBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>(value >> shift & 0xff));
}

std::uint32_t crc32(std::string_view bytes)
{
    // The standard CRC-32, bit-reflected, that PNG chunks carry.
    std::uint32_t crc = 0xffffffff;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xedb88320 : crc >> 1;
    }
    return ~crc;
}

void putChunk(std::string& out, std::string_view type, std::string_view data)
{
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the chunk type and data but not the length.
    const std::string typed = std::string(type) + std::string(data);
    out += typed;
    putBigEndian(out, crc32(typed));
}

std::string rgbRows(const Image& image, bool filterBytes)
{
    std::string rows;
    rows.reserve(image.pixels.size() * 3 + static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        // Each PNG row starts with filter byte 0 (none); PPM rows have no such byte.
        if (filterBytes)
            rows.push_back('\0');
        for (int x = 0; x < image.width; ++x) {
            // A pixel is read as 0xRRGGBB in its low 24 bits; the top byte is dropped.
            const std::uint32_t pixel = image.pixels[static_cast<std::size_t>(y * image.width + x)];
            rows.push_back(static_cast<char>(pixel >> 16 & 0xff));
            rows.push_back(static_cast<char>(pixel >> 8 & 0xff));
            rows.push_back(static_cast<char>(pixel & 0xff));
        }
    }
    return rows;
}

std::string pngBytes(const Image& image)
{
    const std::string raw = rgbRows(image, true);
    // A zlib header followed by stored deflate blocks of at most 65535 bytes, each with LEN and
    // its complement NLEN in little-endian order. Empty data still yields one empty final block.
    std::string zlib = "\x78\x01";
    for (std::size_t offset = 0;;) {
        const std::size_t length = std::min<std::size_t>(65535, raw.size() - offset);
        const bool last = offset + length == raw.size();
        zlib.push_back(last ? '\1' : '\0');
        for (const std::size_t half : {length, ~length & 0xffff}) {
            zlib.push_back(static_cast<char>(half & 0xff));
            zlib.push_back(static_cast<char>(half >> 8 & 0xff));
        }
        zlib.append(raw, offset, length);
        offset += length;
        if (last)
            break;
    }
    // The Adler-32 of the raw rows is appended big-endian, as the zlib trailer.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char byte : raw) {
        a = (a + static_cast<unsigned char>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(zlib, b << 16 | a);

    std::string header;
    putBigEndian(header, static_cast<std::uint32_t>(image.width));
    putBigEndian(header, static_cast<std::uint32_t>(image.height));
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter, not interlaced
    std::string png = "\x89PNG\r\n\x1a\n";
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", zlib);
    putChunk(png, "IEND", "");
    return png;
}

} // namespace

// The pixels must already hold the image the runs were made against, with the same shape; each run
// overwrites length pixels starting at its offset.
void applyRuns(std::vector<std::uint32_t>& pixels, const std::vector<std::uint32_t>& runs)
{
    for (std::size_t k = 0; k < runs.size();) {
        const std::uint32_t offset = runs[k];
        const std::uint32_t length = runs[k + 1];
        std::copy_n(runs.begin() + static_cast<std::ptrdiff_t>(k + 2), length, pixels.begin() + offset);
        k += 2 + length;
    }
}

void FrameHistory::add(const Image& image, double ms)
{
    // An image equal to the last one adds no frame, so each frame's time is the moment the picture
    // changed.
    if (!frames_.empty() && image.sameShape(last_) && image.pixels == last_.pixels)
        return;
    frames_.push_back(encode(ms, image, frames_.empty() ? nullptr : &last_));
    bytes_ += frames_.back().data.size() * sizeof(std::uint32_t);
    // The full last image is kept so the next frame can be diffed against it.
    last_ = image;
    if (frames_.size() > kMaxFrames || bytes_ > kMaxFrameBytes)
        thinOut();
}

// Drops every second frame between the first few and the last, keeping the first one with content,
// until the history fits its bound. Each old frame is freed once it is read, so thinning out needs
// no second copy of the history.
void FrameHistory::thinOut()
{
    // Thinning stops once the history fits, or once only kFirstFramesKept + 2 frames are left.
    while ((frames_.size() > kMaxFrames || bytes_ > kMaxFrameBytes) &&
           frames_.size() > kFirstFramesKept + 2) {
        std::vector<Frame> kept;
        Image image;
        Image keptImage;
        bool contentSeen = false;
        for (std::size_t index = 0; index < frames_.size(); ++index) {
            Frame& frame = frames_[index];
            // Frames that hold runs are applied onto the image rebuilt so far, so the frames must
            // be replayed from the first one in order.
            if (frame.whole)
                image = {frame.width, frame.height, std::move(frame.data)};
            else
                applyRuns(image.pixels, frame.data);
            std::vector<std::uint32_t>().swap(frame.data);
            const bool firstContent = !frame.uniform && !contentSeen;
            contentSeen = contentSeen || !frame.uniform;
            // With eight first frames kept, index 8, 10 and 12 stay and 9 and 11 go. The last
            // frame and the first frame with content stay whatever their index.
            const bool keep = index < kFirstFramesKept || index + 1 == frames_.size() || firstContent ||
                              (index - kFirstFramesKept) % 2 == 0;
            if (!keep)
                continue;
            // Kept frames are encoded again against the previous kept image, because their old
            // runs were made against frames that may now be gone.
            kept.push_back(encode(frame.ms, image, kept.empty() ? nullptr : &keptImage));
            keptImage = image;
        }
        frames_ = std::move(kept);
        bytes_ = byteSize(frames_);
    }
}

ContentTimes contentTimes(const FrameHistory& history, const Image& settled,
                          const std::vector<std::uint8_t>& moving)
{
    // On a 1920 × 1080 picture of 2,073,600 pixels, up to 2073 differing pixels are tolerated.
    const auto tolerated =
        static_cast<std::size_t>(static_cast<double>(settled.pixels.size()) * kMatchTolerance);
    ContentTimes times;
    bool matchingRun = false; // inside the last run of frames that all equal the settled one
    history.forEach([&](const FrameHistory::Frame& frame, const Image& image) {
        if (!frame.uniform && !times.firstFrameMs)
            times.firstFrameMs = frame.ms;
        bool equal = image.sameShape(settled);
        if (equal) {
            std::size_t differing = 0;
            for (std::size_t i = 0; i < image.pixels.size(); ++i)
                differing += moving[i] == 0 && image.pixels[i] != settled.pixels[i];
            equal = differing <= tolerated;
        }
        // fullMs is reset at the start of every matching run, so a mismatch followed by a new
        // match moves it later; its final value is where the last run began.
        if (equal && !matchingRun)
            times.fullMs = frame.ms;
        matchingRun = equal;
    });
    return times;
}

bool writeImage(const std::string& path, const Image& image)
{
    // Any path not ending in .png is written as binary PPM.
    const std::string bytes = path.ends_with(".png")
                                  ? pngBytes(image)
                                  : "P6\n" + std::to_string(image.width) + " " +
                                        std::to_string(image.height) + "\n255\n" + rgbRows(image, false);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    // Checked after close, so a failed open, write or flush all report false.
    return !file.fail();
}

} // namespace probe
