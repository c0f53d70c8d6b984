#include "platform/audio/sound.hpp"

#include <algorithm>

namespace platform {
namespace {

// Plays samples that a whole sound decoded once.
class MemoryReader final : public PcmReader {
  public:
    explicit MemoryReader(std::shared_ptr<const std::vector<float>> samples) : samples_(std::move(samples)) {}
    std::size_t read(float* out, std::size_t frames) override {
        const std::size_t total = samples_->size() / 2;
        const std::size_t n = std::min(frames, total - cursor_);
        std::copy_n(samples_->data() + 2 * cursor_, 2 * n, out);
        cursor_ += n;
        return n;
    }
    bool rewind() override {
        cursor_ = 0;
        return true;
    }
    long length() override { return static_cast<long>(samples_->size() / 2); }
    bool atEnd() override { return cursor_ == samples_->size() / 2; }

  private:
    std::shared_ptr<const std::vector<float>> samples_;
    std::size_t cursor_ = 0;
};

}  // namespace

bool Sound::decode() {
    if (tried_) return samples_ != nullptr;
    tried_ = true;
    auto reader = openPcmReader(path_);
    if (!reader) return false;
    auto samples = std::make_shared<std::vector<float>>();
    constexpr std::size_t chunk = 4096;
    for (;;) {
        const std::size_t at = samples->size();
        samples->resize(at + 2 * chunk);
        const std::size_t n = reader->read(samples->data() + at, chunk);
        samples->resize(at + 2 * n);
        if (n < chunk) break;
    }
    samples->shrink_to_fit();
    samples_ = std::move(samples);
    return true;
}

std::unique_ptr<PcmReader> Sound::open() {
    if (kind_ == SoundKind::stream) return openPcmReader(path_);
    if (!decode()) return nullptr;
    return std::make_unique<MemoryReader>(samples_);
}

long Sound::frames() {
    if (frames_ >= 0) return frames_;
    if (kind_ == SoundKind::whole) {
        frames_ = decode() ? static_cast<long>(samples_->size() / 2) : 0;
    } else {
        auto reader = openPcmReader(path_);
        const long length = reader ? reader->length() : 0;
        frames_ = length > 0 ? length : 0;
    }
    return frames_;
}

}  // namespace platform
