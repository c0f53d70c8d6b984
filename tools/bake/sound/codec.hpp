#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio.hpp"

namespace quillomer::sound {

// 16-bit PCM WAV, written and read; reading also takes 32-bit float (what the music renderer writes).
std::vector<std::uint8_t> encodeWav(const Audio& audio);
Audio decodeWav(const std::vector<std::uint8_t>& bytes, const std::string& name);

// MP3 by LAME, with its gapless tag (encoder delay and padding), so that a decoder that honours it gives back
// exactly our samples. A loop is encoded with a stretch of its own end before it and of its start after it, and
// the tag is widened to hide them: every frame at the seam then decodes with its true neighbours, and the loop
// joins without a gap or a click.
std::vector<std::uint8_t> encodeMp3(const Audio& audio, bool loop);

std::vector<std::uint8_t> readFile(const std::string& path);
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace quillomer::sound
