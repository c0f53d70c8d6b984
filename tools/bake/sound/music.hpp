#pragma once

#include <string>

#include "audio.hpp"

namespace quillomer::sound {

// Plays a written-out score with the General MIDI sound font: the score becomes MIDI, the MIDI is rendered in
// stereo. `scratch` is a path prefix for the files in between.
Audio renderScore(const std::string& scorePath, const std::string& scratch);

}  // namespace quillomer::sound
