#pragma once

#include <string>
#include <vector>

#include "audio.hpp"

namespace quillomer::sound {

// What one recipe makes: the finished sound, levelled and faded, and every file it was made from.
struct Baked {
    Audio audio;
    bool loop = false;
    std::vector<std::string> inputs;
};

// A recipe is a small JSON object. Its "kind" is one of
//   "voice"     a take of babble (see VoiceTake for its fields),
//   "mutation"  layers of short instruments whose notes all lie in the shared pentatonic scale,
//   "effect"    layers of instruments, noises, tones and voices, placed in time,
//   "music"     a written-out score beside the recipe, played by sampled instruments.
// Sounds with "loop": true are cut to their "length" and join to themselves; voices and effects are set to
// -18 LUFS, looping music to -24 and tunes to -18, all with true peaks under -1 dB.
Baked bakeRecipe(const std::string& recipePath, const std::string& scratch);

}  // namespace quillomer::sound
