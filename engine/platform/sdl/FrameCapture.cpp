/*
 * Saves game frames as numbered PNG files and can join them into a video with ffmpeg. Start checks
 * the options and the folder and launches writer threads; StepWorld advances the game by a fixed
 * time, and AddFrame queues the pixels for the writers. Stop lets them finish the queue, joins
 * them and reports the first error. All of it shares one static state, so there is one capture at
 * a time, and Stop is needed before another Start even after the last wanted frame. Some state is
 * read without the lock, so these calls belong on one thread.
 */
#include "engine/platform/sdl/FrameCapture.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/World.h"
#include "engine/platform/CaptureControl.h"
#include "engine/platform/sdl/GlRenderer.h"
#include "engine/platform/sdl/Screenshot.h"

// POSIX leaves this declaration to the program; MakeVideo passes it on so that ffmpeg inherits the
// game's environment.
extern char** environ;

namespace Engine {

namespace {

namespace fs = std::filesystem;

// Owns its pixels, which are moved and not copied on their way from AddFrame to a writer.
struct Job {
    int number;
    int width, height;
    std::vector<std::uint8_t> rgba;
};

// Everything one capture holds; the writer threads share `queue` and `firstError` under `lock`.
struct CaptureState {
    FrameCapture::Options options;
    // True while frames are accepted. It can go false, by reaching the wanted count or by a
    // failure, while writers still hold work.
    bool running = false;
    // Counts frames queued, not frames already on disk.
    int taken = 0;
    std::string video;

    std::mutex lock;
    std::condition_variable hasWork, hasRoom;
    std::deque<Job> queue;
    std::size_t maxQueued = 4;
    bool closing = false;
    bool failed = false;
    std::string firstError;
    std::vector<std::thread> writers;
};

CaptureState& state() {
    static CaptureState s;
    return s;
}

// Each writer runs this loop until the capture closes. Reading options without the lock is sound
// because Start sets them before the threads exist and refuses to run again until Stop has joined
// them.
void WriterLoop(CaptureState& s) {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> l(s.lock);
            // Closing alone does not end a writer: it leaves only when the queue is empty too, so
            // frames queued before Stop are still handled.
            s.hasWork.wait(l, [&] { return !s.queue.empty() || s.closing; });
            if (s.queue.empty()) return;
            job = std::move(s.queue.front());
            s.queue.pop_front();
            s.hasRoom.notify_one();
            // After a failure the rest would only be a gap-toothed sequence: drop them.
            if (s.failed) continue;
        }
        // Encoding is the slow part and runs outside the lock, so several writers can work at
        // once.
        std::string error;
        bool ok = Screenshot::EncodePng(FrameCapture::FramePath(s.options.folder, job.number),
                                        job.width, job.height, job.rgba, &error);
        if (!ok) {
            std::lock_guard<std::mutex> l(s.lock);
            // Only the first failure is kept; others already being encoded may fail after it.
            if (!s.failed) {
                s.failed = true;
                s.firstError = error;
            }
            // AddFrame also waits on failed, so it can give up at once without room in the queue.
            s.hasRoom.notify_all();
        }
    }
}

// Writes and removes a small file, so an unwritable folder is refused before any frame.
bool ProbeFolder(const std::string& folder, std::string* error) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        if (error)
            *error =
                fs::exists(folder, ec) ? folder + " is not a folder" : "no such folder: " + folder;
        return false;
    }
    fs::path probe = fs::path(folder) / ".brisk-capture-probe";
    errno = 0;
    std::FILE* f = std::fopen(probe.c_str(), "wb");
    // Saved at once, since later calls may change errno.
    int cause = errno;
    bool ok = f && std::fputc('x', f) != EOF;
    if (f) {
        if (!ok) cause = errno;
        // The byte may still be in the stream's buffer, so a full disk can show up only on
        // closing.
        if (std::fclose(f) != 0 && ok) ok = false, cause = errno;
    }
    fs::remove(probe, ec);
    if (!ok && error)
        *error = "cannot write in " + folder + ": " + std::strerror(cause ? cause : EIO);
    return ok;
}

// ffmpeg's image-sequence pattern reads '%' as a format: a folder name's own '%' is doubled.
std::string SequencePattern(const std::string& folder) {
    // A folder /a/50% gives /a/50%%/frame-%05d.png, where only the number remains a format.
    std::string out;
    const std::string dir = fs::absolute(folder).string();
    for (char c : dir) out += c == '%' ? std::string("%%") : std::string(1, c);
    return out + "/frame-%05d.png";
}

// Runs ffmpeg without a shell (the folder's name is one argument, never a command) and
// waits for it. True when it exits with status 0 and left the video.
bool MakeVideo(const std::string& ffmpeg, const CaptureState& s, std::string* video,
               std::string* error) {
    const std::string out = (fs::absolute(s.options.folder) / "capture.mp4").string();
    char rate[32];
    // Gives the shortest usual form: 30 stays "30" and 29.97 stays "29.97".
    std::snprintf(rate, sizeof rate, "%g", s.options.fps);
    // -nostdin keeps ffmpeg from reading the game's input, -y overwrites an earlier video without
    // asking, and the start number 1 matches the first number AddFrame gives. The padding rounds
    // up, so 641 becomes 642.
    std::vector<std::string> args = {
        ffmpeg, "-nostdin", "-y", "-loglevel", "error", "-framerate", rate, "-start_number", "1",
        "-i", SequencePattern(s.options.folder),
        // Players want even sizes and 4:2:0 colour.
        "-vf", "pad=ceil(iw/2)*2:ceil(ih/2)*2", "-pix_fmt", "yuv420p", out};
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must not change or go away before the
    // spawn; the list has to end with a null.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Returns the error number itself instead of setting errno, hence strerror(rc) below.
    int rc = posix_spawn(&pid, ffmpeg.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        *error = "cannot start " + ffmpeg + ": " + std::strerror(rc);
        return false;
    }
    int status = 0;
    // A signal to the game can interrupt the wait; the child is still running then, so wait again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::error_code ec;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *error = "the video " + out + " could not be made: ffmpeg " +
                 (WIFEXITED(status) ? "exited with status " + std::to_string(WEXITSTATUS(status))
                                    : std::string("was stopped by a signal"));
        // Removes whatever partial video the failed run left.
        fs::remove(out, ec);
        return false;
    }
    if (!fs::is_regular_file(out, ec)) {
        *error = "the video " + out + " could not be made: ffmpeg wrote nothing";
        return false;
    }
    *video = out;
    return true;
}

}  // namespace

// The name must match SequencePattern, or ffmpeg would not find the frames; number 7 gives
// frame-00007.png.
std::string FrameCapture::FramePath(const std::string& folder, int n) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%05d.png", n);
    return (fs::path(folder) / name).string();
}

std::string FrameCapture::FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string all = path;
    std::size_t start = 0;
    while (start <= all.size()) {
        std::size_t end = all.find(':', start);
        // The last folder has no colon after it. In "/usr/bin:/bin" the second part runs from 9 to
        // 13, and start then becomes 14, past the size, which ends the loop.
        if (end == std::string::npos) end = all.size();
        std::string dir = all.substr(start, end - start);
        // A shell would take an empty entry as the current folder; here it is skipped.
        if (!dir.empty()) {
            fs::path candidate = fs::path(dir) / name;
            std::error_code ec;
            if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
                return candidate.string();
        }
        start = end + 1;
    }
    return {};
}

bool FrameCapture::Start(const Options& options, std::string* error) {
    CaptureState& s = state();
    std::string local;
    std::string& e = error ? *error : local;
    // Running may already be false while the writers wait for Stop, so both are tested.
    if (s.running || !s.writers.empty()) {
        e = "a capture is already running";
        return false;
    }
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(options.fps > 0 && options.fps <= 1000)) {
        e = "the capture's frame rate must be above 0 and at most 1000";
        return false;
    }
    // -1 means no limit: the capture goes on until Stop.
    if (options.frames == 0 || options.frames < -1) {
        e = "the capture needs at least one frame";
        return false;
    }
    if (options.folder.empty()) {
        e = "the capture needs a folder";
        return false;
    }
    if (!ProbeFolder(options.folder, &e)) return false;

    s.options = options;
    s.taken = 0;
    s.video.clear();
    s.closing = false;
    s.failed = false;
    s.firstError.clear();
    s.queue.clear();
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // Half the cores, from 1 to 6, leaving the rest to the game: 8 cores give 4 writers and a
    // queue of 8, while 16 give 6 and 12.
    unsigned writers = std::clamp(cores / 2, 1u, 6u);
    s.maxQueued = writers * 2;
    for (unsigned i = 0; i < writers; ++i) s.writers.emplace_back(WriterLoop, std::ref(s));
    s.running = true;
    return true;
}

bool FrameCapture::Stop(std::string* error) {
    CaptureState& s = state();
    std::string local;
    std::string& e = error ? *error : local;
    if (s.writers.empty()) {
        e = "no capture is running";
        return false;
    }
    s.running = false;
    {
        std::lock_guard<std::mutex> l(s.lock);
        // Set under the lock so that a writer cannot miss it between testing its condition and
        // going to sleep.
        s.closing = true;
    }
    s.hasWork.notify_all();
    // After the joins no writer is left, so failed and firstError can be read without the lock.
    for (auto& t : s.writers) t.join();
    s.writers.clear();
    if (s.failed) {
        e = s.firstError;
        return false;
    }
    // An unlimited capture has -1 here and cannot come up short.
    if (s.options.frames > 0 && s.taken < s.options.frames) {
        e = "the capture stopped after " + std::to_string(s.taken) + " of " +
            std::to_string(s.options.frames) + " frames";
        return false;
    }
    if (s.options.video && s.taken > 0) {
        // Without ffmpeg on the path the capture still succeeds: the PNG files stay and videoPath
        // is empty.
        std::string ffmpeg = FindOnPath("ffmpeg");
        if (!ffmpeg.empty() && !MakeVideo(ffmpeg, s, &s.video, &e)) return false;
    }
    return true;
}

void FrameCapture::InstallControl() {
    CaptureControl::Backend b;
    b.start = [](const CaptureControl::Options& o, std::string* error) {
        // The two Options are separate types, so a field added to one has to be copied here as
        // well.
        Options options;
        options.folder = o.folder;
        options.frames = o.frames;
        options.fps = o.fps;
        options.video = o.video;
        return Start(options, error);
    };
    b.stop = [](std::string* error) { return Stop(error); };
    b.isCapturing = [] { return isCapturing(); };
    b.framesTaken = [] { return framesTaken(); };
    CaptureControl::SetBackend(b);
}

bool FrameCapture::isCapturing() { return state().running; }
double FrameCapture::frameSeconds() { return 1.0 / state().options.fps; }
int FrameCapture::framesTaken() { return state().taken; }
int FrameCapture::framesWanted() { return state().options.frames; }
const std::string& FrameCapture::videoPath() { return state().video; }

bool FrameCapture::failed() {
    CaptureState& s = state();
    std::lock_guard<std::mutex> l(s.lock);
    return s.failed;
}

void FrameCapture::StepWorld(World& world) {
    if (!isCapturing()) {
        world.Step();
        return;
    }
    // At 30 frames a second each step is 1/30 s, however long the frame takes to draw and save.
    const double step = frameSeconds();
    if (world.manualClock()) {
        // The manual clock moves with the frame, so real time keeps pace with game time.
        const double saved = world.frameSeconds;
        world.frameSeconds = step;
        world.Step();
        world.frameSeconds = saved;
    } else {
        world.Frame(step);
        // The real clock ran on while this frame was drawn and written: the first frame after
        // the capture must not take all that time as its delta.
        world.ResyncClock();
    }
}

void FrameCapture::TakeFrame(const GlRenderer& renderer, int width, int height) {
    // Tested before the pixels are read back, so frames outside a capture do not pay for that.
    if (!isCapturing()) return;
    AddFrame(renderer.ReadPixels(0, 0, width, height), width, height);
}

bool FrameCapture::AddFrame(std::vector<std::uint8_t> rgba, int width, int height) {
    CaptureState& s = state();
    if (!s.running) return false;
    {
        std::unique_lock<std::mutex> l(s.lock);
        // The game waits for the writers rather than holding every frame in memory.
        s.hasRoom.wait(l, [&] { return s.queue.size() < s.maxQueued || s.failed; });
        if (s.failed) {
            // Ends the capture from the game's side; the writers stay until Stop, which reports
            // the cause.
            s.running = false;
            return false;
        }
        // Incremented first, so numbering starts at 1.
        s.queue.push_back(Job{++s.taken, width, height, std::move(rgba)});
    }
    s.hasWork.notify_one();
    // The wanted count closes the intake only; queued frames are still being written.
    if (s.options.frames > 0 && s.taken >= s.options.frames) s.running = false;
    return true;
}

}  // namespace Engine
