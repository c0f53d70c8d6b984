// Every sound the game asks for, as baked under build/assets/: present, decodable, neither silent nor clipping,
// all different, at its loudness, faded or seamless, and the three creature voices apart in pitch.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string_view>

#include "dsp.hpp"
#include "loudness.hpp"
#include "sound_support.hpp"

namespace quillomer::sound {
namespace {

namespace fs = std::filesystem;

// Lists the sound paths the game loads, decodes those files once for the whole suite and measures
// the decoded samples. Each path carries a family, which decides the loudness range it must meet
// and whether it is checked as a one-shot that fades or as a loop that joins. Files that are
// absent or fail to decode go to a separate list that one test reports, so the other tests measure
// only what could be decoded. Tests that pick out a subset also count what they found, because a
// loop over nothing would pass.
enum class Family { voice, effect, loopEffect, loopMusic, tune };

// The family is set by hand beside the path; nothing derives it from the name or the extension.
struct Expected {
    std::string path;  // under the assets folder
    Family family;
};

// The names the game loads, by its own rules.
std::vector<Expected> expectedSounds() {
    std::vector<Expected> out;
    // Each entry is a name's beginning and its number of takes, numbered from 1: {"cry", 4} gives
    // cry1 to cry4. The counts add up to 101 takes for each voice type, a sum that
    // VoiceTakesLastAsLongAsTheirMouth relies on.
    const std::pair<const char*, int> voices[] = {
        {"angry_idle", 2},   {"angry", 3},        {"cry", 4},        {"funny", 14},    {"jump_back_", 2},
        {"laugh_part1_", 4}, {"laugh_part2_", 4}, {"look", 18},      {"rand_duo_", 7}, {"rand_fifth_", 6},
        {"rand_mono_", 5},   {"rand_quatro_", 6}, {"rand_trio_", 7}, {"scared", 3},    {"sneeze", 3},
        {"spit_part1_", 5},  {"spit_part2_", 5},  {"like", 1},       {"dislike", 1},   {"notSure", 1},
    };
    for (int type = 1; type <= 3; ++type)
        for (auto [base, count] : voices)
            for (int i = 1; i <= count; ++i)
                out.push_back(
                    {"game/mySounds/voices/type" + std::to_string(type) + "/" + base + std::to_string(i) + ".mp3",
                     Family::voice});
    // These voices are shared by all types and lie outside the type folders, so the tests that
    // look for "/type" in the path pass over them.
    for (const char* shared : {"snore_in", "snore_out", "scream", "smell1", "smell2", "chew1", "chew2", "chew3"})
        out.push_back({std::string("game/mySounds/voices/") + shared + ".mp3", Family::voice});
    // The folder name is also the beginning of the file name, and the numbers start at 0, as in
    // sound7/sound7_0.mp3 up to sound7_21.mp3.
    for (const char* folder : {"sound7", "sound2", "sound3", "sound4", "sound5", "sound8"})
        for (int i = 0; i <= 21; ++i)
            out.push_back({std::string("game/mySounds/mutationSounds/") + folder + "/" + folder + "_" +
                               std::to_string(i) + ".mp3",
                           Family::effect});
    for (const char* body : {"body_move_long", "body_move_short", "head_move", "jump_to_center", "jump_up", "pull_down",
                             "wakeUpBell", "slip", "elephant_running_creature"})
        out.push_back({std::string("game/mySounds/bodySounds/") + body + ".mp3", Family::effect});
    for (const char* toy : {"food", "skateboard", "elephant", "light", "medallion", "chicken", "flowers", "spider"})
        out.push_back({std::string("game/mySounds/misc_music/music_") + toy + ".mp3", Family::loopMusic});
    for (const char* effect : {"hit1",
                               "hit2",
                               "skate_jump_on",
                               "skate_jump",
                               "skate_step_down",
                               "elephant_chicken",
                               "dance_gramophone_click",
                               "dance_gramophone_fall",
                               "dance_gramophone_click_solo",
                               "dance_stereo_click",
                               "dance_stereo_fall",
                               "elephant_break1",
                               "elephant_break2",
                               "hand_in_out",
                               "elephant_running_elephant",
                               "elephant_scream",
                               "light_bug_buzz",
                               "light_on_off",
                               "light_swing_left",
                               "light_swing_right",
                               "medallion_down_up",
                               "chicken_egg_crack",
                               "chicken_jump",
                               "chicken_run",
                               "flowers_curl",
                               "flowers_petals_fall",
                               "spider_down",
                               "spider_up",
                               "spider_touch"})
        out.push_back({std::string("interactions/mySounds/") + effect + ".mp3", Family::effect});
    // The two looping effects are WAV files, unlike all the other sounds listed here.
    out.push_back({"interactions/mySounds/skate_loop.wav", Family::loopEffect});
    out.push_back({"interactions/mySounds/medallion_tik_tok.wav", Family::loopEffect});
    for (const char* dance : {"flamenco", "ballet", "hindi", "disco"})
        out.push_back({std::string("interactions/mySounds/dance_") + dance + ".mp3", Family::tune});
    for (const char* nav : {"back",
                            "arrow_dropdown",
                            "block_attaches_on_menu",
                            "block_falls1",
                            "block_falls2",
                            "block_falls3",
                            "block_falls4",
                            "block_touch",
                            "dna_unfolds",
                            "menu_pos1",
                            "menu_pos2",
                            "menu_pos3",
                            "menu_pos4",
                            "menu_pos5",
                            "menu_pos6",
                            "camera-snap",
                            "char_creation",
                            "delete_char",
                            "play_enter",
                            "for_parents",
                            "bin_select",
                            "selection_screen_down",
                            "selection_screen_up"})
        out.push_back({std::string("navigation/mySounds/") + nav + ".mp3", Family::effect});
    return out;
}

struct Decoded {
    Expected what;
    Audio audio;
};

// Decodes every expected sound once for all the tests below.
class BakedSounds : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite. The lists are allocated even when the variable
    // is unset, so that the pointers are valid whichever way this returns.
    static void SetUpTestSuite() {
        const char* root = std::getenv("QUILLOMER_ASSETS");
        root_ = root ? root : "";
        decoded_ = new std::vector<Decoded>;
        missing_ = new std::vector<std::string>;
        if (root_.empty()) return;
        for (const Expected& e : expectedSounds()) {
            fs::path path = fs::path(root_) / e.path;
            if (!fs::exists(path)) {
                missing_->push_back(e.path);
                continue;
            }
            try {
                decoded_->push_back({e, testing::decodeFile(path.string())});
            } catch (const std::exception& err) {
                // A decoding error is kept with its message instead of thrown on, so one broken
                // file does not keep the rest from being tested.
                missing_->push_back(e.path + " (" + err.what() + ")");
            }
        }
    }
    static void TearDownTestSuite() {
        delete decoded_;
        delete missing_;
    }
    // A skip in SetUp keeps the test body from running, so no test works with an empty root or
    // reports all its sounds as missing.
    void SetUp() override {
        if (root_.empty()) GTEST_SKIP() << "QUILLOMER_ASSETS is not set";
    }

    // Visits the decoded sounds of one family in the order of expectedSounds. A sound that was not
    // decoded is simply not visited, which is why callers count.
    static void each(Family family, const std::function<void(const Decoded&)>& check) {
        for (const Decoded& d : *decoded_)
            if (d.what.family == family) check(d);
    }

    static std::string root_;
    static std::vector<Decoded>* decoded_;
    static std::vector<std::string>* missing_;
};

std::string BakedSounds::root_;
std::vector<Decoded>* BakedSounds::decoded_ = nullptr;
std::vector<std::string>* BakedSounds::missing_ = nullptr;

TEST_F(BakedSounds, EveryNameIsBakedAndDecodes) {
    for (const std::string& m : *missing_) ADD_FAILURE() << "missing or broken: " << m;
    // Each expected sound ends up either decoded or missing, so this count also fails when the
    // list above is not empty.
    EXPECT_EQ(decoded_->size(), expectedSounds().size());
    // A baked sound under a name the game never loads is a typo in a recipe's name.
    std::set<std::string> known;
    for (const Expected& e : expectedSounds()) known.insert(e.path);
    for (const char* folder : {"game/mySounds", "interactions/mySounds", "navigation/mySounds"}) {
        // The directory iterator throws on a folder that does not exist, so an unbaked folder is
        // passed over here; its sounds are already reported as missing.
        if (!fs::exists(fs::path(root_) / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(root_) / folder)) {
            std::string ext = entry.path().extension().string();
            if (ext != ".mp3" && ext != ".wav") continue;
            // The path is made relative to the root to have the same form as the entries in known.
            std::string rel = fs::relative(entry.path(), root_).string();
            EXPECT_TRUE(known.contains(rel)) << "baked but never loaded: " << rel;
        }
    }
}

TEST_F(BakedSounds, NoneSilentClippingOrWithDc) {
    for (const Decoded& d : *decoded_) {
        SCOPED_TRACE(d.what.path);
        EXPECT_GT(d.audio.seconds(), 0.05);
        EXPECT_GT(integratedLoudness(d.audio), -40.0);
        EXPECT_LE(truePeakDb(d.audio), -1.0);
        std::vector<float> m = testing::mono(d.audio);
        double mean = 0;
        for (float v : m) mean += v;
        // The mean of all samples is the constant offset of the wave, here held under 0.3 % of
        // full scale.
        EXPECT_LT(std::abs(mean / static_cast<double>(m.size())), 0.003);
    }
}

TEST_F(BakedSounds, NothingShrill) {
    // Little of any sound lies above 8 kHz, where a child's ear finds it sharp.
    for (const Decoded& d : *decoded_) {
        std::vector<float> m = testing::mono(d.audio);
        // Two filters in a row cut more steeply below 8 kHz than one. They carry state from sample
        // to sample, so each sound gets a fresh pair.
        Biquad h1 = Biquad::highpass(8000), h2 = Biquad::highpass(8000);
        double all = 0, high = 0;
        for (float v : m) {
            double y = h2.process(h1.process(v));
            all += v * v;
            high += y * y;
        }
        // This is a ratio of energies, independent of how loud the sound is: 0.03 puts the part
        // above 8 kHz about 15 dB below the whole.
        EXPECT_LT(high / all, 0.03) << d.what.path;
    }
}

TEST_F(BakedSounds, NoTwoAlike) {
    std::map<std::size_t, std::string> seen;
    for (const Decoded& d : *decoded_) {
        // Looks at the samples in place as raw bytes, so only exactly equal audio counts as alike;
        // the same sound at another level would not.
        std::string_view bytes(reinterpret_cast<const char*>(d.audio.samples.data()),
                               d.audio.samples.size() * sizeof(float));
        // When the hash is already present, emplace leaves the first entry alone and returns it,
        // which gives the message the earlier path.
        auto [it, fresh] = seen.emplace(std::hash<std::string_view>{}(bytes), d.what.path);
        EXPECT_TRUE(fresh) << d.what.path << " is the same as " << it->second;
    }
}

TEST_F(BakedSounds, LevelsFollowTheirFamily) {
    // Clicks and knocks are held down by their peaks before they reach -18, hence the lower floor of effects.
    const std::map<Family, std::pair<double, double>> bounds = {
        {Family::voice, {-21.0, -16.0}},     {Family::effect, {-23.0, -16.0}}, {Family::loopEffect, {-23.0, -16.0}},
        {Family::loopMusic, {-25.5, -22.5}}, {Family::tune, {-19.5, -16.5}},
    };
    for (const Decoded& d : *decoded_) {
        // at throws for a family without bounds, so a new family needs an entry in the map.
        auto [lo, hi] = bounds.at(d.what.family);
        double lufs = integratedLoudness(d.audio);
        EXPECT_GE(lufs, lo) << d.what.path;
        EXPECT_LE(lufs, hi) << d.what.path;
    }
}

TEST_F(BakedSounds, OneShotsFadeAtBothEnds) {
    for (const Decoded& d : *decoded_) {
        // Loops are meant to sound right up to their ends and have their own test below.
        if (d.what.family == Family::loopEffect || d.what.family == Family::loopMusic) continue;
        std::vector<float> m = testing::mono(d.audio);
        // The codec leaves a little noise before an attack; a sound that does not fade starts far louder.
        EXPECT_LT(std::abs(m.front()), 0.03) << d.what.path;
        EXPECT_LT(std::abs(m.back()), 0.03) << d.what.path;
    }
}

TEST_F(BakedSounds, LoopsJoinWithoutASeam) {
    for (const Decoded& d : *decoded_) {
        if (d.what.family != Family::loopEffect && d.what.family != Family::loopMusic) continue;
        SCOPED_TRACE(d.what.path);
        std::vector<float> m = testing::mono(d.audio);
        // The windows below reach 0.1 s in from either end without checking bounds, so a loop has
        // to be longer than that.
        ASSERT_GT(m.size(), toFrames(0.5));
        // The step from the last sample to the first is no larger than the steps inside the loop ...
        std::vector<double> steps;
        for (std::size_t i = 1; i < m.size(); ++i) steps.push_back(std::abs(m[i] - m[i - 1]));
        // Puts the step that 99.9 % of the others do not exceed in its sorted place, without
        // sorting the rest. Of 50,000 steps it is the one at index 49,950, so up to 49 larger
        // ones, such as the attack of a click, do not raise the limit.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        double usual = steps[steps.size() * 999 / 1000];
        // The small allowance keeps a very quiet or smooth loop, whose usual step is close to 0,
        // from failing over rounding.
        EXPECT_LE(std::abs(m.front() - m.back()), usual + 1e-4);
        // ... and there is no gap: where the loop sounds on both sides of its seam, the seam itself is not quiet.
        auto rms = [&](std::size_t from, std::size_t n) {
            double sum = 0;
            for (std::size_t i = 0; i < n; ++i) sum += m[from + i] * m[from + i];
            return std::sqrt(sum / n);
        };
        std::size_t w = toFrames(0.015), near = toFrames(0.1);
        // Measures the 85 ms before the last 15 ms and the 85 ms after the first 15 ms, and takes
        // the quieter side. Both must sound before silence at the seam counts as a gap.
        double around = std::min(rms(m.size() - near, near - w), rms(w, near - w));
        // The quieter of the two 15 ms ends, so a gap on one side of the seam is enough to be
        // noticed.
        double seam = std::min(rms(m.size() - w, w), rms(0, w));
        // A loop that is nearly silent near its seam, such as one that rests between two ticks,
        // has nothing there to interrupt. For the others the seam may be at most 20 dB below its
        // surroundings.
        if (around > 0.01) {
            EXPECT_GT(seam, 0.1 * around);
        }
    }
}

TEST_F(BakedSounds, DanceTunesLastTheirDance) {
    const std::map<std::string, double> seconds = {
        {"dance_flamenco", 22.0}, {"dance_ballet", 18.0}, {"dance_hindi", 16.0}, {"dance_disco", 16.0}};
    int found = 0;
    each(Family::tune, [&](const Decoded& d) {
        std::string stem = fs::path(d.what.path).stem().string();
        // The times are looked up by file name without its extension, and at throws for a tune
        // that has no time in the map.
        EXPECT_NEAR(d.audio.seconds(), seconds.at(stem), 0.03) << stem;
        ++found;
    });
    // Without the count, the test would pass with no tune decoded at all.
    EXPECT_EQ(found, 4);
}

// How many display frames (30 a second) the mouth moves for each take of each voice type: the take lasts as long.
int mouthFrames(int type, const std::string& name) {
    // The funny and look takes go with one of three mouth shapes, by take number and voice type.
    const std::map<int, std::vector<std::set<int>>> funny = {
        {1, {{4, 9, 10}, {2, 3}, {1, 5, 6, 7, 8, 11, 12, 13, 14}}},
        {2, {{2, 3, 4, 5, 7, 8, 10, 11}, {1, 13, 6, 9}, {12, 14}}},
        {3, {{1, 4, 5, 9, 10, 11}, {12, 13, 3, 7}, {14, 2, 6, 8}}},
    };
    const std::map<int, std::vector<std::set<int>>> look = {
        {1, {{6, 7, 10, 11, 12, 13}, {2, 8}, {3, 1, 16, 17, 5, 15, 18, 4, 9, 14}}},
        {2, {{1, 2, 3, 5, 6, 8, 11, 12, 13}, {4, 7, 9, 10, 14, 15}, {16, 17, 18}}},
        {3, {{4, 9, 10, 12, 16, 18}, {8, 15}, {1, 2, 5, 3, 6, 7, 11, 13, 14, 17}}},
    };
    // Finds the shape whose set holds the take number and returns the frames at the same position.
    // For type 1, funny4 is in the first set and gives 21 frames, while funny2 is in the second
    // and gives 34.
    auto shaped = [&](const std::map<int, std::vector<std::set<int>>>& groups, int number, std::array<int, 3> frames) {
        for (int shape = 0; shape < 3; ++shape)
            if (groups.at(type)[shape].contains(number)) return frames[shape];
        return -1;
    };
    // Splits the name after its last character that is not a digit: "funny12" becomes "funny" and
    // 12, and "laugh_part1_3" becomes "laugh_part1_" and 3. The name has to end in a digit, or
    // stoi throws.
    std::size_t digits = name.find_last_not_of("0123456789") + 1;
    std::string base = name.substr(0, digits);
    int number = std::stoi(name.substr(digits));
    if (base == "funny") return shaped(funny, number, {21, 34, 53});
    if (base == "look") return shaped(look, number, {9, 17, 34});
    const std::map<std::string, int> fixed = {
        {"laugh_part1_", 15}, {"laugh_part2_", 45}, {"rand_mono_", 9}, {"rand_trio_", 21},
        {"rand_quatro_", 33}, {"rand_fifth_", 53},  {"cry", 79},       {"scared", 29},
        {"angry", 105},       {"angry_idle", 105},  {"sneeze", 64},    {"jump_back_", 33},
    };
    // These bases last equally long in all three voice types; the ones below depend on the type.
    if (fixed.contains(base)) return fixed.at(base);
    if (base == "rand_duo_") return type == 2 ? 17 : 34;
    // The array is indexed from 0 and the types count from 1, so type 3 of "like" gets 65 frames.
    if (base == "like") return std::array{102, 114, 65}[type - 1];
    if (base == "dislike") return std::array{81, 73, 57}[type - 1];
    if (base == "notSure") return std::array{74, 66, 64}[type - 1];
    return -1;  // the spit takes follow clips of our own, not a fixed mouth
}

TEST_F(BakedSounds, VoiceTakesLastAsLongAsTheirMouth) {
    int checked = 0;
    each(Family::voice, [&](const Decoded& d) {
        std::size_t at = d.what.path.find("/type");
        if (at == std::string::npos) return;
        // "/type" is five characters long, so the character at at + 5 is the type's digit:
        // "/type2/" gives 2.
        int frames = mouthFrames(d.what.path[at + 5] - '0', fs::path(d.what.path).stem().string());
        if (frames < 0) return;
        // A take for 21 frames must last 0.7 s. The tolerance of 10 ms is less than a third of a
        // display frame.
        EXPECT_NEAR(d.audio.seconds(), frames / 30.0, 0.01) << d.what.path;
        ++checked;
    });
    // Three types with 101 takes each, less the ten spit takes that have no fixed length: 273. A
    // take that mouthFrames does not know lowers the count and fails here.
    EXPECT_EQ(checked, 3 * (101 - 10));
}

TEST_F(BakedSounds, SneezesBlastWhenTheFaceBursts) {
    int found = 0;
    each(Family::voice, [&](const Decoded& d) {
        if (fs::path(d.what.path).stem().string().rfind("sneeze", 0) != 0) return;
        std::vector<float> m = testing::mono(d.audio);
        std::size_t w = toFrames(0.03), best = 0;
        double bestEnergy = 0;
        // Slides a 30 ms window in steps of half its length, so a blast that straddles two windows
        // still falls mostly within one. A remainder shorter than a window is not measured.
        for (std::size_t start = 0; start + w < m.size(); start += w / 2) {
            double e = 0;
            for (std::size_t i = 0; i < w; ++i) e += m[start + i] * m[start + i];
            // Only a strictly louder window replaces the best, so the earliest of equal ones
            // stays.
            if (e > bestEnergy) bestEnergy = e, best = start;
        }
        // Compares the start of the loudest window, not its middle: it has to lie between 1.15 and
        // 1.39 s into the take.
        EXPECT_NEAR(static_cast<double>(best) / kRate, 1.27, 0.12) << d.what.path;
        ++found;
    });
    // Three sneezes for each of the three voice types.
    EXPECT_EQ(found, 9);
}

TEST_F(BakedSounds, VoiceTypesAreApartInPitch) {
    // Big (type 2) lowest, middle (type 1), tiny (type 3) highest, each at least four semitones from the next.
    std::map<int, std::vector<double>> pitches;
    each(Family::voice, [&](const Decoded& d) {
        std::size_t at = d.what.path.find("/type");
        if (at == std::string::npos) return;
        int type = d.what.path[at + 5] - '0';
        // The samples are brought to a quarter of the rate first, so pitchTrack has to be told
        // kRate / 4 for its results to be in Hz.
        std::vector<double> hz =
            testing::pitchTrack(testing::quarterRate(testing::mono(d.audio)), kRate / 4.0, 60, 1200);
        // All pitches of a type go into one pool, so a take with more pitch points weighs more in
        // the median than a short one.
        pitches[type].insert(pitches[type].end(), hz.begin(), hz.end());
    });
    // Indexing the map below would create an empty list for a type that was not found, so all
    // three must be there before a median is taken.
    ASSERT_EQ(pitches.size(), 3u);
    double big = testing::median(pitches[2]), middle = testing::median(pitches[1]), tiny = testing::median(pitches[3]);
    // The medians are recorded in the test report even when the test passes, which shows how close
    // the voices are to the limit.
    RecordProperty("median_hz_big", std::to_string(big));
    RecordProperty("median_hz_middle", std::to_string(middle));
    RecordProperty("median_hz_tiny", std::to_string(tiny));
    // Twelve times the base-2 logarithm of a ratio is its size in semitones; 4 is a ratio of about
    // 1.26, so with the big voice at 200 Hz the middle one must lie above 252 Hz.
    EXPECT_GT(12 * std::log2(middle / big), 4.0) << big << " Hz against " << middle << " Hz";
    EXPECT_GT(12 * std::log2(tiny / middle), 4.0) << middle << " Hz against " << tiny << " Hz";
}

}  // namespace
}  // namespace quillomer::sound
