// The parts of the sound bake that a listener cannot check by ear: levels, loops, the encoder's seam and the
// recipe rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "../error.hpp"
#include "codec.hpp"
#include "dsp.hpp"
#include "loudness.hpp"
#include "recipe.hpp"
#include "sound_support.hpp"
#include "voice.hpp"

namespace quillomer::sound {
namespace {

Audio sine(double hz, double amplitude, double seconds, int channels = 1) {
    Audio a;
    a.channels = channels;
    for (std::size_t i = 0; i < toFrames(seconds); ++i)
        for (int c = 0; c < channels; ++c)
            a.samples.push_back(static_cast<float>(amplitude * std::sin(kTwoPi * hz * i / kRate)));
    return a;
}

TEST(Loudness, MeasuresTheReferenceToneAndGatesSilence) {
    // A 1 kHz tone at -20 dBFS peak in one channel reads -23 LUFS; silence around it must not pull it down.
    Audio tone = sine(1000, 0.1, 3.0);
    EXPECT_NEAR(integratedLoudness(tone), -23.0, 0.1);
    Audio padded = tone;
    padded.samples.insert(padded.samples.begin(), toFrames(5.0), 0.0f);
    EXPECT_NEAR(integratedLoudness(padded), -23.0, 0.3);
    EXPECT_FALSE(std::isfinite(integratedLoudness(Audio{})));
    // Stereo adds the channels' powers.
    EXPECT_NEAR(integratedLoudness(sine(1000, 0.1, 3.0, 2)), -20.0, 0.1);
}

TEST(Loudness, TruePeakSeesBetweenTheSamples) {
    // A tone at a quarter of the rate, phased so that every sample misses its crest by 45 degrees.
    Audio a;
    for (int i = 0; i < 4000; ++i)
        a.samples.push_back(static_cast<float>(0.5 * std::sin(std::numbers::pi * (i / 2.0 + 0.25))));
    double samplePeak = 20 * std::log10(0.5 * std::sin(std::numbers::pi / 4));
    EXPECT_GT(truePeakDb(a), samplePeak + 2.5);
    EXPECT_NEAR(truePeakDb(a), 20 * std::log10(0.5), 0.5);
}

TEST(Loudness, SetLevelReachesTheTargetAndHoldsPeaksUnderTheCeiling) {
    Audio steady = sine(440, 0.01, 1.0);
    setLevel(steady, {.lufs = -18});
    EXPECT_NEAR(integratedLoudness(steady), -18.0, 0.05);

    // A click in a quiet hum: reaching -18 LUFS would send it far over the ceiling, so the limiter takes it.
    Audio spiky = sine(200, 0.005, 1.0);
    for (int i = 0; i < 200; ++i)
        spiky.samples[22050 + i] = static_cast<float>(0.9 * std::sin(kTwoPi * 2000 * i / kRate));
    setLevel(spiky, {.lufs = -18, .ceilingDb = -1.5});
    EXPECT_LE(truePeakDb(spiky), -1.4);
    EXPECT_GT(integratedLoudness(spiky), -22.0);

    // A loop is limited across its seam: a click on its last sample is held down and its first is not disturbed.
    Audio loop = sine(200, 0.005, 1.0);
    loop.samples.back() = 0.5f;
    setLevel(loop, {.lufs = -18, .ceilingDb = -1.5, .loop = true});
    EXPECT_LE(truePeakDb(loop), -1.4);
    EXPECT_GT(integratedLoudness(loop), -20.0);
}

TEST(Loops, FoldingWrapsTheTailOntoTheStartWithoutDc) {
    Audio a;
    a.samples = {1, 2, 3, 4, 5, 6, 7};
    foldIntoLoop(a, 4);
    // 1+5, 2+6, 3+7 and 4, less their mean of 7.
    ASSERT_EQ(a.samples.size(), 4u);
    const float raw[] = {6, 8, 10, 4};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(a.samples[i], raw[i] - 7.0f);
}

std::vector<float> decodeBytes(const std::vector<std::uint8_t>& bytes) {
    std::string path = ::testing::TempDir() + "sound_codec_test.mp3";
    writeFile(path, bytes);
    Audio back = testing::decodeMp3(path);
    std::remove(path.c_str());
    return testing::mono(back);
}

TEST(Mp3, KeepsTheLengthAndALoopJoinsWithoutAGap) {
    // 300 whole periods in one second: the tone is a seamless loop by itself, so any seam is the codec's.
    Audio tone = sine(300, 0.3, 1.0);
    std::vector<float> plain = decodeBytes(encodeMp3(tone, false));
    EXPECT_EQ(plain.size(), tone.frames());

    std::vector<float> loop = decodeBytes(encodeMp3(tone, true));
    ASSERT_EQ(loop.size(), tone.frames());
    // Across the seam the decoded loop moves like anywhere else in it; encoded plainly its ends are off.
    auto seamError = [&](const std::vector<float>& d) {
        double worst = 0;
        for (int k = 1; k <= 64; ++k) {
            double expectStart = tone.samples[k - 1], expectEnd = tone.samples[tone.frames() - k];
            worst = std::max({worst, std::abs(d[k - 1] - expectStart), std::abs(d[d.size() - k] - expectEnd)});
        }
        return worst;
    };
    EXPECT_LT(seamError(loop), 0.01);
    EXPECT_GT(seamError(plain), seamError(loop));
}

TEST(Mp3, WavRoundTripsSixteenBits) {
    Audio tone = sine(440, 0.5, 0.1, 2);
    Audio back = decodeWav(encodeWav(tone), "tone");
    ASSERT_EQ(back.channels, 2);
    ASSERT_EQ(back.samples.size(), tone.samples.size());
    for (std::size_t i = 0; i < tone.samples.size(); ++i) EXPECT_NEAR(back.samples[i], tone.samples[i], 1.0 / 32000);
}

class RecipeTest : public ::testing::Test {
  protected:
    std::string write(const std::string& text) {
        std::string path = ::testing::TempDir() + "recipe_" + std::to_string(count_++) + ".sound.json";
        std::ofstream(path) << text;
        return path;
    }
    int count_ = 0;
};

TEST_F(RecipeTest, BadRecipesNameTheirFileAndTheFault) {
    struct Case {
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {R"({"kind": "mutation", "layers": [{"sound": "marimba", "notes": "C5 F5"}]})", "outside the shared scale"},
        {R"({"kind": "mutation", "layers": [{"sound": "pop", "hz": 440}]})", "names its notes"},
        {R"({"kind": "voice", "mood": "bored", "say": "ba"})", "unknown voice mood"},
        {R"({"kind": "voice", "creature": "giant", "say": "ba"})", "unknown voice creature"},
        {R"({"kind": "voice", "say": "bxq"})", "cannot say"},
        {R"({"kind": "effect", "layers": [{"sound": "kazoo"}]})", "unknown sound"},
        {R"({"kind": "effect", "layers": [{"sound": "slide", "to": "C5"}]})", "needs \"from\""},
        {R"({"kind": "song"})", "unknown kind"},
        {R"({"kind": "voice", )", "parse"},
    };
    for (const Case& c : cases) {
        std::string path = write(c.text);
        try {
            bakeRecipe(path, path + ".scratch");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const bake::BakeError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(path), std::string::npos) << what;
            EXPECT_NE(what.find(c.fault), std::string::npos) << what;
        }
    }
}

TEST_F(RecipeTest, SameRecipeSameSamplesAndTheSeedMatters) {
    const std::string take =
        R"({"kind": "voice", "creature": "tiny", "mood": "question", "say": "ba-wi-do", "length": 0.8, "seed": )";
    Baked a = bakeRecipe(write(take + "5}"), "x"), b = bakeRecipe(write(take + "5}"), "x");
    Baked c = bakeRecipe(write(take + "6}"), "x");
    EXPECT_EQ(a.audio.samples, b.audio.samples);
    EXPECT_NE(a.audio.samples, c.audio.samples);
    EXPECT_EQ(a.audio.frames(), toFrames(0.8));
    EXPECT_NEAR(integratedLoudness(a.audio), -18.0, 0.3);
}

// The melody of a take carries its feeling: measured on the pitch track of one take per feeling.
TEST_F(RecipeTest, FeelingsShapeTheMelody) {
    struct Shape {
        double rise;   // semitones from the first quarter of the take to its last
        double waver;  // semitones of wobble around the smoothed contour
    };
    auto shapeOf = [&](const std::string& mood, const std::string& say) {
        Baked b = bakeRecipe(write(R"({"kind": "voice", "creature": "middle", "mood": ")" + mood + R"(", "say": ")" +
                                   say + R"(", "length": 1.6, "seed": 3})"),
                             "x");
        std::vector<double> hz = testing::pitchTrack(testing::quarterRate(b.audio.samples), kRate / 4.0, 80, 1200);
        EXPECT_GT(hz.size(), 10u) << mood;
        std::size_t q = std::max<std::size_t>(1, hz.size() / 4);
        std::vector<double> first(hz.begin(), hz.begin() + q), last(hz.end() - q, hz.end());
        double wobble = 0;
        for (std::size_t i = 2; i + 2 < hz.size(); ++i) {
            double around = 0;
            for (std::size_t k = i - 2; k <= i + 2; ++k) around += 12 * std::log2(hz[k]);
            double d = 12 * std::log2(hz[i]) - around / 5;
            wobble += d * d;
        }
        return Shape{12 * std::log2(testing::median(last) / testing::median(first)),
                     std::sqrt(wobble / std::max<std::size_t>(1, hz.size() - 4))};
    };
    Shape question = shapeOf("question", "ma-ma-ma-ma"), sulk = shapeOf("sulk", "ma-ma-ma-ma");
    Shape laugh = shapeOf("laugh", "ha ha ha ha ha ha"), cry = shapeOf("cry", "wa a a, wa aa");
    EXPECT_GT(question.rise, 3.0);
    EXPECT_LT(sulk.rise, -3.0);
    EXPECT_LT(laugh.rise, -2.0);
    EXPECT_GT(cry.waver, 2 * sulk.waver) << cry.waver << " against " << sulk.waver;
    EXPECT_GT(cry.waver, 2 * question.waver) << cry.waver << " against " << question.waver;
}

// A living voice keeps no clock: the pulses of a laugh come at uneven spacings, pitches and loudnesses, and a cry's
// vibrato changes its speed and depth from one wave to the next. Measured on the pulses and pitch tracks of the
// takes the voices' recipes make, as the ratio of the spread to the mean.
double spread(const std::vector<double>& v) {
    double mean = 0, square = 0;
    for (double x : v) mean += x;
    mean /= static_cast<double>(v.size());
    for (double x : v) square += (x - mean) * (x - mean);
    return std::sqrt(square / static_cast<double>(v.size())) / mean;
}

struct Pulses {
    std::vector<double> starts, spacings, peaks;
};

// The bursts of a laugh on its loudness in 5 ms steps: the peaks that stand out of the dips on both sides of them.
Pulses pulsesOf(const std::vector<float>& s) {
    const std::size_t step = kRate / 200;
    std::vector<double> level;
    for (std::size_t i = 0; i + 2 * step <= s.size(); i += step) {
        double sum = 0;
        for (std::size_t k = i; k < i + 2 * step; ++k) sum += s[k] * s[k];
        level.push_back(std::sqrt(sum / static_cast<double>(2 * step)));
    }
    const double loudest = *std::max_element(level.begin(), level.end());
    std::vector<std::size_t> peaks;
    for (std::size_t i = 0; i < level.size(); ++i) {
        if (level[i] < 0.1 * loudest) continue;
        const std::size_t from = i < 8 ? 0 : i - 8, to = std::min(level.size(), i + 9);
        if (*std::max_element(level.begin() + from, level.begin() + to) > level[i]) continue;
        // A new burst only where the loudness fell well below both peaks in between.
        if (!peaks.empty()) {
            const double dip = *std::min_element(level.begin() + peaks.back(), level.begin() + i);
            if (dip > 0.6 * std::min(level[i], level[peaks.back()])) {
                if (level[i] > level[peaks.back()]) peaks.back() = i;
                continue;
            }
        }
        peaks.push_back(i);
    }
    // A burst starts where its loudness rises through half its peak.
    Pulses p;
    std::vector<double>& starts = p.starts;
    for (std::size_t peak : peaks) {
        std::size_t i = peak;
        while (i > 0 && level[i - 1] >= 0.5 * level[peak]) --i;
        p.peaks.push_back(level[peak]);
        starts.push_back(static_cast<double>(i * step) / kRate);
    }
    for (std::size_t k = 1; k < starts.size(); ++k) p.spacings.push_back(starts[k] - starts[k - 1]);
    return p;
}

struct Vibrato {
    std::vector<double> periods, depths;
};

// The waves of a vibrato: the pitch track every 5 ms less its average over one wave, cut where it rises through 0
// after a swing of at least a semitone, within each voiced stretch.
Vibrato vibratoOf(const std::vector<float>& s, double hz) {
    const auto track = testing::pitchTrackEvery(testing::quarterRate(s), kRate / 4.0, 80, 1200, 0.005);
    const double half = 0.5 / hz;
    Vibrato v;
    std::size_t runStart = 0;
    for (std::size_t i = 1; i <= track.size(); ++i) {
        if (i < track.size() && track[i].t - track[i - 1].t < 0.03) continue;
        std::vector<double> t, wave;
        for (std::size_t k = runStart; k < i; ++k) {
            if (track[k].t - track[runStart].t < half || track[i - 1].t - track[k].t < half) continue;
            double around = 0, n = 0;
            for (std::size_t j = runStart; j < i; ++j)
                if (std::abs(track[j].t - track[k].t) <= half) around += 12 * std::log2(track[j].hz), ++n;
            t.push_back(track[k].t);
            wave.push_back(12 * std::log2(track[k].hz) - around / n);
        }
        double lastCross = -1, low = 0, high = 0;
        for (std::size_t k = 1; k < wave.size(); ++k) {
            low = std::min(low, wave[k]), high = std::max(high, wave[k]);
            // A wobble of the track too small to be a wave of the vibrato is no crossing.
            if (wave[k - 1] >= 0 || wave[k] < 0 || high - low < 1.0) continue;
            const double cross = t[k - 1] + (t[k] - t[k - 1]) * -wave[k - 1] / (wave[k] - wave[k - 1]);
            if (lastCross >= 0) v.periods.push_back(cross - lastCross), v.depths.push_back(high - low);
            lastCross = cross, low = high = 0;
        }
        runStart = i;
    }
    return v;
}

// How far the bursts of a laugh stray from a straight fall, in semitones: each burst's middle pitch against the line
// through them all.
double pitchStray(const std::vector<float>& s, const Pulses& p) {
    const auto track = testing::pitchTrackEvery(testing::quarterRate(s), kRate / 4.0, 80, 1200, 0.005);
    std::vector<double> t, st;
    for (std::size_t k = 0; k < p.starts.size(); ++k) {
        const double end = k + 1 < p.starts.size() ? p.starts[k + 1] : 1e9;
        std::vector<double> burst;
        for (const auto& point : track)
            if (point.t >= p.starts[k] && point.t < end) burst.push_back(12 * std::log2(point.hz));
        if (burst.empty()) continue;
        t.push_back(p.starts[k]);
        st.push_back(testing::median(burst));
    }
    if (t.size() < 3) return 0;
    double mt = 0, ms = 0, stt = 0, sts = 0;
    for (std::size_t i = 0; i < t.size(); ++i) mt += t[i], ms += st[i];
    mt /= static_cast<double>(t.size()), ms /= static_cast<double>(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) stt += (t[i] - mt) * (t[i] - mt), sts += (t[i] - mt) * (st[i] - ms);
    double square = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double d = st[i] - (ms + sts / stt * (t[i] - mt));
        square += d * d;
    }
    return std::sqrt(square / static_cast<double>(t.size()));
}

TEST(Voices, LaughsAndCriesWaverLikeALivingVoice) {
    std::vector<double> spacing, loudness, stray, period, depth;
    for (const char* creature : {"big", "middle", "tiny"}) {
        for (const char* say : {"ha ha ha ha ha haa", "hi hi hi hi hi hi hi hia", "ho ho ho ho ho ho hoa"}) {
            for (std::uint64_t seed : {3u, 19u}) {
                const Audio take = renderVoice({creature, "laugh", say, 1.5, 0, seed});
                const Pulses p = pulsesOf(take.samples);
                stray.push_back(pitchStray(take.samples, p));
                EXPECT_GE(p.spacings.size(), 4u) << creature << " " << say;
                spacing.push_back(spread(p.spacings));
                loudness.push_back(spread(p.peaks));
            }
        }
    }
    // The vibrato on one long cried vowel of the middle voice, whose pitch track holds for the whole take.
    for (const char* say : {"waa", "wuu", "wii"}) {
        for (std::uint64_t seed : {5u, 8u}) {
            const Vibrato v = vibratoOf(renderVoice({"middle", "cry", say, 2.633, 0, seed}).samples, 5.5);
            EXPECT_GE(v.periods.size(), 8u) << say;
            period.push_back(spread(v.periods));
            depth.push_back(spread(v.depths));
        }
    }
    // Clockwork laughs vary their spacing by 3 to 5 %; a machine's vibrato varies by the pitch track's own 2 %.
    std::printf("laugh spacing %.3f, peaks %.3f, pitch %.2f st; cry vibrato period %.3f, depth %.3f\n",
                testing::median(spacing), testing::median(loudness), testing::median(stray), testing::median(period),
                testing::median(depth));
    EXPECT_GT(testing::median(spacing), 0.07);
    EXPECT_GT(testing::median(stray), 0.7);
    EXPECT_GT(testing::median(period), 0.05);
    EXPECT_GT(testing::median(depth), 0.15);
}

}  // namespace
}  // namespace quillomer::sound
