// The parts of the sound bake that a listener cannot check by ear: levels, loops, the encoder's seam and the
// recipe rules.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quillomer::sound
