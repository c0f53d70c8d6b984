#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/output.hpp"
#include "platform/files/file_ops.hpp"
#include "platform/system/device.hpp"
#include "platform/system/native_ui.hpp"
#include "platform/system/wall_clock.hpp"

namespace platform {

class Stage;
class TextureCache;
class FontLibrary;
class Input;
class Timers;
class Transitions;
class FrameEvents;
class Scenes;
class Audio;
class AudioOutput;
class Physics;
class Files;
class FileOps;
class Random;
class WallClock;
class NativeUi;
class Videos;
class Network;
class WebViews;

// Logic runs at a fixed 30 frames a second; the engine clock is frame count x 1000 / 30 ms.
inline constexpr int framesPerSecond = 30;
inline constexpr double frameMs = 1000.0 / framesPerSecond;

// Everything outside the process that the engine reads or writes, handed in so that a test or
// the driver can replace it. The interfaces are included so that a caller can fill it in.
struct Services {
    std::filesystem::path assets;     // read-only baked assets
    std::filesystem::path documents;  // saved creatures, settings
    std::filesystem::path temporary;  // downloads, scratch
    std::filesystem::path photos;     // the photo library folder
    DeviceInfo device;
    std::unique_ptr<WallClock> wallClock;
    std::unique_ptr<AudioOutput> audioOutput;  // null: silent, channels and durations still run
    std::unique_ptr<FileOps> fileOps;          // null: the real file system
    std::unique_ptr<NativeUi> nativeUi;        // null: alerts and addresses are only logged
};

// One running app: the display tree, input, clocks, scenes, sound, physics and files. There is
// no global state; two engines can live in one process.
class Engine {
  public:
    explicit Engine(Services services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One logic frame: input, timers, transitions, physics and collisions, sprites, audio
    // completions, video views, network answers, per-frame listeners, freeing what was removed.
    void step();

    [[nodiscard]] long frame() const { return frame_; }
    // The engine clock in ms since start.
    [[nodiscard]] double now() const { return static_cast<double>(frame_) * frameMs; }

    [[nodiscard]] Stage& stage() { return *stage_; }
    [[nodiscard]] TextureCache& textures() { return *textures_; }
    [[nodiscard]] FontLibrary& fonts() { return *fonts_; }
    [[nodiscard]] Input& input() { return *input_; }
    [[nodiscard]] Timers& timers() { return *timers_; }
    [[nodiscard]] Transitions& transitions() { return *transitions_; }
    [[nodiscard]] FrameEvents& frameEvents() { return *frameEvents_; }
    [[nodiscard]] Scenes& scenes() { return *scenes_; }
    [[nodiscard]] Audio& audio() { return *audio_; }
    [[nodiscard]] Videos& videos() { return *videos_; }
    [[nodiscard]] Network& network() { return *network_; }
    [[nodiscard]] WebViews& webViews() { return *webViews_; }
    [[nodiscard]] Physics& physics() { return *physics_; }
    [[nodiscard]] Files& files() { return *files_; }
    [[nodiscard]] Random& random() { return *random_; }
    [[nodiscard]] WallClock& wallClock() { return *wallClock_; }
    [[nodiscard]] NativeUi& nativeUi() { return *nativeUi_; }
    [[nodiscard]] const DeviceInfo& device() const { return device_; }

  private:
    // The services with their folders made absolute.
    Engine(Services services, std::nullptr_t);

    long frame_ = 0;
    DeviceInfo device_;
    std::unique_ptr<WallClock> wallClock_;
    std::unique_ptr<NativeUi> nativeUi_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<Stage> stage_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Timers> timers_;
    std::unique_ptr<Transitions> transitions_;
    std::unique_ptr<FrameEvents> frameEvents_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Videos> videos_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Files> files_;
    std::unique_ptr<Network> network_;
    std::unique_ptr<WebViews> webViews_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<Scenes> scenes_;
};

}  // namespace platform
