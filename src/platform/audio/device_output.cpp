#include <SDL.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/audio/output.hpp"
#include "platform/engine.hpp"

namespace platform {
namespace {

constexpr std::size_t tickFrames = Audio::sampleRate / framesPerSecond;
// The device starts once two engine frames are queued, and the queue holds at most six: a
// frame or two of latency absorbs an uneven loop without drifting behind it.
constexpr std::size_t startFrames = 2 * tickFrames;
constexpr std::size_t capacityFrames = 6 * tickFrames;

// A ring of stereo frames shared with SDL's audio thread. The engine thread writes, the device
// thread reads; a mutex is cheap here, for each side holds it only to copy a block.
class DeviceOutput final : public AudioOutput {
  public:
    ~DeviceOutput() override {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        SDL_AudioSpec want{};
        want.freq = Audio::sampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &DeviceOutput::callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        ring_.assign(2 * capacityFrames, 0.0f);
        return device_ != 0;
    }

    void push(const float* stereo, std::size_t frames) override {
        bool ready = false;
        {
            std::lock_guard lock(mutex_);
            for (std::size_t i = 0; i < frames; ++i) {
                // When the device falls behind, the oldest frames give way.
                if (size_ == capacityFrames) {
                    head_ = (head_ + 1) % capacityFrames;
                    --size_;
                }
                const std::size_t at = (head_ + size_) % capacityFrames;
                ring_[2 * at] = stereo[2 * i];
                ring_[2 * at + 1] = stereo[2 * i + 1];
                ++size_;
            }
            ready = size_ >= startFrames;
        }
        if (!started_ && ready) {
            started_ = true;
            SDL_PauseAudioDevice(device_, 0);
        }
    }

  private:
    static void callback(void* self, Uint8* stream, int bytes) {
        static_cast<DeviceOutput*>(self)->fill(reinterpret_cast<float*>(stream),
                                               static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
    }

    void fill(float* out, std::size_t frames) {
        std::lock_guard lock(mutex_);
        const std::size_t n = std::min(frames, size_);
        for (std::size_t i = 0; i < n; ++i) {
            out[2 * i] = ring_[2 * head_];
            out[2 * i + 1] = ring_[2 * head_ + 1];
            head_ = (head_ + 1) % capacityFrames;
        }
        size_ -= n;
        std::fill(out + 2 * n, out + 2 * frames, 0.0f);  // an underrun is silence, not noise
    }

    SDL_AudioDeviceID device_ = 0;
    std::mutex mutex_;
    std::vector<float> ring_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
    bool started_ = false;
};

}  // namespace

std::unique_ptr<AudioOutput> openDeviceAudioOutput() {
    auto output = std::make_unique<DeviceOutput>();
    if (!output->open()) return nullptr;
    return output;
}

}  // namespace platform
