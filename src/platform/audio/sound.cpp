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

// A whole sound longer than this is not kept: it is read from its file at every play, as a stream is,
// rather than held in memory or decoded in one go.
constexpr long maxKeptFrames = 10L * Audio::sampleRate;
// A decoder may give a few frames more than the length it says.
constexpr long lengthSlack = 4096;

// Plays a whole sound the first time straight from its file, a frame's worth of decoding at a time, and
// keeps what it reads: once it has read to the end, the sound keeps the samples for every later play.
class RecordingReader final : public PcmReader {
  public:
    RecordingReader(std::unique_ptr<PcmReader> source, std::shared_ptr<DecodedSamples> decoded, long frames)
        : source_(std::move(source)), decoded_(std::move(decoded)) {
        // Room for all of it at once: growing by doubling would copy the samples in the frames it happens.
        kept_.reserve(2 * static_cast<std::size_t>(frames + lengthSlack));
    }
    std::size_t read(float* out, std::size_t frames) override {
        const std::size_t n = source_->read(out, frames);
        if (recording_) kept_.insert(kept_.end(), out, out + 2 * n);
        if (n < frames) keep();
        return n;
    }
    bool rewind() override {
        // A sound rewound before its end (a loop) starts its recording again.
        kept_.clear();
        return source_->rewind();
    }
    long length() override { return source_->length(); }
    bool atEnd() override {
        const bool end = source_->atEnd();
        if (end) keep();
        return end;
    }

  private:
    void keep() {
        if (!recording_) return;
        recording_ = false;
        if (!decoded_->samples) decoded_->samples = std::make_shared<const std::vector<float>>(std::move(kept_));
        kept_ = {};
    }

    std::unique_ptr<PcmReader> source_;
    std::shared_ptr<DecodedSamples> decoded_;
    std::vector<float> kept_;
    bool recording_ = true;
};

}  // namespace

bool Sound::decode() {
    if (decoded_->samples) return true;
    if (tried_) return false;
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
    decoded_->samples = std::move(samples);
    return true;
}

std::unique_ptr<PcmReader> Sound::open() {
    if (kind_ == SoundKind::stream) return openPcmReader(path_);
    if (decoded_->samples) return std::make_unique<MemoryReader>(decoded_->samples);
    if (tried_) return nullptr;
    auto source = openPcmReader(path_);
    if (!source) {
        tried_ = true;
        return nullptr;
    }
    const long length = source->length();
    if (length <= 0 || length > maxKeptFrames) return source;
    return std::make_unique<RecordingReader>(std::move(source), decoded_, length);
}

long Sound::frames() {
    if (frames_ >= 0) return frames_;
    if (kind_ == SoundKind::whole) {
        frames_ = decode() ? static_cast<long>(decoded_->samples->size() / 2) : 0;
    } else {
        auto reader = openPcmReader(path_);
        const long length = reader ? reader->length() : 0;
        frames_ = length > 0 ? length : 0;
    }
    return frames_;
}

}  // namespace platform
