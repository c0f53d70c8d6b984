/*
 * Reads a JSON recipe and turns it into a finished sound. bakeRecipe picks the source by kind: a
 * voice take, a stack of instrument layers or a rendered score. Every kind then goes through the
 * same ending, where loops are folded onto themselves and other sounds are faded, and the level is
 * set. The helpers above it read notes and settings from the JSON and fall back to defaults.
 * Errors in the recipe's content leave as a BakeError that begins with the recipe's path.
 */
#include "recipe.hpp"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "../error.hpp"
#include "codec.hpp"
#include "dsp.hpp"
#include "instruments.hpp"
#include "loudness.hpp"
#include "music.hpp"
#include "voice.hpp"

namespace quillomer::sound {

namespace {

using bake::BakeError;
using nlohmann::json;

constexpr double kEffectLufs = -18.0, kLoopMusicLufs = -24.0, kTuneLufs = -18.0;

// A missing field keeps the default of VoiceTake or the one given here. A field of the wrong type
// throws a JSON exception, which bakeRecipe turns into a BakeError.
VoiceTake readTake(const json& j, double defaultLength) {
    VoiceTake take;
    take.creature = j.value("creature", take.creature);
    take.mood = j.value("mood", take.mood);
    take.say = j.value("say", take.say);
    take.length = j.value("length", defaultLength);
    take.pitch = j.value("pitch", 0.0);
    take.seed = j.value("seed", 1ull);
    return take;
}

// The frequencies a layer plays: "note", or "notes" as a spaced list, or a plain number of Hz ("hz", or a number
// in place of a note) where the scale does not matter. `key` is "note", "from" or "to".
std::vector<double> frequenciesOf(const json& layer, bool scaleOnly, const std::string& key = "note") {
    // A bare number of Hz does not pass through the scale check below, so a mutation refuses it
    // outright.
    auto plainHz = [&](double hz) -> std::vector<double> {
        if (scaleOnly) throw BakeError("a mutation sound names its notes, not frequencies");
        return {hz};
    };
    std::vector<double> midi;
    if (layer.contains(key + "s")) {
        std::string list = layer.at(key + "s").get<std::string>();
        std::size_t pos = 0;
        // Extra spaces do no harm: with two between two names, the second search finds a space at
        // pos itself, the empty piece is skipped and pos moves on by one.
        while (pos < list.size()) {
            std::size_t end = list.find(' ', pos);
            if (end == std::string::npos) end = list.size();
            if (end > pos) midi.push_back(parseNote(list.substr(pos, end - pos)));
            pos = end + 1;
        }
    } else if (layer.contains(key)) {
        const json& v = layer.at(key);
        if (v.is_number()) return plainHz(v.get<double>());
        midi.push_back(parseNote(v.get<std::string>()));
    } else if (key == "note" && layer.contains("hz")) {
        return plainHz(layer.at("hz").get<double>());
    }
    std::vector<double> hz;
    for (double m : midi) {
        // The scale is checked on the MIDI number, before the conversion to Hz.
        if (scaleOnly && !inPentatonic(m)) throw BakeError("a note outside the shared scale: " + layer.dump());
        hz.push_back(noteToHz(m));
    }
    // The result is empty when the key is missing or its list holds no names; the callers turn
    // that into an error that names the layer.
    return hz;
}

// Of a list this takes the first note, since its callers need a single pitch.
double frequencyOf(const json& layer, bool scaleOnly, const std::string& key) {
    std::vector<double> hz = frequenciesOf(layer, scaleOnly, key);
    if (hz.empty()) throw BakeError("layer \"" + layer.value("sound", "") + "\" needs \"" + key + "\"");
    return hz.front();
}

std::vector<float> renderLayer(const json& layer, bool scaleOnly, unsigned seed) {
    const std::string sound = layer.at("sound").get<std::string>();
    std::vector<float> out;
    // Plays the layer's notes one after another: note i starts at i times "step" seconds, whether
    // or not the one before has rung out. At the default 0.08 the third note starts at 0.16 s, and
    // a step of 0 makes a chord.
    auto sequence = [&](auto make) {
        std::vector<double> hz = frequenciesOf(layer, scaleOnly);
        if (hz.empty()) throw BakeError("layer \"" + sound + "\" needs a note");
        double step = layer.value("step", 0.08);
        for (std::size_t i = 0; i < hz.size(); ++i) mixInto(out, make(hz[i], i), step * static_cast<double>(i));
    };
    if (sound == "knock") {
        sequence(
            [&](double hz, std::size_t) { return knock(hz, layer.value("decay", 0.06), layer.value("bright", 1.0)); });
    } else if (sound == "marimba") {
        sequence([&](double hz, std::size_t) { return marimba(hz, layer.value("velocity", 1.0)); });
    } else if (sound == "bell") {
        sequence([&](double hz, std::size_t) { return bell(hz, layer.value("decay", 0.8)); });
    } else if (sound == "pluck") {
        // Each note of a run gets a seed of its own, counted up from the layer's.
        sequence([&](double hz, std::size_t i) { return pluck(hz, layer.value("decay", 0.5), seed + unsigned(i)); });
    } else if (sound == "pop") {
        sequence([&](double hz, std::size_t) { return pop(hz, layer.value("length", 0.12)); });
    } else if (sound == "boing") {
        sequence(
            [&](double hz, std::size_t) { return boing(hz, layer.value("length", 0.5), layer.value("wobble", 11.0)); });
    } else if (sound == "squelch") {
        sequence([&](double hz, std::size_t) { return squelch(hz, layer.value("length", 0.3), seed); });
    } else if (sound == "slide") {
        double from = frequencyOf(layer, scaleOnly, "from"), to = frequencyOf(layer, scaleOnly, "to");
        out = slide(from, to, layer.value("length", 0.4), seed);
    } else if (sound == "tone") {
        ToneShape s;
        s.wave = layer.value("wave", s.wave);
        s.fromHz = frequencyOf(layer, scaleOnly, "from");
        // Without "to" the tone stays on its starting pitch.
        s.toHz = layer.contains("to") ? frequencyOf(layer, scaleOnly, "to") : s.fromHz;
        s.length = layer.value("length", s.length);
        s.attack = layer.value("attack", s.attack);
        s.release = layer.value("release", s.release);
        s.curve = layer.value("curve", s.curve);
        if (layer.contains("vibrato")) {
            s.vibratoHz = layer.at("vibrato").at(0).get<double>();
            s.vibratoSt = layer.at("vibrato").at(1).get<double>();
        }
        s.cutoff = layer.value("cutoff", 0.0);
        s.resonance = layer.value("resonance", s.resonance);
        out = tone(s);
    } else if (sound == "noise") {
        NoiseShape s;
        // The ends of a noise's sweep are plain numbers of Hz, not notes, so the scale check does
        // not apply to them.
        s.fromHz = layer.value("from", s.fromHz);
        s.toHz = layer.value("to", s.fromHz);
        s.q = layer.value("q", s.q);
        s.length = layer.value("length", s.length);
        s.attack = layer.value("attack", s.attack);
        s.release = layer.value("release", s.release);
        s.grain = layer.value("grain", 0.0);
        s.seed = seed;
        out = noise(s);
    } else if (sound == "voice") {
        VoiceTake take = readTake(layer, 0.5);
        // A seed written in the layer holds for all its repeats; without one each repeat gets the
        // derived seed and so its own take.
        if (!layer.contains("seed")) take.seed = seed;
        out = renderVoice(take).samples;
    } else {
        throw BakeError("unknown sound \"" + sound + "\"");
    }
    return out;
}

// Layers placed in time; a layer may repeat ("repeat" times, "every" seconds apart, each shifted by up to
// "jitter" seconds and its level by up to "vary" dB).
std::vector<float> renderLayers(const json& recipe, bool scaleOnly) {
    std::vector<float> mix;
    // One generator serves all layers in order, so adding a layer or a repeat changes the jitter
    // and level drawn for those after it.
    Rng rng(recipe.value("seed", 1u));
    unsigned index = 0;
    for (const json& layer : recipe.at("layers")) {
        int repeat = layer.value("repeat", 1);
        double every = layer.value("every", 0.1), jitter = layer.value("jitter", 0.0), vary = layer.value("vary", 0.0);
        double gain = dbToGain(layer.value("gain", 0.0));
        for (int r = 0; r < repeat; ++r) {
            // With recipe seed 1, the third repeat of the second layer gets 31 + 7 + 2 = 40.
            std::vector<float> part = renderLayer(layer, scaleOnly, recipe.value("seed", 1u) * 31 + index * 7 + r);
            // The first repeat lands exactly on "at". With "at" 0.1 and "every" 0.2, the third
            // starts at 0.5 s plus its jitter.
            double at = layer.value("at", 0.0) + every * r + (r ? jitter * rng.uniform() : 0.0);
            mixInto(mix, part, at, gain * dbToGain(-vary * rng.uniform()));
        }
        ++index;
    }
    return mix;
}

// Cuts the ringing tail once it has fallen `belowDb` under the loudest moment, keeping a little air after it.
void trimTail(std::vector<float>& mono, double belowDb) {
    float peak = 0;
    for (float s : mono) peak = std::max(peak, std::abs(s));
    // The floor follows the peak, so quiet and loud mixes are cut at the same point of their
    // decay. In a silent mix the floor is 0, no sample lies under it, and nothing is cut.
    const auto floor = static_cast<float>(peak * dbToGain(-belowDb));
    std::size_t end = mono.size();
    while (end > 0 && std::abs(mono[end - 1]) < floor) --end;
    // The min keeps the added 20 ms from making the sound longer than it was.
    mono.resize(std::min(mono.size(), end + toFrames(0.02)));
}

}  // namespace

Baked bakeRecipe(const std::string& recipePath, const std::string& scratch) {
    json recipe;
    try {
        recipe = json::parse(readFile(recipePath));
    } catch (const json::exception& e) {
        throw BakeError(recipePath + ": " + e.what());
    }
    Baked baked;
    baked.inputs.push_back(recipePath);
    try {
        const std::string kind = recipe.at("kind").get<std::string>();
        baked.loop = recipe.value("loop", false);
        Level level{.lufs = kEffectLufs, .loop = baked.loop};
        if (kind == "voice") {
            baked.audio = renderVoice(readTake(recipe, 0.5));
        } else if (kind == "effect" || kind == "mutation") {
            baked.audio.samples = renderLayers(recipe, kind == "mutation");
            highpass(baked.audio.samples, 40);
            // Nothing shrill: what little lies above the voices' range is rolled off.
            lowpass(baked.audio.samples, 9000);
            lowpass(baked.audio.samples, 9000);
            if (recipe.contains("length"))
                baked.audio.samples.resize(toFrames(recipe.at("length").get<double>()), 0.0f);
            else
                trimTail(baked.audio.samples, 55.0);
        } else if (kind == "music") {
            // The score's path is taken from the recipe's folder, not from the working directory.
            std::string score =
                (std::filesystem::path(recipePath).parent_path() / recipe.at("score").get<std::string>()).string();
            baked.inputs.push_back(score);
            baked.audio = renderScore(score, scratch);
            level.lufs = baked.loop ? kLoopMusicLufs : kTuneLufs;
        } else {
            throw BakeError("unknown kind \"" + kind + "\"");
        }
        if (baked.audio.frames() == 0) throw BakeError("the recipe makes no sound");

        // Without a "length" the sound keeps the length it was rendered with.
        const double length = recipe.value("length", baked.audio.seconds());
        const std::size_t period = toFrames(length);
        if (kind == "music") {
            double wet = recipe.value("room", 0.25);
            if (baked.loop) {
                // The loop is given the room twice over and the second pass kept, so its echo wraps the seam.
                foldIntoLoop(baked.audio, period);
                Audio twice = baked.audio;
                twice.samples.insert(twice.samples.end(), baked.audio.samples.begin(), baked.audio.samples.end());
                addRoom(twice, wet, 0.5);
                // The iterators point into the copy, so the assignment does not read from the
                // vector it overwrites.
                baked.audio.samples.assign(twice.samples.begin() + static_cast<long>(baked.audio.samples.size()),
                                           twice.samples.end());
            } else {
                // Two samples per frame, as renderScore lets nothing but stereo through. The cut
                // or padding comes before the room is added.
                baked.audio.samples.resize(period * 2, 0.0f);
                addRoom(baked.audio, wet, 0.5);
            }
        } else if (baked.loop) {
            foldIntoLoop(baked.audio, period);
        }
        if (baked.loop) {
            // A loop gets no fades, as they would leave a dip at its seam.
            setLevel(baked.audio, level);
        } else {
            // These fades come before the levelling, so the loudness is measured on the faded
            // sound; the short pair afterwards works on the final samples.
            fadeEnds(baked.audio, 0.004, recipe.value("fade", kind == "music" ? 1.2 : 0.02));
            setLevel(baked.audio, level);
            fadeEnds(baked.audio, 0.003, 0.01);
        }
    } catch (const json::exception& e) {
        throw BakeError(recipePath + ": " + e.what());
    } catch (const BakeError& e) {
        std::string what = e.what();
        // rfind at position 0 tests whether the message already starts with the path, so that the
        // path is not put in front twice.
        throw BakeError(what.rfind(recipePath, 0) == 0 ? what : recipePath + ": " + what);
    }
    return baked;
}

}  // namespace quillomer::sound
