#include "codec.hpp"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "../error.hpp"

namespace quillomer::sound {

using bake::BakeError;

namespace {

void put16(std::vector<std::uint8_t>& b, unsigned v) {
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}
void put32(std::vector<std::uint8_t>& b, unsigned v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}
void putTag(std::vector<std::uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}
unsigned get16(const std::uint8_t* p) {
    return p[0] | (p[1] << 8);
}
unsigned get32(const std::uint8_t* p) {
    return get16(p) | (get16(p + 2) << 16);
}

std::int16_t toPcm(float s) {
    return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
}

// CRC-16 as the encoder's tag uses it (polynomial 0x8005, bits taken least significant first).
std::uint16_t tagCrc(const std::uint8_t* data, std::size_t size) {
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
}

// Adds `extraDelay` and `extraPadding` to the gapless fields of the encoder's tag in the first frame and
// re-signs the tag.
void widenGaplessTag(std::vector<std::uint8_t>& mp3, unsigned extraDelay, unsigned extraPadding) {
    const char* marks[] = {"Info", "Xing"};
    std::size_t xing = std::string::npos;
    for (const char* mark : marks) {
        const auto head = mp3.begin() + std::min<std::ptrdiff_t>(std::ssize(mp3), 200);
        auto it = std::search(mp3.begin(), head, mark, mark + 4);
        if (it != head) xing = static_cast<std::size_t>(it - mp3.begin());
    }
    if (xing == std::string::npos) throw BakeError("encoder wrote no gapless tag");
    unsigned flags = (mp3[xing + 4] << 24) | (mp3[xing + 5] << 16) | (mp3[xing + 6] << 8) | mp3[xing + 7];
    std::size_t lame =
        xing + 8 + ((flags & 1) ? 4 : 0) + ((flags & 2) ? 4 : 0) + ((flags & 4) ? 100 : 0) + ((flags & 8) ? 4 : 0);
    if (lame + 36 > mp3.size() || std::memcmp(&mp3[lame], "LAME", 4) != 0) throw BakeError("unexpected encoder tag");
    std::uint8_t* d = &mp3[lame + 21];
    unsigned delay = (d[0] << 4) | (d[1] >> 4), padding = ((d[1] & 0x0f) << 8) | d[2];
    delay += extraDelay;
    padding += extraPadding;
    if (delay > 4095 || padding > 4095) throw BakeError("loop margins do not fit the gapless tag");
    d[0] = static_cast<std::uint8_t>(delay >> 4);
    d[1] = static_cast<std::uint8_t>(((delay & 0x0f) << 4) | (padding >> 8));
    d[2] = static_cast<std::uint8_t>(padding & 0xff);
    std::uint16_t crc = tagCrc(mp3.data(), lame + 34);
    mp3[lame + 34] = static_cast<std::uint8_t>(crc >> 8);
    mp3[lame + 35] = static_cast<std::uint8_t>(crc & 0xff);
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const Audio& audio) {
    std::vector<std::uint8_t> b;
    auto dataBytes = static_cast<unsigned>(audio.samples.size() * 2);
    putTag(b, "RIFF");
    put32(b, 36 + dataBytes);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);
    put16(b, audio.channels);
    put32(b, kRate);
    put32(b, kRate * audio.channels * 2);
    put16(b, audio.channels * 2);
    put16(b, 16);
    putTag(b, "data");
    put32(b, dataBytes);
    for (float s : audio.samples) put16(b, static_cast<std::uint16_t>(toPcm(s)));
    return b;
}

Audio decodeWav(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(&bytes[8], "WAVE", 4) != 0)
        throw BakeError(name + ": not a WAV file");
    Audio audio;
    unsigned format = 0, bits = 0;
    for (std::size_t pos = 12; pos + 8 <= bytes.size();) {
        const std::uint8_t* chunk = &bytes[pos];
        std::size_t size = get32(chunk + 4);
        std::size_t body = pos + 8, end = std::min(bytes.size(), body + size);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            format = get16(&bytes[body]);
            audio.channels = static_cast<int>(get16(&bytes[body + 2]));
            if (get32(&bytes[body + 4]) != kRate) throw BakeError(name + ": sample rate is not 44100");
            bits = get16(&bytes[body + 14]);
            if (format == 0xFFFE && size >= 26) format = get16(&bytes[body + 24]);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (format == 1 && bits == 16) {
                for (std::size_t i = body; i + 1 < end; i += 2)
                    audio.samples.push_back(static_cast<float>(static_cast<std::int16_t>(get16(&bytes[i]))) / 32768.0f);
            } else if (format == 3 && bits == 32) {
                for (std::size_t i = body; i + 3 < end; i += 4) {
                    std::uint32_t u = get32(&bytes[i]);
                    float f = 0;
                    std::memcpy(&f, &u, 4);
                    audio.samples.push_back(f);
                }
            } else {
                throw BakeError(name + ": unsupported WAV sample format");
            }
        }
        pos = body + size + (size & 1);
    }
    if (audio.channels < 1) throw BakeError(name + ": WAV without format");
    return audio;
}

std::vector<std::uint8_t> encodeMp3(const Audio& audio, bool loop) {
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> gf(lame_init(), lame_close);
    if (!gf) throw BakeError("cannot start the MP3 encoder");
    lame_set_in_samplerate(gf.get(), kRate);
    lame_set_out_samplerate(gf.get(), kRate);
    lame_set_num_channels(gf.get(), audio.channels);
    lame_set_mode(gf.get(), audio.channels == 1 ? MONO : JOINT_STEREO);
    lame_set_VBR(gf.get(), vbr_default);
    lame_set_VBR_quality(gf.get(), audio.channels == 1 ? 4.0f : 3.0f);
    lame_set_bWriteVbrTag(gf.get(), 1);
    if (lame_init_params(gf.get()) < 0) throw BakeError("MP3 encoder refused its settings");

    // What the encoder is fed: for a loop, its own end first and its own start after it.
    const std::size_t n = audio.frames(), ch = audio.channels;
    const std::size_t before = loop ? std::min<std::size_t>(n, 2304) : 0;
    const std::size_t after = loop ? std::min<std::size_t>(n, 1152) : 0;
    std::vector<float> left, right;
    left.reserve(n + before + after);
    auto push = [&](std::size_t frame) {
        left.push_back(audio.samples[frame * ch] * 32767.0f);
        if (ch == 2) right.push_back(audio.samples[frame * ch + 1] * 32767.0f);
    };
    for (std::size_t i = n - before; i < n; ++i) push(i);
    for (std::size_t i = 0; i < n; ++i) push(i);
    for (std::size_t i = 0; i < after; ++i) push(i);

    std::vector<std::uint8_t> mp3;
    std::vector<unsigned char> buffer(1 << 16);
    const std::size_t chunk = 8192;
    for (std::size_t pos = 0; pos < left.size(); pos += chunk) {
        int count = static_cast<int>(std::min(chunk, left.size() - pos));
        buffer.resize(static_cast<std::size_t>(1.25 * count + 7200));
        int written = lame_encode_buffer_float(gf.get(), left.data() + pos, ch == 2 ? right.data() + pos : nullptr,
                                               count, buffer.data(), static_cast<int>(buffer.size()));
        if (written < 0) throw BakeError("MP3 encoding failed");
        mp3.insert(mp3.end(), buffer.begin(), buffer.begin() + written);
    }
    buffer.resize(7200);
    int written = lame_encode_flush(gf.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (written < 0) throw BakeError("MP3 encoding failed");
    mp3.insert(mp3.end(), buffer.begin(), buffer.begin() + written);

    // The encoder left room for its tag in the first frame; the tag knows the final counts only now.
    std::vector<unsigned char> tag(4096);
    std::size_t tagSize = lame_get_lametag_frame(gf.get(), tag.data(), tag.size());
    if (tagSize == 0 || tagSize > mp3.size()) throw BakeError("MP3 encoder gave no tag frame");
    std::copy_n(tag.begin(), tagSize, mp3.begin());
    if (loop) widenGaplessTag(mp3, static_cast<unsigned>(before), static_cast<unsigned>(after));
    return mp3;
}

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BakeError(path + ": cannot read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw BakeError(path + ": cannot write");
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) throw BakeError(path + ": cannot write");
}

}  // namespace quillomer::sound
