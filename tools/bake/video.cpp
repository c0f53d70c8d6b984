/*
 * Bakes a list of SVG frames and an optional sound into an MP4 by feeding raw pictures to an
 * ffmpeg child process. bakeVideo loads the settings and the frames from the same source and
 * checks them before it starts the encoder. Frames are then rendered, flattened onto the
 * background and piped in order, one at a time. The result goes to a temporary name and takes the
 * output name only after the encoder succeeds; the dependency file comes last.
 */
#include "video.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bake.hpp"
#include "error.hpp"
#include "sheet_source.hpp"
#include "svg.hpp"

namespace quillomer::bake {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Rgb {
    int r = 255, g = 255, b = 255;
};

// Splits six hex digits into channels: "#ff8000" reads as 0xff8000 and gives 255, 128, 0.
Rgb parseColour(const std::string& text, const std::string& source) {
    unsigned value = 0;
    if (text.size() != 7 || text[0] != '#' || std::sscanf(text.c_str() + 1, "%6x", &value) != 1) {
        throw BakeError(fmt::format(R"({}: "background" must be a colour like "#ffffff")", source));
    }
    return {static_cast<int>((value >> 16) & 255), static_cast<int>((value >> 8) & 255), static_cast<int>(value & 255)};
}

// The frame rate, background and sound of a video source, beside the frames the sheet reader reads.
struct VideoSettings {
    int fps = 30;
    Rgb background;
    std::string sound;  // a sound file, relative to the source
};

constexpr const char* videoKeys[] = {"fps", "background", "sound"};

// Each key is optional and keeps the VideoSettings default when absent; one that is present with
// the wrong type throws instead of falling back.
VideoSettings readSettings(const std::string& source) {
    std::ifstream in(source, std::ios::binary);
    if (!in) throw BakeError(fmt::format("{}: cannot read it", source));
    std::ostringstream text;
    text << in.rdbuf();
    json video;
    try {
        video = json::parse(text.str());
    } catch (const json::parse_error& e) {
        throw BakeError(fmt::format("{}: not valid JSON: {}", source, e.what()));
    }
    VideoSettings settings;
    if (!video.is_object()) throw BakeError(fmt::format("{}: must hold one JSON object", source));
    if (video.contains("fps")) {
        if (!video["fps"].is_number_integer() || video["fps"].get<int>() < 1 || video["fps"].get<int>() > 60) {
            throw BakeError(fmt::format("{}: \"fps\" must be a whole number from 1 to 60", source));
        }
        settings.fps = video["fps"].get<int>();
    }
    if (video.contains("background")) {
        if (!video["background"].is_string())
            throw BakeError(fmt::format("{}: \"background\" must be a colour", source));
        settings.background = parseColour(video["background"].get<std::string>(), source);
    }
    if (video.contains("sound")) {
        if (!video["sound"].is_string()) throw BakeError(fmt::format("{}: \"sound\" must be a file name", source));
        settings.sound = video["sound"].get<std::string>();
    }
    return settings;
}

// Premultiplied RGBA over an opaque background, as RGB bytes.
void flatten(const Image& image, Rgb under, std::vector<std::uint8_t>& rgb) {
    rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = image.rgba.data() + i * 4;
        // The colour already carries its alpha, so only the background is scaled, with 127 added
        // to round to nearest. Half-transparent red (128, 0, 0, 128) over white leaves rest 127
        // and gives 255, 127, 127. As a premultiplied channel does not exceed its alpha, the sum
        // stays within 255.
        const int rest = 255 - p[3];
        rgb[i * 3 + 0] = static_cast<std::uint8_t>(p[0] + (under.r * rest + 127) / 255);
        rgb[i * 3 + 1] = static_cast<std::uint8_t>(p[1] + (under.g * rest + 127) / 255);
        rgb[i * 3 + 2] = static_cast<std::uint8_t>(p[2] + (under.b * rest + 127) / 255);
    }
}

// The encoder, run as a child with its standard input on a pipe; never through a shell.
class Encoder {
  public:
    explicit Encoder(const std::vector<std::string>& args) {
        int fds[2];
        // Close-on-exec keeps the child from inheriting the write end; holding that open, it would
        // never see end of input. The duplicate made on standard input does not carry the flag, so
        // it survives.
        if (pipe2(fds, O_CLOEXEC) != 0) throw BakeError("cannot make a pipe for the encoder");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const int spawned = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // With the parent's read end closed, a write fails once the child has gone.
        close(fds[0]);
        // posix_spawnp returns the error number itself instead of setting errno. The write end is
        // closed by hand because a constructor that throws gets no destructor call.
        if (spawned != 0) {
            close(fds[1]);
            throw BakeError(fmt::format("cannot run {}: {}", args[0], std::strerror(spawned)));
        }
        input_ = fds[1];
    }

    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // Covers leaving early, such as a throw from renderSvg. The pipe is closed before the wait, as
    // the child reads until end of input and waiting first could hang both. After finish both
    // fields are -1 and nothing is left to do.
    ~Encoder() {
        if (input_ >= 0) close(input_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }

    // One write may take only part of a frame, so the loop goes on from where it stopped and
    // retries after a signal. A broken pipe returns false only because bakeVideo ignores SIGPIPE.
    bool write(const std::vector<std::uint8_t>& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(input_, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Closes its input and waits; true when it succeeded.
    bool finish() {
        close(input_);
        input_ = -1;
        int status = 0;
        const pid_t done = waitpid(pid_, &status, 0);
        pid_ = -1;
        return done > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

  private:
    pid_t pid_ = -1;
    int input_ = -1;
};

}  // namespace

void bakeVideo(const std::string& source, const std::string& output, const std::string& sound,
               const std::string& depfile) {
    if (output.size() < 4 || output.compare(output.size() - 4, 4, ".mp4") != 0) {
        throw BakeError(fmt::format("{}: a video bakes to a .mp4", output));
    }
    const VideoSettings settings = readSettings(source);
    const SheetSource frames = loadFrameSource(source, {std::begin(videoKeys), std::end(videoKeys)});
    // The raw stream carries no size per picture, so a frame of other dimensions would make the
    // encoder split the bytes in the wrong places.
    for (const SheetFrame& frame : frames.frames) {
        if (frame.canvas != frames.canvas || frame.reportedSize) {
            throw BakeError(fmt::format("{}: frame \"{}\" must be drawn on the video's canvas", source, frame.name));
        }
    }
    // yuv420p stores colour at half the width and height, which needs even sides.
    if (frames.canvas.width % 2 != 0 || frames.canvas.height % 2 != 0) {
        throw BakeError(fmt::format("{}: the canvas must be even on both sides", source));
    }
    // The argument wins over the source's own setting. Only the latter is resolved against the
    // source's folder: "../s/a.wav" in clips/v.json becomes s/a.wav.
    std::string soundFile = sound;
    if (soundFile.empty() && !settings.sound.empty()) {
        soundFile = (fs::path(source).parent_path() / settings.sound).lexically_normal().string();
    }
    if (!soundFile.empty() && !fs::is_regular_file(soundFile)) {
        throw BakeError(fmt::format("{}: its sound {} is not there", source, soundFile));
    }

    // The suffix hides the container type from ffmpeg, which is why the arguments name mp4
    // explicitly.
    const std::string temporary = output + ".part";
    fs::create_directories(fs::path(output).parent_path());
    // With 90 frames at 30 fps this is 3 seconds and the fade starts at 2.850; a clip shorter than
    // the fade starts it at 0. apad extends a short sound with endless silence, so the -t below is
    // what ends it.
    const double seconds = static_cast<double>(frames.frames.size()) / settings.fps;
    // The sound is cut to the picture's length, with a short fade so that the cut never clicks.
    const std::string fadeOut = fmt::format("apad,afade=t=out:st={:.3f}:d=0.15", std::max(0.0, seconds - 0.15));
    // Raw video has no header, so format, size and rate must agree with the bytes flatten
    // produces: three per pixel, without row padding.
    std::vector<std::string> args = {"ffmpeg",      "-hide_banner",
                                     "-loglevel",   "error",
                                     "-nostdin",    "-y",
                                     "-f",          "rawvideo",
                                     "-pix_fmt",    "rgb24",
                                     "-video_size", fmt::format("{}x{}", frames.canvas.width, frames.canvas.height),
                                     "-framerate",  std::to_string(settings.fps),
                                     "-i",          "pipe:0"};
    // The pipe is input 0 and this becomes input 1, which the 1:a mapping below relies on.
    if (!soundFile.empty()) {
        args.insert(args.end(), {"-i", soundFile});
    }
    args.insert(args.end(), {"-map", "0:v"});
    if (!soundFile.empty())
        args.insert(args.end(), {"-map", "1:a", "-c:a", "aac", "-b:a", "128k", "-ac", "2", "-ar", "44100", "-af",
                                 fadeOut, "-t", fmt::format("{:.3f}", seconds)});
    // No pictures out of order and one picture to predict from: the player's decoder then holds four pictures at a
    // time rather than nine (at 1920x1080, 3 MB each).
    args.insert(args.end(), {"-c:v",          "libx264",   "-preset",   "slow",
                             "-crf",          "20",        "-pix_fmt",  "yuv420p",
                             "-bf",           "0",         "-refs",     "1",
                             "-profile:v",    "main",      "-g",        std::to_string(settings.fps),
                             "-threads",      "1",         "-movflags", "+faststart",
                             "-map_metadata", "-1",        "-fflags",   "+bitexact",
                             "-flags",        "+bitexact", "-f",        "mp4",
                             temporary});

    // A closed pipe (the encoder failed) must fail the bake, not stop it.
    std::signal(SIGPIPE, SIG_IGN);
    bool written = true;
    {
        Encoder encoder(args);
        std::vector<std::uint8_t> rgb;
        for (const SheetFrame& frame : frames.frames) {
            flatten(renderSvg(frame.svg, frame.file, frames.canvas, Scale::full), settings.background, rgb);
            if (!encoder.write(rgb)) {
                written = false;
                break;
            }
        }
        // finish comes first in the expression so that it runs even after a failed write; the
        // other way round, short-circuiting would skip it.
        written = encoder.finish() && written;
    }
    if (!written) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw BakeError(fmt::format("{}: the encoder failed", source));
    }
    // Both names share a folder, so the rename replaces an older output in one step and readers
    // see no half-written video.
    fs::rename(temporary, output);

    if (!depfile.empty()) {
        // Builds one make-style rule, the output as given and then each input as an absolute path,
        // such as "out.mp4: /a/v.json /a/f.svg".
        std::string deps = depfileEscape(output) + ':';
        for (const std::string& input : frames.inputs) deps += ' ' + depfileEscape(fs::absolute(input).string());
        deps += '\n';
        fs::create_directories(fs::path(depfile).parent_path());
        std::ofstream out(depfile, std::ios::binary | std::ios::trunc);
        out << deps;
        if (!out) throw BakeError(fmt::format("{}: cannot write it", depfile));
    }
}

}  // namespace quillomer::bake
