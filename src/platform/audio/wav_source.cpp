/*
 * Reads a WAV file into memory and hands out its samples as floats at the file's own rate and
 * channel layout. Opening walks the chunks until it has a format and then sample data, and fails
 * if either is lacking or the format is not supported. Reading then only moves a cursor over the
 * bytes in memory and converts each sample on the way, so going back to the start cannot fail.
 */
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/audio/pcm.hpp"
#include "platform/files/files.hpp"

namespace platform {
namespace {

std::uint32_t le32(const unsigned char* p) {
    // The top byte is widened to unsigned before its shift, as 128 or more shifted by 24 does not
    // fit a signed int. Bytes 44 AC 00 00 (hex) give 44100.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

constexpr std::uint16_t formatPcm = 1;
constexpr std::uint16_t formatFloat = 3;
constexpr std::uint16_t formatExtensible = 0xFFFE;

// A WAV file read whole: short sounds are a few hundred kilobytes at most.
class WavSource final : public SourceReader {
  public:
    bool open(const std::filesystem::path& path) {
        constexpr std::size_t maxBytes = std::size_t{16} << 20;
        FileRead read = readFile(path, maxBytes);
        if (!read) return false;
        // The bytes must be in their final place before parsing, because data_ points into them;
        // bytes_ must not change afterwards.
        bytes_ = std::move(read.data);
        return parse();
    }

    std::size_t read(float* out, std::size_t frames) override {
        // cursor_ never passes frameCount_, so this cannot wrap below zero; at the end it is 0 and
        // nothing is written.
        const std::size_t left = frameCount_ - cursor_;
        const std::size_t n = frames < left ? frames : left;
        const std::size_t frameBytes = std::size_t(channels_) * bytesPerSample_;
        const unsigned char* p = data_ + cursor_ * frameBytes;
        for (std::size_t i = 0; i < n * channels_; ++i, p += bytesPerSample_) out[i] = sample(p);
        cursor_ += n;
        return n;
    }
    bool rewind() override {
        cursor_ = 0;
        return true;
    }
    long length() override { return static_cast<long>(frameCount_); }
    [[nodiscard]] int rate() const override { return rate_; }
    [[nodiscard]] int channels() const override { return channels_; }

  private:
    bool parse() {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data());
        const std::size_t size = bytes_.size();
        // The size test comes first so that the comparisons stay inside the file.
        if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) return false;
        bool haveFormat = false;
        for (std::size_t at = 12; at + 8 <= size;) {
            const std::uint32_t chunk = le32(p + at + 4);
            const unsigned char* body = p + at + 8;
            const std::size_t available = size - at - 8;
            if (std::memcmp(p + at, "fmt ", 4) == 0 && chunk >= 16 && available >= 16) {
                format_ = le16(body);
                channels_ = le16(body + 2);
                rate_ = static_cast<int>(le32(body + 4));
                bytesPerSample_ = le16(body + 14) / 8u;
                // The extensible format keeps the real code in the first two bytes of its
                // sub-format, at offset 24. If the chunk is too short for that, the extensible
                // code stays and valid() rejects it.
                if (format_ == formatExtensible && chunk >= 26 && available >= 26) format_ = le16(body + 24);
                haveFormat = true;
            } else if (std::memcmp(p + at, "data", 4) == 0 && haveFormat) {
                // Checked before the division below, which needs a channel count and sample size
                // above zero. Data found before any format is passed over, as its frame size is
                // not yet known.
                if (!valid()) return false;
                data_ = body;
                // A data chunk that claims more than the file holds is cut to what is there.
                const std::size_t bytes = chunk < available ? chunk : available;
                // A partial frame at the end is dropped: 10 bytes of 16-bit stereo, 4 bytes a
                // frame, give 2 frames.
                frameCount_ = bytes / (std::size_t(channels_) * bytesPerSample_);
                return true;
            }
            at += 8 + chunk + (chunk & 1u);
        }
        return false;
    }

    [[nodiscard]] bool valid() const {
        // A rate too big for an int has become negative in the cast and fails the lower bound.
        if (channels_ < 1 || channels_ > 8 || rate_ < 1000 || rate_ > 384000) return false;
        if (format_ == formatFloat) return bytesPerSample_ == 4;
        return format_ == formatPcm && bytesPerSample_ >= 1 && bytesPerSample_ <= 4;
    }

    [[nodiscard]] float sample(const unsigned char* p) const {
        if (format_ == formatFloat) {
            float f = 0;
            // Copied rather than read through a float pointer, since the sample may not be aligned
            // in the file.
            std::memcpy(&f, p, 4);
            return f;
        }
        switch (bytesPerSample_) {
            case 1:
                // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
                // gives about 0.992.
                return (float(p[0]) - 128.0f) / 128.0f;
            case 2:
                return float(static_cast<std::int16_t>(le16(p))) / 32768.0f;
            case 3: {
                // Three bytes placed in the top of a 32-bit word keep their sign.
                const auto word = static_cast<std::uint32_t>(p[0] << 8 | p[1] << 16) | std::uint32_t(p[2]) << 24;
                // The word is the sample times 256, so the 32-bit divisor fits: bytes 00 00 80
                // (hex), the lowest value, give -1.
                return float(static_cast<std::int32_t>(word)) / 2147483648.0f;
            }
            default:
                return float(static_cast<std::int32_t>(le32(p))) / 2147483648.0f;
        }
    }

    std::string bytes_;
    const unsigned char* data_ = nullptr;
    std::uint16_t format_ = 0;
    int channels_ = 0;
    int rate_ = 0;
    unsigned bytesPerSample_ = 0;
    std::size_t frameCount_ = 0;
    std::size_t cursor_ = 0;
};

}  // namespace

std::unique_ptr<SourceReader> openWavSource(const std::filesystem::path& path) {
    auto source = std::make_unique<WavSource>();
    if (!source->open(path)) return nullptr;
    return source;
}

}  // namespace platform
