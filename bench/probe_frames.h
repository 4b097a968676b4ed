#pragma once

// The pictures the start-up probe reads from a window: kept compactly while the program starts, then
// compared with the settled picture to tell when the window showed its first and its whole content.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace probe {

// A window's picture, row by row, one 0xRRGGBB value a pixel.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool sameShape(const Image& other) const { return width == other.width && height == other.height; }
};

// Writes the changed stretches of `runs` (from changedRuns) over `pixels`.
void applyRuns(std::vector<std::uint32_t>& pixels, const std::vector<std::uint32_t>& runs);

// The distinct pictures a window showed, with their times. The first frame and every frame of a new
// size are kept whole, the others as the stretches that changed since the frame before, so a small
// animation costs little; past the memory bound the middle frames are thinned out, keeping the first
// few, the first one with content and the last.
class FrameHistory {
  public:
    struct Frame {
        double ms = 0;
        int width = 0;
        int height = 0;
        bool whole = true;
        bool uniform = false;
        std::vector<std::uint32_t> data; // all pixels when whole, else changed runs
    };

    // Keeps `image`, seen at `ms`, when it differs from the last kept frame.
    void add(const Image& image, double ms);

    bool empty() const { return frames_.empty(); }
    std::size_t size() const { return frames_.size(); }
    // The last kept picture: the newest one seen.
    const Image& last() const { return last_; }

    // Calls visit(frame, image) for every kept frame, oldest first, with its picture rebuilt.
    template <class Visit> void forEach(Visit visit) const
    {
        Image image;
        for (const Frame& frame : frames_) {
            if (frame.whole)
                image = {frame.width, frame.height, frame.data};
            else
                applyRuns(image.pixels, frame.data);
            visit(frame, image);
        }
    }

  private:
    void thinOut();

    std::vector<Frame> frames_;
    Image last_;
    std::size_t bytes_ = 0;
};

struct ContentTimes {
    std::optional<double> firstFrameMs; // the first frame that is not one uniform colour
    double fullMs = 0;                  // from this frame on every frame equals the settled one
};

// When the window first showed something, and from when on it showed all of `settled`; pixels marked
// in `moving` (one flag a pixel of `settled`) change by design and are not compared.
ContentTimes contentTimes(const FrameHistory& history, const Image& settled,
                          const std::vector<std::uint8_t>& moving);

// Writes a PNG when the name ends in .png, else a binary PPM; says whether the file was written.
bool writeImage(const std::string& path, const Image& image);

} // namespace probe
