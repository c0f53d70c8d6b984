#include "platform/engine.hpp"

#include <cstdint>

#include "platform/audio/audio.hpp"
#include "platform/audio/output.hpp"
#include "platform/display/font_library.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"
#include "platform/files/file_ops.hpp"
#include "platform/files/files.hpp"
#include "platform/input/input.hpp"
#include "platform/net/network.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/system/heap.hpp"
#include "platform/system/native_ui.hpp"
#include "platform/system/random.hpp"
#include "platform/system/wall_clock.hpp"
#include "platform/time/timers.hpp"
#include "platform/time/transitions.hpp"
#include "platform/video/video.hpp"
#include "platform/web/web_view.hpp"

namespace platform {
namespace {

template <typename Default, typename Base>
std::unique_ptr<Base> orDefault(std::unique_ptr<Base> given) {
    if (given) return given;
    return std::make_unique<Default>();
}

// Fonts are baked beside the pictures; without them the library looks in the system's folder.
std::filesystem::path fontsFolder(const std::filesystem::path& assets) {
    std::error_code error;
    auto folder = assets / "fonts";
    return std::filesystem::is_directory(folder, error) ? folder : std::filesystem::path();
}

// Every folder absolute from the start, so that a path made from one never reads as a name relative
// to another (a relative picture name is an asset's).
Services withAbsoluteFolders(Services services) {
    for (auto* folder : {&services.assets, &services.documents, &services.temporary, &services.photos}) {
        std::error_code error;
        const auto full = std::filesystem::absolute(*folder, error);
        if (!error) *folder = full.lexically_normal();
    }
    return services;
}

}  // namespace

Engine::Engine(Services services) : Engine(withAbsoluteFolders(std::move(services)), nullptr) {}

Engine::Engine(Services services, std::nullptr_t)
    : device_(std::move(services.device)),
      wallClock_(orDefault<SystemWallClock>(std::move(services.wallClock))),
      nativeUi_(orDefault<RecordingNativeUi>(std::move(services.nativeUi))),
      textures_(std::make_unique<TextureCache>(
          services.assets,
          std::vector<std::filesystem::path>{services.documents, services.temporary, services.photos})),
      fonts_(std::make_unique<FontLibrary>(fontsFolder(services.assets))),
      stage_(std::make_unique<Stage>(*textures_, *fonts_)),
      input_(std::make_unique<Input>(*stage_)),
      timers_(std::make_unique<Timers>([this] { return now(); })),
      transitions_(std::make_unique<Transitions>([this] { return now(); })),
      frameEvents_(std::make_unique<FrameEvents>()),
      audio_(std::make_unique<Audio>(services.assets, orDefault<NullAudioOutput>(std::move(services.audioOutput)))),
      videos_(std::make_unique<Videos>(*stage_, *audio_, services.assets, [this] { return frame_; })),
      physics_(std::make_unique<Physics>()),
      files_(
          std::make_unique<Files>(FolderPaths{services.assets, services.documents, services.temporary, services.photos},
                                  std::move(services.fileOps))),
      network_(std::make_unique<Network>(*files_, [this] { return frame_; })),
      webViews_(std::make_unique<WebViews>(*stage_, *input_, *network_)),
      random_(std::make_unique<Random>(static_cast<std::uint64_t>(wallClock_->seconds()))),
      scenes_(std::make_unique<Scenes>(*this)) {
    keepHeapSmall();
    fonts_->setLanguage(device_.locale);
    nativeUi_->attach(*stage_);
}

Engine::~Engine() {
    // Scenes first, while everything they used stands; then the bodies, which point at their
    // objects; then the tree; the clocks and services after.
    scenes_->removeAll();
    scenes_.reset();
    physics_->stop();
    stage_.reset();
    network_.reset();
}

void Engine::step() {
    // The clock moves first: whatever this frame starts, from input on, counts from its time.
    ++frame_;
    const double t = now();
    input_->dispatch(t);
    timers_->advance();
    transitions_->advance();
    physics_->step();
    stage_->advance();
    audio_->advance();
    videos_->advance(frameMs);
    network_->poll();
    nativeUi_->poll(frame_);
    frameEvents_->dispatch(t);
    stage_->freeRemoved();
    scenes_->freeRemoved();
    wallClock_->frameAdvanced();
}

}  // namespace platform
