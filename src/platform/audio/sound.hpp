#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/audio/pcm.hpp"

namespace platform {

// One sound file. A whole sound decodes when it is loaded (so that its first play costs the frame
// nothing) and keeps its samples; a stream opens a reader of its own for every channel that plays it.
class Sound {
  public:
    Sound(std::string name, std::filesystem::path path, SoundKind kind)
        : name_(std::move(name)), path_(std::move(path)), kind_(kind) {}

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] SoundKind kind() const { return kind_; }

    // A reader from the start, or null when the file does not decode.
    std::unique_ptr<PcmReader> open();
    // Length in frames at the output rate; 0 when the file does not decode.
    long frames();

    // Decodes a whole sound now, once; true when its samples are at hand.
    bool decode();

  private:
    std::string name_;
    std::filesystem::path path_;
    SoundKind kind_;
    bool tried_ = false;
    // Decoded samples of a whole sound (stereo, output rate), shared by every channel playing it.
    std::shared_ptr<const std::vector<float>> samples_;
    long frames_ = -1;
};

}  // namespace platform
