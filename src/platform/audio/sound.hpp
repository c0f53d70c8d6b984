#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/audio/pcm.hpp"

namespace platform {

// Decoded samples of a whole sound (stereo, output rate), shared by every channel playing it.
struct DecodedSamples {
    std::shared_ptr<const std::vector<float>> samples;
};

// One sound file. A whole sound keeps its samples once decoded: its first play decodes as it plays,
// so that no frame pays for the whole file, and keeps them when it plays to the end (a sound of more
// than ten seconds is read from its file at every play instead). A stream opens a reader of its own
// for every channel that plays it.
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

    // Decodes a whole sound now unless it is already; true when its samples are at hand.
    bool decode();

  private:
    std::string name_;
    std::filesystem::path path_;
    SoundKind kind_;
    bool tried_ = false;  // a whole decode was tried, or the file did not open
    std::shared_ptr<DecodedSamples> decoded_ = std::make_shared<DecodedSamples>();
    long frames_ = -1;
};

}  // namespace platform
