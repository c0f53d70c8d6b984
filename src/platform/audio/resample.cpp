/*
 * Opens a sound file as stereo at the output rate. The first four bytes choose the WAV or the MP3
 * decoder, and an adapter around that decoder settles channels and rate while samples are read. A
 * source already at the output rate is read straight through; at other rates, frames are pulled
 * one by one and interpolated. Asking whether the sound has ended decodes a real frame, which is
 * held and handed out first by the next read.
 */
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/audio/pcm.hpp"

namespace platform {
namespace {

// Turns any rate and layout into stereo at the output rate. Mono is copied to both sides, more
// than two channels keep the first two. Rates differ only for odd files (sounds are baked at
// the output rate), so linear interpolation is enough.
class Converter final : public PcmReader {
  public:
    // step_ is how many source frames one output frame advances: 0.5 for a source at half the
    // output rate. Its initialiser reads the member source_, since the parameter has been moved
    // from by then, so source_ must stay declared before step_.
    explicit Converter(std::unique_ptr<SourceReader> source)
        : source_(std::move(source)), step_(double(source_->rate()) / Audio::sampleRate) {}

    std::size_t read(float* out, std::size_t frames) override {
        // Without this check a read of no frames would write a carried frame into a buffer with no
        // room for it.
        if (frames == 0) return 0;
        if (carried_) {
            carried_ = false;
            out[0] = carry_[0];
            out[1] = carry_[1];
            return 1 + read(out + 2, frames - 1);
        }
        return convert(out, frames);
    }

    // Looks one frame ahead and keeps it for the next read.
    bool atEnd() override {
        if (carried_) return false;
        carried_ = convert(carry_.data(), 1) == 1;
        return !carried_;
    }

    bool rewind() override {
        // Asked first, so that a refusal leaves the position and any carried frame as they were.
        if (!source_->rewind()) return false;
        carried_ = false;
        buffer_.clear();
        bufferAt_ = 0;
        previous_ = next_ = {0, 0};
        position_ = 2.0;  // pulls two frames before the first output sample
        finishing_ = false;
        return true;
    }

    long length() override {
        const long frames = source_->length();
        if (frames < 0) return -1;
        return static_cast<long>(std::llround(double(frames) / step_));
    }

  private:
    std::size_t convert(float* out, std::size_t frames) {
        if (source_->rate() == Audio::sampleRate) return readDirect(out, frames);
        std::size_t n = 0;
        for (; n < frames; ++n) {
            // position_ is measured from previous_ towards next_. Starting at 2.0, two pulls put
            // the first two source frames in place and leave 0, so the first output is exactly the
            // first frame. With a step above 1 some source frames are passed over here.
            while (position_ >= 1.0) {
                previous_ = next_;
                if (!pull(next_)) {
                    // A failed pull leaves next_ alone, so after the first failure both ends hold
                    // the last frame and it lasts one more source step. The second failure ends
                    // the sound; an empty source fails twice at once and gives nothing.
                    if (!finishing_) {
                        // Play out the last sample before stopping.
                        finishing_ = true;
                    } else {
                        return n;
                    }
                }
                position_ -= 1.0;
            }
            const auto t = static_cast<float>(position_);
            out[2 * n] = previous_[0] + (next_[0] - previous_[0]) * t;
            out[2 * n + 1] = previous_[1] + (next_[1] - previous_[1]) * t;
            position_ += step_;
        }
        return n;
    }

    std::size_t readDirect(float* out, std::size_t frames) {
        const int channels = source_->channels();
        if (channels == 2) return source_->read(out, frames);
        scratch_.resize(frames * std::size_t(channels));
        const std::size_t n = source_->read(scratch_.data(), frames);
        for (std::size_t i = 0; i < n; ++i) {
            out[2 * i] = scratch_[i * channels];
            out[2 * i + 1] = scratch_[i * channels + (channels > 1 ? 1 : 0)];
        }
        return n;
    }

    bool pull(std::array<float, 2>& frame) {
        const int channels = source_->channels();
        if (bufferAt_ >= buffer_.size()) {
            constexpr std::size_t chunk = 1024;
            buffer_.resize(chunk * std::size_t(channels));
            // Cut to what was really read, so a short last chunk leaves no stale samples and an
            // empty buffer means the end.
            buffer_.resize(source_->read(buffer_.data(), chunk) * std::size_t(channels));
            bufferAt_ = 0;
            if (buffer_.empty()) return false;
        }
        frame[0] = buffer_[bufferAt_];
        frame[1] = buffer_[bufferAt_ + (channels > 1 ? 1 : 0)];
        bufferAt_ += std::size_t(channels);
        return true;
    }

    std::unique_ptr<SourceReader> source_;
    std::array<float, 2> carry_{0, 0};
    bool carried_ = false;
    double step_;
    double position_ = 2.0;
    std::array<float, 2> previous_{0, 0};
    std::array<float, 2> next_{0, 0};
    bool finishing_ = false;
    std::vector<float> buffer_;
    std::size_t bufferAt_ = 0;
    std::vector<float> scratch_;
};

// `size` may be at most 4, the room in head. A file that is missing or shorter than `size` does
// not match.
bool startsWith(const std::filesystem::path& path, const char* magic, std::size_t size) {
    std::ifstream in(path, std::ios::binary);
    std::array<char, 4> head{};
    in.read(head.data(), static_cast<std::streamsize>(size));
    return in && std::memcmp(head.data(), magic, size) == 0;
}

}  // namespace

std::unique_ptr<PcmReader> convertToOutput(std::unique_ptr<SourceReader> source) {
    if (!source) return nullptr;
    return std::make_unique<Converter>(std::move(source));
}

// Whatever does not start with RIFF is tried as MP3, but a RIFF file the WAV reader rejects gives
// null with no second try.
std::unique_ptr<PcmReader> openPcmReader(const std::filesystem::path& path) {
    if (startsWith(path, "RIFF", 4)) return convertToOutput(openWavSource(path));
    return convertToOutput(openMp3Source(path));
}

}  // namespace platform
