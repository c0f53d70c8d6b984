/*
 * Synthesises babbled speech from text. renderVoice parses the text into syllables, shares out the
 * time among them, draws a melody, and has plan write a track of control values, one set per
 * millisecond, which smooth then rounds off. The sample loop interpolates that track and drives
 * pulses and noise through resonant filters. The creature sets the body of the voice; the mood
 * sets its colour, timing and melody. Randomness comes from two generators seeded by the take, so
 * the order of draws is part of the result: an extra draw changes whatever is drawn later from the
 * same stream.
 */
#include "voice.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>

#include "../error.hpp"
#include "dsp.hpp"

namespace quillomer::sound {

namespace {

using bake::BakeError;

// The speaker's body: its register, how far its formants sit above an adult's, how breathy and how pressed.
struct Profile {
    // The pitch before the mood's register, the take's own pitch and the melody are added in
    // semitones.
    double hz;
    // Multiplies each formant of the tables below: at 1.42 the first formant of "a" moves from 760
    // to about 1079 Hz.
    double formantScale;
    double breath;
    // The share of each pitch period in which the glottis is open. A smaller share makes sharper
    // pulses and a brighter, tenser voice.
    double openQuotient;
};

Profile profileOf(const std::string& creature) {
    static const std::map<std::string, Profile> profiles = {
        {"big", {112.0, 0.80, 0.05, 0.62}}, {"middle", {222.0, 1.12, 0.06, 0.58}}, {"tiny", {405.0, 1.42, 0.09, 0.55}},
        {"hen", {540.0, 1.50, 0.16, 0.38}}, {"trunk", {270.0, 0.90, 0.04, 0.28}},
    };
    auto it = profiles.find(creature);
    if (it == profiles.end()) throw BakeError("unknown voice creature \"" + creature + "\"");
    return it->second;
}

using Formants = std::array<double, 4>;

// Formant frequencies in Hz, before the creature's scale. The keys also tell parse which letters
// are vowels, so a new entry here changes how words are split.
const std::map<char, Formants>& vowels() {
    static const std::map<char, Formants> table = {
        {'a', {760, 1220, 2500, 3400}}, {'e', {500, 1800, 2500, 3400}}, {'i', {300, 2200, 2900, 3500}},
        {'o', {500, 860, 2400, 3300}},  {'u', {330, 820, 2300, 3300}},
    };
    return table;
}

// Decides which sources plan opens for a consonant: voice, breath through the tract, steady noise
// beside it, or a short burst.
enum class Manner { stop, voicedStop, nasal, glide, fricative, voicedFricative, aspirate };

struct Consonant {
    Manner manner;
    Formants locus;  // where the formants sit while it is made
    double noiseHz;  // centre of its burst or frication
    double noiseQ;
    // For an aspirate this goes to the breath that passes through the vowel's formants, so noiseHz
    // does not shape it.
    double loudness;  // of the noise
};

// Keys are one or two letters long, which is as far as parse looks ahead.
const std::map<std::string, Consonant>& consonants() {
    static const std::map<std::string, Consonant> table = {
        {"b", {Manner::voicedStop, {250, 900, 2200, 3300}, 700, 1.0, 0.6}},
        {"d", {Manner::voicedStop, {250, 1700, 2600, 3400}, 3200, 1.5, 0.5}},
        {"g", {Manner::voicedStop, {250, 2000, 2300, 3300}, 1900, 2.0, 0.6}},
        {"p", {Manner::stop, {250, 900, 2200, 3300}, 800, 0.8, 0.9}},
        {"t", {Manner::stop, {250, 1700, 2600, 3400}, 3400, 1.5, 0.7}},
        {"k", {Manner::stop, {250, 2000, 2300, 3300}, 2000, 2.0, 0.9}},
        {"m", {Manner::nasal, {250, 1000, 2200, 3300}, 0, 1, 0}},
        {"n", {Manner::nasal, {250, 1600, 2600, 3400}, 0, 1, 0}},
        {"ng", {Manner::nasal, {250, 2000, 2400, 3300}, 0, 1, 0}},
        {"l", {Manner::glide, {360, 1300, 2700, 3400}, 0, 1, 0}},
        {"w", {Manner::glide, {300, 650, 2300, 3300}, 0, 1, 0}},
        {"y", {Manner::glide, {280, 2250, 3000, 3600}, 0, 1, 0}},
        {"r", {Manner::glide, {400, 1200, 1650, 3300}, 0, 1, 0}},
        {"h", {Manner::aspirate, {500, 1500, 2500, 3400}, 0, 1, 0.6}},
        {"f", {Manner::fricative, {300, 1400, 2500, 3400}, 3800, 0.6, 0.25}},
        {"v", {Manner::voicedFricative, {300, 1400, 2500, 3400}, 3500, 0.6, 0.2}},
        {"s", {Manner::fricative, {300, 1700, 2600, 3400}, 4800, 2.5, 0.22}},
        {"z", {Manner::voicedFricative, {300, 1700, 2600, 3400}, 4800, 2.5, 0.18}},
        {"sh", {Manner::fricative, {300, 1900, 2500, 3400}, 2700, 1.6, 0.4}},
        {"ch", {Manner::stop, {300, 1900, 2500, 3400}, 2800, 1.4, 0.8}},
        {"j", {Manner::voicedStop, {300, 1900, 2500, 3400}, 2800, 1.4, 0.5}},
    };
    return table;
}

struct Syllable {
    std::vector<Consonant> onset;
    std::vector<Formants> vowel;  // one, or two for a glide between them
    std::vector<Consonant> coda;
    bool pause = false;
    bool accent = false;
    std::string text;
};

// Splits the text into words, each of which becomes one syllable: consonants, vowels, consonants.
// Syllables must therefore be set apart by a space or a hyphen. "Bai-ku!" gives b with a glide
// from a to i, then an accented k with u.
std::vector<Syllable> parse(const std::string& say) {
    std::vector<Syllable> out;
    std::string word;
    auto flush = [&] {
        if (word.empty()) return;
        Syllable s;
        s.text = word;
        std::size_t i = 0;
        auto readConsonants = [&](std::vector<Consonant>& into) {
            while (i < word.size() && !vowels().contains(word[i])) {
                if (word[i] == '!') {
                    s.accent = true;
                    ++i;
                    continue;
                }
                // Two letters are tried before one, so "sh" is a single consonant while "st" falls
                // back to s and then t. At the last letter the pair is one character long and the
                // size test rejects it.
                std::string two = word.substr(i, 2), one = word.substr(i, 1);
                if (two.size() == 2 && consonants().contains(two)) {
                    into.push_back(consonants().at(two));
                    i += 2;
                } else if (consonants().contains(one)) {
                    into.push_back(consonants().at(one));
                    ++i;
                } else {
                    throw BakeError("cannot say \"" + word + "\"");
                }
            }
        };
        readConsonants(s.onset);
        while (i < word.size() && vowels().contains(word[i])) s.vowel.push_back(vowels().at(word[i++]));
        readConsonants(s.coda);
        if (s.vowel.empty()) {
            // A syllable of consonants alone ("mm", "hn") hums or hisses on a neutral vowel.
            s.vowel.push_back({450, 1400, 2500, 3400});
            // In "mm" the onset takes both letters; a copy of the last one closes the syllable, so
            // that it ends on the hum as well.
            if (s.coda.empty() && !s.onset.empty()) s.coda.push_back(s.onset.back());
        }
        // plan glides between two vowels at most, so of a longer run the first and last stay:
        // "aiu" glides from a to u.
        if (s.vowel.size() > 2) s.vowel.erase(s.vowel.begin() + 1, s.vowel.end() - 1);
        out.push_back(s);
        word.clear();
    };
    for (char raw : say) {
        // tolower is undefined for negative values, which a plain char may hold, hence the cast.
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(raw)));
        // A question mark or full stop just ends the word; the melody comes from the mood, not
        // from punctuation.
        if (c == ' ' || c == '-' || c == '?' || c == '.') {
            flush();
        } else if (c == ',') {
            // A comma ends the word and adds a syllable without sound, which still takes its own
            // share of the time.
            flush();
            Syllable p;
            p.pause = true;
            out.push_back(p);
        } else {
            word += c;
        }
    }
    // The last word has no separator after it and is still waiting here.
    flush();
    if (out.empty()) throw BakeError("a voice take must say something");
    return out;
}

// A mood picks a Colour and a melody in Contour, and some moods get their own timing in layOut or
// their own sounds in plan. A new one also needs its name in moodOf.
enum class Mood {
    chatter,
    happy,
    funny,
    question,
    curious,
    sulk,
    laugh,
    cry,
    angry,
    grumble,
    scared,
    scream,
    like,
    dislike,
    unsure,
    surprised,
    sneeze,
    spit,
    chew,
    inhale,
    exhale,
    sniff
};

Mood moodOf(const std::string& name) {
    static const std::map<std::string, Mood> moods = {
        {"chatter", Mood::chatter},     {"happy", Mood::happy},     {"funny", Mood::funny},
        {"question", Mood::question},   {"curious", Mood::curious}, {"sulk", Mood::sulk},
        {"laugh", Mood::laugh},         {"cry", Mood::cry},         {"angry", Mood::angry},
        {"grumble", Mood::grumble},     {"scared", Mood::scared},   {"scream", Mood::scream},
        {"like", Mood::like},           {"dislike", Mood::dislike}, {"unsure", Mood::unsure},
        {"surprised", Mood::surprised}, {"sneeze", Mood::sneeze},   {"spit", Mood::spit},
        {"chew", Mood::chew},           {"inhale", Mood::inhale},   {"exhale", Mood::exhale},
        {"sniff", Mood::sniff},
    };
    auto it = moods.find(name);
    if (it == moods.end()) throw BakeError("unknown voice mood \"" + name + "\"");
    return it->second;
}

// How a feeling colours the voice apart from its melody.
struct Colour {
    double registerSt = 0;  // semitones above the creature's register
    // The depth is in semitones; at 0 the pitch stays free of vibrato whatever the speed.
    double vibratoHz = 5, vibratoSt = 0;
    double tremoloHz = 0, tremoloDepth = 0;
    double breath = 0;      // extra aspiration
    double press = 1;       // scales the open quotient: below 1 is a tense, bright voice
    double jitter = 0.004;  // period-to-period wobble
    double voicing = 1;     // 0 for whispered, breathed takes
};

// Fields a mood does not name keep the defaults of Colour, and chatter takes them all. Designated
// initialisers must follow the order in which the fields are declared.
Colour colourOf(Mood mood) {
    switch (mood) {
        case Mood::happy:
            return {.registerSt = 2, .vibratoSt = 0.15};
        case Mood::funny:
            return {.registerSt = 1, .vibratoHz = 6, .vibratoSt = 0.3};
        case Mood::question:
            return {.registerSt = 0};
        case Mood::curious:
            return {.registerSt = 1, .breath = 0.04};
        case Mood::sulk:
            return {.registerSt = -2, .breath = 0.14, .press = 1.1, .jitter = 0.012};
        case Mood::laugh:
            return {.registerSt = 3, .breath = 0.22, .press = 0.95};
        case Mood::cry:
            return {.registerSt = 4, .vibratoHz = 5.5, .vibratoSt = 1.6, .breath = 0.18, .jitter = 0.01};
        case Mood::angry:
            return {.registerSt = -3, .tremoloHz = 27, .tremoloDepth = 0.3, .press = 0.7, .jitter = 0.02};
        case Mood::grumble:
            return {.registerSt = -4, .tremoloHz = 21, .tremoloDepth = 0.35, .press = 0.8, .jitter = 0.018};
        case Mood::scared:
            return {
                .registerSt = 5, .vibratoHz = 9, .vibratoSt = 0.9, .tremoloHz = 9, .tremoloDepth = 0.25, .breath = 0.2};
        case Mood::scream:
            // Twelve semitones double the pitch, so the "tiny" creature screams around 810 Hz
            // before its melody is added.
            return {.registerSt = 12, .vibratoHz = 7, .vibratoSt = 1.0, .breath = 0.15, .press = 0.55, .jitter = 0.012};
        case Mood::like:
            return {.registerSt = 1, .vibratoHz = 4.5, .vibratoSt = 0.35, .breath = 0.06};
        case Mood::dislike:
            return {.registerSt = 0, .press = 0.8, .jitter = 0.012};
        case Mood::unsure:
            return {.registerSt = 0, .vibratoHz = 3, .vibratoSt = 0.6, .breath = 0.05};
        case Mood::surprised:
            return {.registerSt = 3, .press = 0.85};
        case Mood::sneeze:
            return {.registerSt = 3, .breath = 0.3};
        case Mood::spit:
            return {.registerSt = 0, .press = 0.85};
        case Mood::chew:
            return {.registerSt = -1, .breath = 0.04};
        case Mood::inhale:
            return {.registerSt = -14, .tremoloHz = 31, .tremoloDepth = 0.6, .jitter = 0.05, .voicing = 0.3};
        case Mood::exhale:
            return {.registerSt = -10, .tremoloHz = 17, .tremoloDepth = 0.4, .jitter = 0.03, .voicing = 0.15};
        case Mood::sniff:
            return {.registerSt = 2, .breath = 0.05};
        case Mood::chatter:
            break;
    }
    return {};
}

// One millisecond of control values.
struct Control {
    Formants formants{500, 1500, 2500, 3400};
    double voice = 0;  // glottal source
    double aspiration = 0;
    double frication = 0;
    double noiseHz = 3000, noiseQ = 1;
    double nasal = 0;
    double burst = 0;
    double burstHz = 2000;
    // In semitones above or below the take's base pitch, which already holds the register.
    double pitchSt = 0;
};

// Length of one control step in seconds. plan, smooth and renderVoice all convert between time and
// track index with it, so they must agree on it.
constexpr double kStep = 0.001;

struct Span {
    double start, end;
};

// Where each syllable goes in the take. Most moods share the time out by weight; a sneeze holds its blast for
// the moment the face bursts.
std::vector<Span> layOut(const std::vector<Syllable>& syllables, Mood mood, double length, Rng& rng) {
    // The lead and tail leave a little silence at both ends; in a take of 0.5 s the syllables
    // share the time from 0.012 to 0.46 s.
    const double lead = 0.012, tail = std::min(0.06, length * 0.08);
    std::vector<double> weight;
    for (std::size_t i = 0; i < syllables.size(); ++i) {
        const Syllable& s = syllables[i];
        double w = s.pause ? 0.45 : 1.0 + 0.25 * rng.bipolar();
        if (s.vowel.size() == 2) w *= 1.3;
        bool last = i + 1 == syllables.size();
        if (last && (mood == Mood::question || mood == Mood::sulk || mood == Mood::unsure || mood == Mood::cry))
            w *= 1.6;
        // A laugh is no metronome: its bursts come unevenly and slow down as its breath runs out.
        if (mood == Mood::laugh) {
            // A single syllable would divide 0 by 0, hence the test.
            const double along = syllables.size() > 1 ? static_cast<double>(i) / (syllables.size() - 1.0) : 0;
            // This replaces the weight worked out above, but the draw made there still counts in
            // the stream. Before its random part, the last burst weighs 1.3 times the first.
            w = s.pause ? 0.5 : (1.0 + 0.2 * rng.bipolar()) * (1.0 + 0.3 * along * along);
        }
        weight.push_back(w);
    }
    std::vector<Span> spans(syllables.size());
    // Lays syllables from..to-1 end to end between a and b, each in proportion to its weight. Over
    // 0.448 s, weights of 1, 1 and 1.6 give about 0.124, 0.124 and 0.199 s.
    auto share = [&](std::size_t from, std::size_t to, double a, double b) {
        double total = 0;
        for (std::size_t i = from; i < to; ++i) total += weight[i];
        double t = a;
        for (std::size_t i = from; i < to; ++i) {
            double d = (b - a) * weight[i] / total;
            spans[i] = {t, t + d};
            t += d;
        }
    };
    if (mood == Mood::sneeze && syllables.size() >= 2) {
        // In a sneeze of 1.5 s the blast is set to 1.05 s: the build-up ends at 1.01, and the last
        // syllable runs from 1.02 to 1.41. A sneeze of one syllable has no build-up and is shared
        // out like other moods.
        const double blast = std::min(1.27, length * 0.7);
        share(0, syllables.size() - 1, lead, blast - 0.04);
        spans.back() = {blast - 0.03, std::min(length - tail, blast + 0.36)};
    } else {
        share(0, syllables.size(), lead, length - tail);
    }
    return spans;
}

// The melody of the take in semitones, at time t in [0,1] of the whole and s in [0,1] of syllable i of n.
struct Contour {
    Mood mood;
    std::vector<double> levels;  // a drawn level per syllable
    std::vector<double> swoops;  // a drawn glide per syllable
    // A laugh uses the same draw as the steepness of its fall.
    double arch;                 // where an arched take peaks

    // Returns semitones relative to the base pitch. Terms in t move the whole take, terms in s
    // shape each syllable, and the drawn level and swoop make one take differ from the next.
    double at(double t, int i, int n, double s) const {
        double level = levels[i], swoop = swoops[i];
        bool last = i == n - 1;
        switch (mood) {
            case Mood::chatter:
                return level - 2.0 * t + swoop * std::sin(std::numbers::pi * s);
            case Mood::happy:
                // Even syllables sit high and odd ones low, which gives the skipping tune; the
                // sine adds a hump to each.
                return (i % 2 ? -1.0 : 2.5) + 0.5 * level + 2.5 * std::sin(std::numbers::pi * s) - t;
            case Mood::funny:
                return 1.6 * level + swoop * 1.8 * (s - 0.5);
            case Mood::question:
                // The last syllable climbs ten semitones and gets there at s of about 0.83, then
                // holds the top.
                return last ? 10.0 * smoothstep(s * 1.2) : 0.3 * level - 1.0;
            case Mood::curious:
                return last ? 0.5 * level + 5.5 * smoothstep(s) : 0.6 * level;
            case Mood::sulk:
                return 2.0 - 8.0 * t + 0.5 * level - 2.0 * s;
            case Mood::laugh:
                // Each laugh starts at its own height and tumbles at its own rate.
                return 4.0 + 0.6 * levels[0] - (4.0 + 8.0 * arch) * t + 0.6 * level - (1.0 + 2.0 * arch) * s;
            case Mood::cry:
                return 3.0 - 4.0 * t + 2.5 * std::sin(std::numbers::pi * s) + 0.4 * level;
            case Mood::angry:
                return 1.0 + 0.5 * level - 5.0 * s * s - 1.5 * t;
            case Mood::grumble:
                return 0.4 * level - 1.5 * s - t;
            case Mood::scared:
                return 1.0 + 0.5 * level + 2.5 * s + 1.5 * t;
            case Mood::scream: {
                // The scream climbs four semitones in the first quarter of the take, holds, and
                // drops seven over the last three tenths.
                double rise = 4.0 * smoothstep(t / 0.25), fall = -7.0 * smoothstep((t - 0.7) / 0.3);
                return rise + fall + 0.3 * level;
            }
            case Mood::like: {
                // A bell-shaped rise centred on arch: 4.5 semitones at the middle, about 1.7 at
                // 0.35 of the take to either side.
                double d = (t - arch) / 0.35;
                return 4.5 * std::exp(-d * d) - 1.0 + 1.2 * std::sin(std::numbers::pi * s) + 0.3 * level;
            }
            case Mood::dislike:
                return 3.0 - 9.0 * smoothstep(t) - 1.5 * s + 0.3 * level;
            case Mood::unsure:
                // The last syllable starts two semitones low and ends five high, bending up mostly
                // near its end.
                if (last) return -2.0 + 7.0 * s * s;
                return 1.0 - 3.0 * s + 0.5 * level;
            case Mood::surprised:
                return -3.0 + 11.0 * smoothstep(s * 2.5) + 0.3 * level - 2.0 * t;
            case Mood::sneeze:
                // Each breath of the build-up starts two semitones above the one before and climbs
                // three; the blast falls from 6 to -4.
                return last ? 6.0 - 10.0 * s : 2.0 * i + 3.0 * s;
            case Mood::spit:
                return 0.5 * level + 2.0 * s;
            case Mood::chew:
                return 0.5 * level - s;
            case Mood::inhale:
                return 1.5 * t;
            case Mood::exhale:
                return -1.0 * t;
            case Mood::sniff:
                return last ? 2.0 * s : 0.0;
        }
        return 0;
    }
};

// Fills the control track span by span with unsmoothed targets, then adds the slow wander and
// holds the pitch across gaps. Values are set in order of priority: the vowel first, then the
// consonant over it, then what the mood demands over both.
std::vector<Control> plan(const std::vector<Syllable>& syllables, const std::vector<Span>& spans, Mood mood,
                          const Contour& contour, double length, Rng& rng, Rng& life) {
    // The spare entries let renderVoice read the entry after the current one up to the last
    // sample.
    std::vector<Control> ctl(static_cast<std::size_t>(length / kStep) + 2);
    const int n = static_cast<int>(syllables.size());
    for (int si = 0; si < n; ++si) {
        const Syllable& syl = syllables[si];
        const Span span = spans[si];
        if (syl.pause) {
            // A catch of breath between the sobs of a cry, the bursts of a laugh or a fright.
            if (mood == Mood::cry || mood == Mood::laugh || mood == Mood::scared || mood == Mood::sulk) {
                auto from = static_cast<std::size_t>(span.start / kStep);
                std::size_t to = std::min(ctl.size() - 1, static_cast<std::size_t>(span.end / kStep));
                for (std::size_t f = from; f <= to; ++f) {
                    double u = (static_cast<double>(f) * kStep - span.start) / std::max(span.end - span.start, 1e-3);
                    ctl[f].formants = {320, 2100, 2800, 3500};
                    ctl[f].aspiration = 0.35 * std::sin(std::numbers::pi * std::clamp(u, 0.0, 1.0));
                }
            }
            // Other pauses leave their frames at the defaults, which are silent.
            continue;
        }
        const double dur = span.end - span.start;
        // A consonant takes 22% of its syllable, held between 22 and 70 ms. In a syllable of 0.2 s
        // that is 44 ms, and an onset of two takes 88 ms.
        const double cons = std::clamp(dur * 0.22, 0.022, 0.07);
        const double onsetDur = cons * static_cast<double>(syl.onset.size());
        const double codaDur = std::min(cons, dur * 0.2) * static_cast<double>(syl.coda.size());
        const double vowelStart = span.start + onsetDur, vowelEnd = span.end - codaDur;
        // An accented syllable makes no draw here, so adding a "!" also shifts the later draws of
        // the take.
        double stress = syl.accent ? 1.25 : 1.0 + 0.12 * rng.bipolar();
        if (mood == Mood::laugh) stress *= 0.75 + 0.5 * life.uniform();  // each burst as loud as it comes out
        const bool whispered = mood == Mood::inhale || mood == Mood::exhale;
        // All but the last syllable of a sniff are drawn-in air; the last one is voiced as usual.
        const bool sniffing = mood == Mood::sniff && si < n - 1;
        const bool blast = mood == Mood::sneeze && si == n - 1;

        auto first = static_cast<std::size_t>(span.start / kStep);
        // The end frame is included, so neighbouring spans can meet in one frame; there the later
        // sounding syllable sets the pitch, formants and voice.
        std::size_t last = std::min(ctl.size() - 1, static_cast<std::size_t>(span.end / kStep));
        for (std::size_t f = first; f <= last; ++f) {
            double t = static_cast<double>(f) * kStep;
            Control& c = ctl[f];
            double s = std::clamp((t - span.start) / std::max(dur, 1e-3), 0.0, 1.0);
            c.pitchSt = contour.at(t / length, si, n, s);
            // The vowel, gliding from the first to the second of a pair.
            Formants vf = syl.vowel.front();
            if (syl.vowel.size() == 2) {
                // The glide rests on the first vowel for a quarter of the vowel's time and reaches
                // the second at seven eighths, so both can be heard.
                double g = smoothstep((t - vowelStart) / std::max(vowelEnd - vowelStart, 1e-3) * 1.6 - 0.4);
                for (int k = 0; k < 4; ++k) vf[k] += (syl.vowel[1][k] - vf[k]) * g;
            }
            // Rises over 14 ms and falls over 35 ms. It turns negative before the vowel starts or
            // after it ends, and the max below makes that silence.
            double env = std::min(1.0, (t - vowelStart) / 0.014) * std::min(1.0, (vowelEnd - t) / 0.035);
            c.formants = vf;
            c.voice = std::max(0.0, env) * stress;
            c.aspiration = whispered ? c.voice : 0;
            const bool inOnset = t < vowelStart && !syl.onset.empty();
            if (inOnset || (t > vowelEnd && !syl.coda.empty())) {
                // The min keeps rounding at a segment's edge from running past the list. With 44
                // ms per consonant, a time 50 ms into the onset "st" falls on the t.
                std::size_t idx =
                    inOnset ? std::min(syl.onset.size() - 1, static_cast<std::size_t>((t - span.start) / cons))
                            : std::min(syl.coda.size() - 1, static_cast<std::size_t>((t - vowelEnd) / cons));
                const Consonant& k = inOnset ? syl.onset[idx] : syl.coda[idx];
                double segStart =
                    inOnset ? span.start + static_cast<double>(idx) * cons : vowelEnd + static_cast<double>(idx) * cons;
                double u = std::clamp((t - segStart) / cons, 0.0, 1.0);
                c.formants = k.locus;
                c.noiseHz = k.noiseHz;
                c.noiseQ = k.noiseQ;
                c.voice = 0;
                c.aspiration = 0;
                switch (k.manner) {
                    case Manner::voicedStop:
                        // A voiced stop keeps a low murmur through its closure, then shares the
                        // release of the voiceless one.
                        c.voice = 0.12;
                        [[fallthrough]];
                    case Manner::stop:
                        // Closure, then a release at its end (an onset) or a soft one (a coda).
                        if (u > 0.8) {
                            c.burst = k.loudness * (inOnset ? 1.0 : 0.4) * (blast ? 3.0 : 1.0);
                            c.burstHz = k.noiseHz;
                        }
                        break;
                    case Manner::nasal:
                        c.voice = 0.55 * stress;
                        c.nasal = 1;
                        break;
                    case Manner::glide:
                        c.voice = 0.6 * stress * smoothstep(u * 2 + (inOnset ? 0 : -1));
                        break;
                    case Manner::fricative:
                        c.frication = k.loudness * std::sin(std::numbers::pi * u);
                        break;
                    case Manner::voicedFricative:
                        c.voice = 0.35;
                        c.frication = k.loudness * std::sin(std::numbers::pi * u);
                        break;
                    case Manner::aspirate:
                        // An "h" keeps the vowel's formants instead of its own locus, so it sounds
                        // like that vowel breathed.
                        c.formants = vf;
                        c.aspiration = k.loudness * std::sin(std::numbers::pi * std::min(1.0, u * 1.2));
                        break;
                }
                // A breathed take keeps air flowing through its consonants, even through the
                // closure of a stop.
                if (whispered) c.aspiration = std::max(c.aspiration, 0.4);
            } else if (t < vowelStart + 0.03 && !syl.onset.empty() && syl.onset.back().manner == Manner::stop) {
                // Aspiration after a voiceless release, before the voice comes in.
                double u = (t - vowelStart) / 0.03;
                // Over 30 ms the breath fades out as the voice fades in; halfway through,
                // aspiration is 0.25 and the voice at half its level.
                c.aspiration = 0.5 * (1 - u);
                c.voice *= u;
            }
            if (mood == Mood::sneeze && !blast) {
                // The build-up is breathed in, softer than the burst it leads to.
                c.voice *= 0.3;
                c.aspiration = std::max(c.aspiration, 0.6 * c.voice);
            }
            if (blast) {
                // The burst of a sneeze: a broad rush of air over a vowel that dies at once.
                double since = std::max(0.0, t - vowelStart);
                // Before the vowel starts, since is 0 and the noise stands at full strength; 90 ms
                // into the vowel it is down to about 11. This comes after the consonant's settings
                // and replaces its noise band.
                c.frication = std::max(c.frication, 30.0 * std::exp(-since / 0.09));
                c.voice *= 0.5 * std::exp(-since / 0.15);
                c.noiseHz = 2600;
                c.noiseQ = 0.5;
            }
            if (sniffing) {
                // One swell of noise per sniff, its band 400 Hz higher each time: 2000, 2400 and
                // so on.
                c.frication = std::max(c.frication, 0.7 * std::sin(std::numbers::pi * s));
                c.noiseHz = 2000 + 400 * si;
                c.noiseQ = 1.2;
                c.voice = 0;
            }
            // The draw is made once per millisecond of a syllable, about twelve clicks a second,
            // and not at all in other moods, whose random stream is left as it was.
            if (mood == Mood::chew && rng.uniform() < 0.012) {
                // Wet little clicks of the tongue.
                c.burst = 0.5 + 0.5 * rng.uniform();
                c.burstHz = 1200 + 1500 * rng.uniform();
            }
        }
    }
    // Between syllables the pitch holds, so that the smoothing does not swoop through silence.
    // A voice never holds a note like an instrument: a slow wander of a third of a semitone keeps it alive.
    double wander = 0, drift = 0;
    for (Control& c : ctl) {
        // drift is a random walk that leaks back towards zero, and wander follows it slowly, so
        // the pitch floats without steps and does not run away.
        drift = drift * 0.995 + rng.bipolar() * 0.03;
        wander += (drift - wander) * 0.05;
        c.pitchSt += wander;
    }
    double held = ctl.empty() ? 0 : ctl.front().pitchSt;
    // This must follow the wander, so that the held pitch includes it, and must come before
    // smooth, which leaves small remains of voice where this test needs an exact zero.
    for (Control& c : ctl) {
        if (c.voice > 0)
            held = c.pitchSt;
        else
            c.pitchSt = held;
    }
    return ctl;
}

// Smooths the control tracks: formants and pitch move like muscles, amplitudes like breath.
void smooth(std::vector<Control>& ctl) {
    // The share of the remaining distance covered in one step: with 4 ms an amplitude closes about
    // 22% of the gap each millisecond.
    auto coef = [](double tau) { return 1.0 - std::exp(-kStep / tau); };
    const double fk = coef(0.012), ak = coef(0.004), pk = coef(0.014);
    // Starting from the first frame avoids a sweep from the default values at the start of the
    // take.
    Control s = ctl.empty() ? Control{} : ctl.front();
    for (Control& c : ctl) {
        for (int k = 0; k < 4; ++k) s.formants[k] += (c.formants[k] - s.formants[k]) * fk;
        s.voice += (c.voice - s.voice) * ak;
        s.aspiration += (c.aspiration - s.aspiration) * ak;
        s.frication += (c.frication - s.frication) * ak;
        s.nasal += (c.nasal - s.nasal) * ak;
        s.pitchSt += (c.pitchSt - s.pitchSt) * pk;
        // Noise bands and bursts are copied as they are: a burst smoothed like the rest would lose
        // its click.
        s.noiseHz = c.noiseHz;
        s.noiseQ = c.noiseQ;
        s.burst = c.burst;
        s.burstHz = c.burstHz;
        c = s;
    }
}

// Glottal flow derivative of a Rosenberg pulse at phase p in [0,1), open for `open` of the period.
double glottal(double p, double open) {
    // The flow opens over 66% of the open time and closes over the other 34%. Both parts have an
    // area of 1 with opposite signs, so a period adds up to zero and leaves no constant offset.
    // The faster closing gives the stronger peak, and that is what rings the tract: with open at
    // 0.6, about 4.0 upwards and 7.7 downwards.
    const double rise = open * 0.66, fall = open * 0.34;
    if (p < rise) return std::sin(std::numbers::pi * p / rise) * std::numbers::pi / (2 * rise);
    if (p < rise + fall) return -std::sin(std::numbers::pi * (p - rise) / (2 * fall)) * std::numbers::pi / (2 * fall);
    return 0;
}

}  // namespace

Audio renderVoice(const VoiceTake& take) {
    // The limits come first because the length sizes the buffers and is divided by later; 0.05
    // itself is refused, 8 is allowed.
    if (take.length <= 0.05 || take.length > 8) throw BakeError("voice length out of range");
    const Profile profile = profileOf(take.creature);
    const Mood mood = moodOf(take.mood);
    const Colour colour = colourOf(mood);
    Rng rng(take.seed);
    // The small irregularities of a living voice draw from a stream of their own, so that the rest of a take
    // stays as its seed made it.
    Rng life(take.seed ^ 0x6c6976656c79ull);

    std::vector<Syllable> syllables = parse(take.say);
    std::vector<Span> spans = layOut(syllables, mood, take.length, rng);
    Contour contour{mood, {}, {}, rng.range(0.3, 0.6)};
    for (std::size_t i = 0; i < syllables.size(); ++i) {
        // Pauses get a level and a swoop too, so that the indices match the syllables.
        contour.levels.push_back(rng.range(-3.0, 3.0));
        contour.swoops.push_back(rng.range(-3.5, 3.5));
    }
    std::vector<Control> ctl = plan(syllables, spans, mood, contour, take.length, rng, life);
    smooth(ctl);

    const std::size_t frames = toFrames(take.length);
    Audio out;
    out.samples.assign(frames, 0.0f);
    std::array<Resonator, 4> tract;
    Resonator nasalBody, burstBody;
    Biquad fric, fric2, nasalLow = Biquad::lowpass(900);
    const std::array<double, 4> bandwidths{70, 90, 130, 180};
    // No two takes come from quite the same throat: the tract is a few percent longer or shorter each time.
    const double formantScale = profile.formantScale * rng.range(0.95, 1.05);
    // The lower limit keeps a pulse from becoming too narrow: an angry "trunk" would come to 0.28
    // * 0.7 = 0.196 and is held at 0.2.
    const double open = std::clamp(profile.openQuotient * colour.press, 0.2, 0.9);
    const double baseHz = profile.hz * semitones(colour.registerSt + take.pitch);
    // The pulses grow with the pitch; the noises keep the same balance with them whoever speaks.
    const double noiseGain = baseHz / 220.0;
    double phase = 0, jitter = 0, shimmer = 1;
    double vibPhase = rng.uniform(), tremPhase = rng.uniform();
    double vibHz = colour.vibratoHz, vibSt = colour.vibratoSt;
    // Values no control frame holds, so the first pass sets up the frication filters.
    double fricHz = -1, fricQ = -1;

    for (std::size_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / kRate;
        double pos = t / kStep;
        // The limit of size - 2 keeps f + 1 inside the track.
        std::size_t f = std::min(ctl.size() - 2, static_cast<std::size_t>(pos));
        double w = pos - static_cast<double>(f);
        const Control& a = ctl[f];
        const Control& b = ctl[f + 1];
        auto lerp = [w](double x, double y) { return x + (y - x) * w; };

        // The filters are retuned every 32 samples, which is often enough for the smoothed
        // formants and far cheaper than at each sample.
        if (i % 32 == 0) {
            for (int k = 0; k < 4; ++k) {
                // The cap keeps a scaled formant below half the sample rate, the highest frequency
                // a resonator can be set to.
                double fk = std::min(lerp(a.formants[k], b.formants[k]) * formantScale, kRate * 0.42);
                tract[k].set(fk, bandwidths[k] * std::sqrt(formantScale));
            }
            nasalBody.set(260 * std::sqrt(formantScale), 110);
            if (a.noiseHz != fricHz || a.noiseQ != fricQ) {
                fricHz = a.noiseHz;
                fricQ = a.noiseQ;
                fric.setBandpass(std::min(fricHz * std::sqrt(formantScale), 6000.0), fricQ);
                fric2.setBandpass(std::min(fricHz * std::sqrt(formantScale), 6000.0), fricQ);
            }
            burstBody.set(std::min(a.burstHz * std::sqrt(formantScale), 6500.0), 900);
        }

        // A living vibrato: each wave takes its own speed and depth, changed where the pitch crosses its middle.
        vibPhase += vibHz / kRate;
        if (vibPhase >= 1) {
            vibPhase -= 1;
            vibHz = colour.vibratoHz * (1 + 0.15 * life.bipolar());
            vibSt = colour.vibratoSt * (0.65 + 0.7 * life.uniform());
        }
        tremPhase += colour.tremoloHz / kRate;
        const double vib = std::sin(kTwoPi * vibPhase);
        double st = lerp(a.pitchSt, b.pitchSt) + vibSt * vib;
        double hz = baseHz * semitones(st) * (1 + jitter);
        double prev = phase;
        phase += hz / kRate;
        // Jitter and shimmer are drawn once per pitch period and held through it, so the wobble
        // runs from pulse to pulse and does not turn into noise within one.
        if (phase >= 1) {
            phase -= 1;
            jitter = colour.jitter * rng.bipolar();
            shimmer = 1 + 2.5 * colour.jitter * rng.bipolar();
        }
        // The pulse averaged over four sub-steps keeps the highest voices from folding back.
        double src = 0;
        for (int k = 0; k < 4; ++k) {
            // The step is measured across the wrap: from 0.98 to 0.03 is 0.05, and the four points
            // are 0.98625, 0.99875, 0.01125 and 0.02375 once floor has taken the whole part off.
            double p = prev + (phase < prev ? phase + 1 - prev : phase - prev) * (k + 0.5) / 4;
            src += glottal(p - std::floor(p), open);
        }
        // Dividing by 4 gives the average; the factor hz / 220 makes the pulses grow with the
        // pitch, and noiseGain follows it by the base pitch.
        src = src / 4 * (hz / 220.0) * 0.25;

        // A voice swells as it rises, a semitone up a little louder, and breathes a little with its vibrato.
        double voice =
            lerp(a.voice, b.voice) * colour.voicing * std::clamp(1.0 + 0.035 * st, 0.6, 1.5) * (1 + 0.04 * vibSt * vib);
        double noise = rng.bipolar() * noiseGain;
        // Breath follows the voice and is strongest while the glottis is open, so it pulses with
        // the pitch and blends in.
        double breath = (profile.breath + colour.breath) * voice * (phase < open ? 1.0 : 0.35);
        double excitation = src * voice * shimmer + noise * 0.06 * (lerp(a.aspiration, b.aspiration) + breath);
        double oral = excitation;
        // The resonators run in series, each fed by the one before, so the balance between
        // formants follows from their frequencies and bandwidths.
        for (Resonator& r : tract) oral = r.process(oral);
        double nasal = lerp(a.nasal, b.nasal);
        // The nasal filters run even while nasal is 0, so their state is current when an "m" or
        // "n" fades in.
        double hum = nasalLow.process(nasalBody.process(src * voice * shimmer)) * 0.9;
        // At full nasal 15% of the mouth's sound remains under the hum.
        double sample = oral * (1 - 0.85 * nasal) + hum * nasal;
        // Frication and bursts skip the tract and have filters of their own. Their noise is drawn
        // at each sample even when the level is 0, which keeps the number of draws independent of
        // the text.
        sample += fric2.process(fric.process(rng.bipolar())) * lerp(a.frication, b.frication) * 0.8 * noiseGain;
        sample += burstBody.process(rng.bipolar()) * a.burst * 0.5 * noiseGain;
        // Swings the level between 1 and 1 - depth: at a depth of 0.3 it dips to 0.7.
        if (colour.tremoloDepth > 0) sample *= 1 - colour.tremoloDepth * (0.5 + 0.5 * std::sin(kTwoPi * tremPhase));
        out.samples[i] = static_cast<float>(sample);
    }
    // Lips radiate the highs a little more than the tract lets through; a touch of that keeps the vowels clear.
    float before = 0;
    for (float& v : out.samples) {
        float x = v;
        // before holds the unfiltered sample, not the result. The lowest frequencies pass at 0.4
        // and the highest at 1.6.
        v = x - 0.6f * before;
        before = x;
    }
    // The cutoff has to stay under the speaker's pitch; the "big" creature at 112 Hz gets the
    // lower one.
    highpass(out.samples, profile.hz < 150 ? 55 : 80);
    lowpass(out.samples, 7000);
    // The second pass doubles the cut in decibels above the corner.
    lowpass(out.samples, 7000);
    return out;
}

}  // namespace quillomer::sound
