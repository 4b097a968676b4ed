// startup_probe: how soon a program's first window appears on an X server, how soon it shows its
// first picture and its whole content, and how much memory the program holds once it has settled;
// or, with --processes, how long a run of a command-line program takes.
//
//   startup_probe [--settle SECONDS] [--wait-line TEXT] [--png FILE] -- COMMAND ARGS...
//   startup_probe --processes N -- COMMAND ARGS...
//
// It watches the window through the DAMAGE extension and reads its picture after every change, so it
// needs no help from the program it measures.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include "probe_frames.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using probe::FrameHistory;
using probe::Image;

// Counted from the fork of the command; the run fails when no window of at least kMinWindowSide on
// both sides has been mapped by then.
constexpr double kMapTimeoutMs = 20'000;
// Also counted from the fork; only applies with --wait-line, while the awaited line has not been
// seen.
constexpr double kWaitLineTimeoutMs = 120'000;
// Mapped windows narrower or shorter than this are never watched or timed.
constexpr int kMinWindowSide = 200;
// Pixels that change within this last part of the settle time change by design (a clock, an animation).
constexpr double kSampleSpanMs = 500;
// Grabs during the sample span come this far apart, so the default span gives about ten samples.
constexpr double kSampleStepMs = 50;
// How long stopCommand waits after SIGTERM before it sends SIGKILL.
constexpr double kTerminateGraceMs = 1'000;
// The longest poll when no sample or settle end is due sooner, which bounds how late timeouts and
// child exits are noticed.
constexpr double kPollStepMs = 10;

// CLOCK_MONOTONIC does not jump with wall-clock changes; for example 2 s and 500000000 ns give
// 2500 ms.
double monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Exits with status 2, which keeps usage errors apart from status 1, used for failed measurements.
[[noreturn]] void usage(std::string_view why)
{
    std::fprintf(
        stderr,
        "startup_probe: %.*s\n"
        "usage: startup_probe [--settle SECONDS] [--wait-line TEXT] [--png FILE] -- COMMAND ARGS...\n"
        "       startup_probe --processes N -- COMMAND ARGS...\n",
        static_cast<int>(why.size()), why.data());
    std::exit(2);
}

// settleMs defaults to 3 s; settleGiven records that --settle was written, so parseOptions can
// reject it next to --processes even when it equals the default.
struct Options {
    double settleMs = 3'000;
    bool settleGiven = false;
    std::optional<std::string> waitLine;
    std::string imagePath;
    int processes = 0;
    std::vector<char*> command; // ends with a null pointer, for execvp
};

// The whole text must be one finite number: "", "3s", "inf" and out-of-range values such as
// "1e999" (errno ERANGE) all give nothing.
std::optional<double> parseNumber(const char* text)
{
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || errno != 0 || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Options come before "--" and everything after it is the command; a value option written as the
// last word has no value and falls through to the "unknown or incomplete" error.
Options parseOptions(int argc, char** argv)
{
    Options options;
    // Declared outside the loop so that, after the break on "--", i indexes the first word of the
    // command.
    int i = 1;
    for (; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--") {
            ++i;
            break;
        }
        const bool hasValue = i + 1 < argc;
        if (word == "--settle" && hasValue) {
            const auto seconds = parseNumber(argv[++i]);
            if (!seconds || *seconds <= 0 || *seconds > 3600)
                usage("--settle takes a number of seconds above 0 and up to 3600");
            options.settleMs = *seconds * 1e3;
            options.settleGiven = true;
        } else if (word == "--wait-line" && hasValue) {
            options.waitLine = argv[++i];
        } else if (word == "--png" && hasValue) {
            options.imagePath = argv[++i];
        } else if (word == "--processes" && hasValue) {
            const auto count = parseNumber(argv[++i]);
            // The floor test rejects fractions such as 2.5, which strtod would accept.
            if (!count || *count < 1 || *count > 100'000 || std::floor(*count) != *count)
                usage("--processes takes a whole number from 1 to 100000");
            options.processes = static_cast<int>(*count);
        } else {
            usage("unknown or incomplete option \"" + std::string(word) + "\"");
        }
    }
    // Covers both a missing "--" and an empty command after it.
    if (i >= argc)
        usage("no command after --");
    if (options.processes > 0 && (options.settleGiven || options.waitLine || !options.imagePath.empty()))
        usage("--processes takes no window options");
    // The copied words still point into argv, which stays valid for the life of the process.
    options.command.assign(argv + i, argv + argc);
    options.command.push_back(nullptr);
    return options;
}

// Starts the command with its standard output on `outFd`; the command ends when the probe does.
pid_t startCommand(const std::vector<char*>& command, int outFd)
{
    // Read before the fork so the child can compare it with its parent afterwards.
    const pid_t probe = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // The kernel sends SIGTERM to the child when the probe dies; if the probe died before prctl
    // took effect the parent is already another process, and the getppid test ends the child
    // instead.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != probe)
        _exit(127);
    // Only standard output is redirected: the command's errors still reach the probe's stderr.
    dup2(outFd, STDOUT_FILENO);
    execvp(command[0], command.data());
    std::fprintf(stderr, "startup_probe: cannot run %s: %s\n", command[0], std::strerror(errno));
    _exit(127);
}

// Turns a waitpid status into words for error messages, e.g. "exit status 3" or "killed by signal
// 9 (Killed)".
std::string describeStatus(int status)
{
    if (WIFEXITED(status))
        return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) +
               ")";
    return "wait status " + std::to_string(status);
}

// Repeats waitpid when a signal interrupts it, so the child is reaped.
int waitFor(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// SIGTERM, then SIGKILL when the command has not ended within a second; the command is always reaped.
void stopCommand(pid_t pid)
{
    // Polls every 10 ms for up to kTerminateGraceMs, so a command that honours SIGTERM is reaped
    // without the kill.
    kill(pid, SIGTERM);
    const double deadline = monotonicMs() + kTerminateGraceMs;
    int status = 0;
    while (monotonicMs() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return;
        usleep(10'000);
    }
    kill(pid, SIGKILL);
    waitFor(pid);
}

// --processes N: N runs one after another, each timed from fork to the end of its wait.
int runProcesses(const Options& options)
{
    // O_CLOEXEC keeps this descriptor out of the command; dup2 in startCommand makes a copy as
    // stdout without that flag, so the command still writes there.
    const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (devNull < 0) {
        std::fprintf(stderr, "startup_probe: cannot open /dev/null: %s\n", std::strerror(errno));
        return 1;
    }
    std::vector<double> times;
    for (int run = 1; run <= options.processes; ++run) {
        // Each time covers fork, exec, the whole run and the reaping.
        const double start = monotonicMs();
        const pid_t pid = startCommand(options.command, devNull);
        if (pid < 0) {
            std::fprintf(stderr, "startup_probe: cannot fork: %s\n", std::strerror(errno));
            return 1;
        }
        const int status = waitFor(pid);
        times.push_back(monotonicMs() - start);
        // One failing or signalled run ends the whole series with status 1 and prints no times.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "startup_probe: run %d of %s ended with %s\n", run, options.command[0],
                         describeStatus(status).c_str());
            return 1;
        }
    }
    // Median of the sorted times: four runs of 10, 12, 14 and 30 ms give (12 + 14) / 2 = 13; three
    // runs give the middle one.
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    const double median = times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    std::printf("median_ms=%.2f min_ms=%.2f max_ms=%.2f\n", median, times.front(), times.back());
    return 0;
}

// The 8-bit value of one colour channel of an X pixel.
std::uint32_t channel(unsigned long pixel, unsigned long mask)
{
    // Scales the channel's field to 0..255: with a 5-bit red mask 0xf800 the shift is 11 and top
    // is 31, so 31 gives 255 and 16 gives 16 * 255 / 31 = 131.
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long top = mask >> shift;
    return static_cast<std::uint32_t>(((pixel & mask) >> shift) * 255 / top);
}

// The window's picture, or nothing when it is not viewable (any more).
std::optional<Image> grabWindow(Display* display, Window window)
{
    // Unmapped or hidden windows give nothing, and so does a window that has already been
    // destroyed, because the X error is ignored.
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return std::nullopt;
    XImage* grabbed = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                                static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!grabbed)
        return std::nullopt;
    Image image{attributes.width, attributes.height, {}};
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    constexpr int hostOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    // The common 32-bit layout in host byte order with 8-bit channels is copied row by row; rows
    // are copied separately because bytes_per_line may include padding beyond width * 4.
    const bool plain = grabbed->bits_per_pixel == 32 && grabbed->byte_order == hostOrder &&
                       grabbed->red_mask == 0xff0000 && grabbed->green_mask == 0xff00 &&
                       grabbed->blue_mask == 0xff;
    for (int y = 0; y < image.height; ++y) {
        std::uint32_t* row =
            image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
        if (plain) {
            std::memcpy(row, grabbed->data + static_cast<std::ptrdiff_t>(y) * grabbed->bytes_per_line,
                        static_cast<std::size_t>(image.width) * sizeof(std::uint32_t));
            // Drops the top byte (alpha or padding) so pixels compare as the 0xRRGGBB values of
            // Image.
            for (int x = 0; x < image.width; ++x)
                row[x] &= 0xffffff;
            continue;
        }
        // Every other layout goes through XGetPixel and channel, one pixel at a time.
        for (int x = 0; x < image.width; ++x) {
            const unsigned long pixel = XGetPixel(grabbed, x, y);
            row[x] = channel(pixel, grabbed->red_mask) << 16 | channel(pixel, grabbed->green_mask) << 8 |
                     channel(pixel, grabbed->blue_mask);
        }
    }
    XDestroyImage(grabbed);
    return image;
}

// A window may vanish between an event about it and the next request about it: expected, not fatal.
int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// The VmRSS line of /proc/<pid>/status, in KiB; nothing when the process is gone or the line is
// absent.
std::optional<long> residentKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return std::nullopt;
}

// One measured start of a windowed program.
class WindowProbe {
  public:
    // options_ is kept as a reference, so the Options must outlive the probe; in main they live
    // across run().
    WindowProbe(Display* display, int damageEventBase, const Options& options)
        : display_(display), root_(DefaultRootWindow(display)), damageEventBase_(damageEventBase),
          options_(options)
    {
    }

    int run();

  private:
    bool handle(const XEvent& event);
    void windowMapped(Window window, bool overrideRedirect);
    void windowGone(Window window);
    void watch(Window window);
    bool grab();
    void markMoving(const Image& image);
    void readOutput();
    void waitForInput(double timeoutMs);
    [[noreturn]] void fail(const std::string& message);
    double elapsedMs() const { return monotonicMs() - startMs_; }

    Display* display_;
    Window root_;
    int damageEventBase_;
    const Options& options_;
    // startMs_ is set just before the fork and is the zero of every time that is reported.
    double startMs_ = 0;
    pid_t child_ = -1;
    // Read end of the command's standard output, non-blocking; -1 once end of file has been read.
    int outFd_ = -1;
    std::string pendingOutput_;
    std::optional<double> mappedMs_;
    // The settle time starts at the first mapping, or with --wait-line when the awaited line is
    // read.
    std::optional<double> settleStartMs_;
    std::vector<Window> shown_; // large top-level windows now mapped, oldest first
    Window watched_ = None;     // the newest of them
    Damage damage_ = None;
    FrameHistory history_;
    // Set by the first sample of the sample span; from then on every grab also updates moving_.
    bool markingMoving_ = false;
    std::vector<std::uint8_t> moving_;
};

void WindowProbe::fail(const std::string& message)
{
    if (child_ > 0)
        stopCommand(child_);
    std::fprintf(stderr, "startup_probe: %s\n", message.c_str());
    std::exit(1);
}

// Says whether the watched window was drawn on.
bool WindowProbe::handle(const XEvent& event)
{
    // Map, unmap and destroy events come from SubstructureNotify on the root, so they concern
    // top-level windows only; damage events count only for the watched window.
    switch (event.type) {
    case MapNotify:
        windowMapped(event.xmap.window, event.xmap.override_redirect);
        return false;
    case UnmapNotify:
        windowGone(event.xunmap.window);
        return false;
    case DestroyNotify:
        windowGone(event.xdestroywindow.window);
        return false;
    default:
        if (event.type == damageEventBase_ + XDamageNotify)
            return reinterpret_cast<const XDamageNotifyEvent&>(event).drawable == watched_;
        return false;
    }
}

// Only the first large window sets mappedMs_, but every later one becomes the watched window, so
// the newest large window is the one measured.
void WindowProbe::windowMapped(Window window, bool overrideRedirect)
{
    XWindowAttributes attributes{};
    if (overrideRedirect || !XGetWindowAttributes(display_, window, &attributes) ||
        attributes.width < kMinWindowSide || attributes.height < kMinWindowSide)
        return;
    if (!mappedMs_) {
        mappedMs_ = elapsedMs();
        if (!options_.waitLine)
            settleStartMs_ = mappedMs_;
    }
    shown_.push_back(window);
    watch(window);
}

// When the watched window goes away, the newest large window still shown takes its place.
void WindowProbe::windowGone(Window window)
{
    const auto it = std::find(shown_.begin(), shown_.end(), window);
    if (it == shown_.end())
        return;
    shown_.erase(it);
    if (window == watched_)
        watch(shown_.empty() ? None : shown_.back());
}

// XDamageReportNonEmpty reports once, when the damage goes from empty to non-empty; run() must
// subtract it to hear of later drawing.
void WindowProbe::watch(Window window)
{
    if (damage_ != None)
        XDamageDestroy(display_, damage_); // already gone with a destroyed window: the error is ignored
    damage_ = None;
    watched_ = window;
    if (window == None)
        return;
    damage_ = XDamageCreate(display_, window, XDamageReportNonEmpty);
    // Grabs at once, so a window that was drawn before its damage object existed is still
    // recorded.
    grab();
}

// Reads the watched window's picture and keeps it when it is new.
bool WindowProbe::grab()
{
    // Taken before the read, so a frame's time is when reading began.
    const double ms = elapsedMs();
    const auto image = grabWindow(display_, watched_);
    if (!image)
        return false;
    // Must come before add, because markMoving compares with history_.last(), the frame kept
    // before this one.
    if (markingMoving_)
        markMoving(*image);
    history_.add(*image, ms);
    return true;
}

// Each flag stays set once its pixel has differed between two grabs; a change of size resets every
// flag to zero.
void WindowProbe::markMoving(const Image& image)
{
    const Image& before = history_.last();
    if (!before.sameShape(image) || moving_.size() != image.pixels.size()) {
        moving_.assign(image.pixels.size(), 0); // another window: start over
        return;
    }
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        moving_[i] |= static_cast<std::uint8_t>(image.pixels[i] != before.pixels[i]);
}

// Drains the pipe until it would block or reaches end of file, then checks each complete line,
// without its CR, against the wait line; only the first match sets the settle start, and an
// unfinished line is kept for the next read.
void WindowProbe::readOutput()
{
    std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t count = read(outFd_, buffer.data(), buffer.size());
        if (count > 0) {
            pendingOutput_.append(buffer.data(), static_cast<std::size_t>(count));
            continue;
        }
        if (count == 0) {
            close(outFd_);
            outFd_ = -1;
        } else if (errno == EINTR) {
            continue;
        }
        break;
    }
    std::size_t start = 0;
    for (std::size_t end; (end = pendingOutput_.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string_view line(pendingOutput_.data() + start, end - start);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (options_.waitLine && !settleStartMs_ && line == *options_.waitLine)
            settleStartMs_ = elapsedMs();
    }
    pendingOutput_.erase(0, start);
    // A partial line is dropped once 1 MiB is pending.
    if (pendingOutput_.size() > (std::size_t{1} << 20))
        pendingOutput_.clear(); // a line that long is not the awaited one
}

// Events already in Xlib's queue would not wake poll on the socket, so the wait is cut to zero;
// after end of file only the X connection is polled, and a negative timeout is clamped to 0.
void WindowProbe::waitForInput(double timeoutMs)
{
    if (XEventsQueued(display_, QueuedAlready) > 0)
        timeoutMs = 0;
    std::array<pollfd, 2> fds{{{ConnectionNumber(display_), POLLIN, 0}, {outFd_, POLLIN, 0}}};
    poll(fds.data(), outFd_ >= 0 ? 2 : 1, static_cast<int>(std::ceil(std::max(0.0, timeoutMs))));
    if (outFd_ >= 0 && fds[1].revents != 0)
        readOutput();
}

int WindowProbe::run()
{
    // Selected and synced before the fork, so no map of the command's windows can be missed.
    XSelectInput(display_, root_, SubstructureNotifyMask);
    XSync(display_, False);
    std::array<int, 2> pipeFds{};
    if (pipe2(pipeFds.data(), O_CLOEXEC) != 0)
        fail(std::string("cannot make a pipe: ") + std::strerror(errno));
    startMs_ = monotonicMs();
    child_ = startCommand(options_.command, pipeFds[1]);
    // The parent's copy of the write end is closed, so end of file arrives once the command and
    // everything that inherited the pipe have closed it.
    close(pipeFds[1]);
    if (child_ < 0)
        fail(std::string("cannot fork: ") + std::strerror(errno));
    outFd_ = pipeFds[0];
    fcntl(outFd_, F_SETFL, O_NONBLOCK);

    std::optional<double> nextSampleMs;
    long rssKib = 0;
    for (;;) {
        bool drawn = false;
        // All queued events are handled first, so a burst of damage events costs one grab.
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            drawn = handle(event) || drawn;
        }
        if (drawn && watched_ != None) {
            // Subtracting before the grab means drawing during or after the read reports again,
            // and no change is missed.
            XDamageSubtract(display_, damage_, None, None); // drawing after this point reports again
            grab();
        }
        const double now = elapsedMs();
        double timeoutMs = kPollStepMs;
        // Example with the default 3 s and a settle start at 1200 ms: it ends at 4200 ms, and
        // samples run from 3700 ms every 50 ms; a settle time under kSampleSpanMs samples from its
        // start.
        if (settleStartMs_) {
            const double endMs = *settleStartMs_ + options_.settleMs;
            if (now >= endMs) {
                if (watched_ == None)
                    fail("no window is shown at the end of the settle time");
                const auto rss = residentKib(child_);
                if (!rss)
                    fail("cannot read the memory use of process " + std::to_string(child_));
                rssKib = *rss;
                if (!grab())
                    fail("cannot read the window's picture at the end of the settle time");
                break;
            }
            if (!nextSampleMs)
                nextSampleMs = std::max(*settleStartMs_, endMs - kSampleSpanMs);
            if (now >= *nextSampleMs && watched_ != None) {
                grab();
                if (!markingMoving_) {
                    // The first sample only sets the baseline: moving_ starts with every flag
                    // clear.
                    markingMoving_ = true; // this sample is the baseline
                    moving_.assign(history_.last().pixels.size(), 0);
                }
                nextSampleMs = now + kSampleStepMs;
            }
            // Wakes for whichever is nearest: the poll step, the next sample or the end of the
            // settle time.
            timeoutMs = std::min({timeoutMs, *nextSampleMs - now, endMs - now});
        }
        if (!mappedMs_ && now >= kMapTimeoutMs)
            fail("no window was mapped within 20 s");
        if (options_.waitLine && !settleStartMs_ && now >= kWaitLineTimeoutMs)
            fail("the command did not print the line \"" + *options_.waitLine + "\" within 120 s");
        int status = 0;
        // A command that ends during the measurement is a failure; child_ is cleared first so fail
        // does not try to stop it again.
        if (waitpid(child_, &status, WNOHANG) == child_) {
            child_ = -1;
            fail("the command ended before it settled: " + describeStatus(status));
        }
        waitForInput(timeoutMs);
    }

    // The last kept picture matches the final grab, because add keeps a picture whenever it
    // differs from the last kept one.
    const Image settled = history_.last();
    // When no sampling marked pixels for this shape, for example after a late change of size,
    // every pixel is compared.
    if (moving_.size() != settled.pixels.size())
        moving_.assign(settled.pixels.size(), 0);
    const probe::ContentTimes times = probe::contentTimes(history_, settled, moving_);
    // Stopped only after the content times are worked out, and before the image is written and the
    // results are printed.
    stopCommand(child_);
    child_ = -1;

    if (!options_.imagePath.empty() && !probe::writeImage(options_.imagePath, settled))
        fail("cannot write " + options_.imagePath);
    // moving_pct example: a 677 by 517 window has 350009 pixels, so 3500 moving pixels give 1.00.
    const auto movingCount = static_cast<double>(std::count(moving_.begin(), moving_.end(), 1));
    const double movingPct =
        settled.pixels.empty() ? 0 : 100 * movingCount / static_cast<double>(settled.pixels.size());
    // "none" when no kept frame had more than one colour.
    std::array<char, 32> firstFrame{"none"};
    if (times.firstFrameMs)
        std::snprintf(firstFrame.data(), firstFrame.size(), "%.1f", *times.firstFrameMs);
    std::printf("mapped_ms=%.1f first_frame_ms=%s full_ms=%.1f rss_kib=%ld moving_pct=%.2f\n", *mappedMs_,
                firstFrame.data(), times.fullMs, rssKib, movingPct);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The --processes path returns before any X connection is opened, so it needs no display.
    const Options options = parseOptions(argc, argv);
    if (options.processes > 0)
        return runProcesses(options);

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_probe: cannot open the display \"%s\"\n", XDisplayName(nullptr));
        return 1;
    }
    int damageEventBase = 0;
    int damageErrorBase = 0;
    int major = 1;
    int minor = 1;
    if (!XDamageQueryExtension(display, &damageEventBase, &damageErrorBase) ||
        !XDamageQueryVersion(display, &major, &minor)) {
        std::fprintf(stderr, "startup_probe: the X server has no DAMAGE extension\n");
        return 1;
    }
    // The error handler is installed after the DAMAGE query; close-on-exec keeps the X connection
    // out of the command.
    XSetErrorHandler(ignoreXError);
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    WindowProbe probe(display, damageEventBase, options);
    return probe.run();
}
