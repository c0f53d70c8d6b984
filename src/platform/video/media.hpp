#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the video views ask of the decoding back end, a shared library of its own that is loaded the first time a
// video is made (its libraries are large and slow to link at start-up). Nothing here names them.
namespace platform::media {

// How far the opening has come.
enum class OpenState { pending, ready, failed };

struct MediaInfo {
    int width = 0;
    int height = 0;
    double durationMs = 0;  // of the picture, or of the sound when there is no picture
    bool hasPicture = false;
    bool hasSound = false;
};

// One decoded picture: straight RGBA (opaque), rows top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    double ms = -1;  // where it starts on the video's own clock
    std::vector<std::uint8_t> rgba;
};

// One opened video. Reading the file or the network runs on a thread of the back end; every call here is made on the
// caller's one thread. Where `wait` is true a call blocks until the data it needs has been read, so that a local
// file always gives the same pictures and sound at the same times; where it is false (an address) a call takes what
// has arrived.
class Media {
  public:
    virtual ~Media() = default;
    virtual OpenState opened(bool wait) = 0;
    // Why the opening or the decoding failed; empty while all is well.
    [[nodiscard]] virtual std::string error() const = 0;
    [[nodiscard]] virtual MediaInfo info() const = 0;
    // Decodes up to the picture that shows at `ms` and puts it into `picture`, scaled to `width` x `height` pixels
    // (never larger than the video's own); false when that is the one already there (or none has come yet).
    virtual bool pictureAt(double ms, bool wait, int width, int height, Picture& picture) = 0;
    // Whether the last pictureAt stopped short of its time because the data had not arrived yet.
    [[nodiscard]] virtual bool starved() const = 0;
    // The next `frames` frames of sound as interleaved stereo floats at the rate asked for at the opening. Fewer only
    // at the end; sound that has not arrived yet comes out as silence when not waiting.
    virtual std::size_t readSound(float* stereo, std::size_t frames, bool wait) = 0;
    // Picture and sound go on from `ms`.
    virtual void seek(double ms) = 0;
};

struct OpenRequest {
    std::string address;  // a file path, or an http(s) address when `remote`
    bool remote = false;
    int sampleRate = 44100;
};

// The one entry point of the back end, found by name after loading it.
using OpenMediaFn = Media* (*)(const OpenRequest& request);
inline constexpr const char* openMediaSymbol = "quillomer_open_media";
inline constexpr const char* backendFile = "libquillomer_video.so";

}  // namespace platform::media
