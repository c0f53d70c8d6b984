#include <mpg123.h>

#include <mutex>

#include "platform/audio/pcm.hpp"

namespace platform {
namespace {

void initLibraryOnce() {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

// Decodes an MP3 as float samples at its own rate; encoder delay and padding are cut (gapless
// decoding), so a loop joins without a gap.
class Mp3Source final : public SourceReader {
  public:
    ~Mp3Source() override {
        if (handle_ != nullptr) {
            mpg123_close(handle_);
            mpg123_delete(handle_);
        }
    }

    bool open(const std::filesystem::path& path) {
        initLibraryOnce();
        handle_ = mpg123_new(nullptr, nullptr);
        if (handle_ == nullptr) return false;
        mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
        mpg123_format_none(handle_);
        for (const long r : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
            mpg123_format(handle_, r, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
        if (mpg123_open(handle_, path.c_str()) != MPG123_OK) return false;
        long rate = 0;
        int encoding = 0;
        if (mpg123_getformat(handle_, &rate, &channels_, &encoding) != MPG123_OK) return false;
        rate_ = static_cast<int>(rate);
        // The format is fixed from here on, so that a later frame cannot change it under us.
        mpg123_format_none(handle_);
        mpg123_format(handle_, rate, channels_, MPG123_ENC_FLOAT_32);
        return channels_ == 1 || channels_ == 2;
    }

    std::size_t read(float* out, std::size_t frames) override {
        const std::size_t frameBytes = sizeof(float) * static_cast<std::size_t>(channels_);
        auto* bytes = reinterpret_cast<unsigned char*>(out);
        std::size_t filled = 0;
        while (filled < frames * frameBytes) {
            std::size_t done = 0;
            const int rc = mpg123_read(handle_, bytes + filled, frames * frameBytes - filled, &done);
            filled += done;
            if (rc == MPG123_NEW_FORMAT) continue;
            if (rc != MPG123_OK || done == 0) break;
        }
        return filled / frameBytes;
    }
    bool rewind() override { return mpg123_seek(handle_, 0, SEEK_SET) >= 0; }
    long length() override {
        if (length_ < 0) {
            // Scanning reads the frame headers once; it gives an exact length for files
            // without a length tag too.
            const off_t at = mpg123_tell(handle_);
            mpg123_scan(handle_);
            length_ = static_cast<long>(mpg123_length(handle_));
            mpg123_seek(handle_, at, SEEK_SET);
        }
        return length_;
    }
    [[nodiscard]] int rate() const override { return rate_; }
    [[nodiscard]] int channels() const override { return channels_; }

  private:
    mpg123_handle* handle_ = nullptr;
    int rate_ = 0;
    int channels_ = 0;
    long length_ = -1;
};

}  // namespace

std::unique_ptr<SourceReader> openMp3Source(const std::filesystem::path& path) {
    auto source = std::make_unique<Mp3Source>();
    if (!source->open(path)) return nullptr;
    return source;
}

}  // namespace platform
