/*
 * Expands short frame-run texts into lists of 1-based frame numbers, grouped by mouth expression.
 * mouthSequences picks the table of an expression, build walks it in order, and parseFrameRun
 * hands each text to a RunParser that lives for that one text. The tables are constant and no
 * parsed result is kept, so each call parses its table afresh and returns its own copies. A slip
 * in a table text therefore shows as an exception when that expression is asked for, not when the
 * program is built.
 */
#include "characters/mouth/mouth_sequences.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace characters {
namespace {

// One table row before parsing. Both views point at string literals, so they stay valid for the
// whole run of the program.
struct SeqText {
    std::string_view name;
    std::string_view frames;
};

// "bigToSmallSmile_seq" runs at its own pace: 7 frames at 2 a second.
constexpr int kBigToSmallFrames = 7;
// Together they give 1000 x 7 / 2 = 3500 ms for the pass. The 7 is written by hand and has to
// follow the length of the run "7-1" in the table below.
constexpr double kBigToSmallFps = 2;

// Frame numbers here stay within 1 to 15, the count mouthFrameCount gives for this expression. To
// work out a length, add up the items: "(2-11, 10-1)x3" is 10 + 10 entries, three times, so 60.
constexpr SeqText kSmileLaugh[] = {
    {"like1_seq", "1-12, 11, (10, 9)x7"},
    {"like2_seq", "(10, 9)x6, (8, 9)x4, 8-1"},
    {"like3_seq", "(2-11, 10-1)x3"},
    {"like4_seq", "1-15, 14, 13, (12-10, 11)x4, 12, 11"},
    {"like5_seq", "10-7, (6-4, 5, 6x4, 5, 4-6, 6x10)x3, (6-4, 5, 6x3)x2, 6x4"},
    {"like6_seq", "8-3, 4-9, 9x3, 8, 7-9, 9, 9-5, 5x3, 6-8"},
    {"lips_seq", "(1-4, 3, 2)x8, 1"},
    {"lips2_seq", "(1, 3, 5, 6, 3, 2)x8, 1"},
    {"rand_mono1_seq", "5-1"},
    {"rand_duo1_seq", "3-12, 11-1"},
    {"rand_trio1_seq", "3, 4, 4-1"},
    {"rand_quatro1_seq", "1-7, 6-4"},
    {"rand_quatro2_seq", "1-12, 11-4"},
    {"bendSmell_seq", "1x15, 2-15"},
    {"bigSmile_seq", "1x4, 2-7, 7x5, 8-15"},
    {"smileLaughPart1_seq", "1x4, 2-7, 7x5, 8-11, (12-15, 14, 13)x2, 12"},
    {"smileLaughPart2_seq", "(13-15, 14-12)x4, 11-7"},
    {"smileIdle1_seq", "1-7"},
    {"smallSmile_seq", "1x4, 2-7"},
    {"smallSmile2_seq", "1-5"},
    {"bigToSmallSmile_seq", "7-1"},
    {"pushDown_seq", "1-4, 4x33, 5-8, 7"},
    {"pullUp_seq", "1-4, 4x19, 5-8, 7"},
    {"jumpBackRight_seq", "1-4, 4x9, 5-11, 10, 8, 7, 5-2, 4-8, 7"},
};

// Its one run has 10 + 6 + 12 + 8 = 36 entries and reaches frame 9, the last of this expression.
constexpr SeqText kSillyTongue[] = {
    {"sillyTongue_seq", "1x10, 2-7, (8, 9)x6, 8-1"},
};

// Names are unique within a table only: "lips_seq" also stands in the smile_laugh and chew tables
// with other frames, so a lookup needs the expression as well. Writing a frame twice holds it for
// two entries, so "frown_seq" takes 8 entries to show 4 frames.
constexpr SeqText kSadCry[] = {
    {"bigMouth_seq", "13, (14, 15)x6, (15, 14)x4, 13, 11, (9, 7)x4, 9"},
    {"bigMouth2_seq", "10, (11, 12)x6, (12, 11)x4, 10, 11, (9, 7)x4, 9"},
    {"lips_seq", "(10, 9, 7)x14, 9, 10, 12, 13, 13-9"},
    {"lips2_seq", "(10-7, 7-10)x5, 10-7"},
    {"dislike1_seq", "4, 5, 4-8, 7-12, (13, 14)x5, 13-11, 9"},
    {"dislike2_seq", "10, 8, 7, 7-13, 13x4, 12-8, 9, 10x5, 9-6"},
    {"notSure1_seq", "1, 3, 5, 7, 9, 11, 13x8, 12-10, 12, 11-13, 13, 12x3, 11, 9-6, 6, 8"},
    {"notSure2_seq", "8, 6, 6, (7-12, 11-8)x2, 9, 10x5, 9-6"},
    {"rand_duo1_seq", "4-1"},
    {"rand_trio1_seq", "2-11, 13-11, 9"},
    {"rand_trio2_seq", "4-12, 11-1"},
    {"rand_trio3_seq", "1-14, 13-1"},
    {"rand_quatro1_seq", "4-14, 13-1"},
    {"rand_quatro2_seq", "4-12, 11-1"},
    {"frown_seq", "1, 1, 2, 2, 3, 3, 4, 4"},
    {"sadCryPart1_seq", "1, 1-7, 7, 7, (7, 7, 8, 8)x3, 9, 9, 10, 10"},
    {"sadCryPart2_seq", "(9, 9, 10, 10)x2, 11-13, (14, 15)x7, 14"},
    {"sadCryPart3_seq", "15, 14, 15, 14x6, 13-7, (6, 5)x5, 4"},
    {"sadIdlePart1_seq", "1-8, 7x11, 8, 8, 9, 9, 8, 8, 7x9, 8, 8"},
    {"sadIdlePart2_seq", "9, 9, 8, 8, 7, 7, 8, 8, 9, 9, 7x5, 8, 8, 9, 9, 8, 8, 7x12, 8x3"},
    {"sadIdlePart3_seq", "9x3, 8x3, 7x9, 8, 8, 9x3, 8x3, 7x7, 6-1"},
    {"scaredPart1_seq", "1, 3, 5, 7-13, (14, 15)x3"},
    {"scaredPart2_seq", "(14, 15)x6, 14-7"},
    {"scaredLoop_seq", "(6, 9)x22"},
    {"moveLeftHard_seq", "1x7, 2-9, 6, (11, 10)x5, 10x6, 9-7, (6, 5)x3, 4-1"},
    {"angryLoopStart_seq", "1-10"},
    {"angryLoopMid_seq", "(11, 10)x10"},
    {"angryLoopEnd_seq", "10x7, 9-2"},
    {"angryScreamPart1_seq", "1x4, 2-7, (8, 9)x10, 10-12"},
    {"angryScreamPart2_seq", "13, (14, 15)x8, 14-5, 5x3, 4, 3"},
    {"elephantRun1_seq", "1, 1-13, (14, 15)x5, 14"},
    {"elephantRun2_seq", "(15, 14)x4, 13-1, 1x9"},
};

// "snore_seq" runs through all 20 frames and then rests on the first for 20 more entries, 40 in
// all.
constexpr SeqText kSnore[] = {
    {"rand_duo1_seq", "3-6, 5-1, 2, 3x3"},
    {"rand_mono1_seq", "6-3"},
    {"snore_seq", "1-20, 1x20"},
};

// The highest frame used is 23. A lone number such as "17" is a complete run of one entry.
constexpr SeqText kSneeze[] = {
    {"sneeze_seq", "1-4, 4-6, 6x4, 5-1, 1x6, 2-4, 4-6, 6x10, 7, 9-23, 23x5, 6-8, 7, 23"},
    {"dislike1_seq", "1-7, 7, 7, 5, 3, 2-7, 7, 7-1"},
    {"short1_seq", "9-19"},
    {"short2_seq", "17"},
};

// "smell_seq" stands third and is chosen by type.
constexpr SeqText kChew[] = {
    {"lips_seq", "(1, 3, 5, 6, 3, 2)x4, 1, 3, 5, 6, 3, 11-13, 12, (6, 3-1, 3, 5)x2, 6, 3-1"},
    {"lipsShort_seq", "(1, 3, 5, 6, 3, 2)x4, 1"},
    {"smell_seq", ""},
    {"chew_seq1", "6-12, 14, 14, 15, 18, 17-20, 10"},
    {"chew_seq2", "11, 12, 14, 14-20, 10-12, 14, 14, 15"},
    {"chew_seq3", "16-20, 10-12, 14, 14-20"},
    {"chew_seq4", "10-15, 14, 16-18, 18, 18-11"},
    {"openMouth_seq", "1-6"},
    {"closeMouth_seq", "6-1"},
    {"openCloseMouth_seq", "1-6, 6x16, 5-1"},
    {"openCloseMouthLong_seq", "1, 2, 2, 3, 3, 4, 4-6, 6x23, 5-1"},
    {"moveLeftSoft_seq", "1x6, 10-15, 15x5, 14-10, 1"},
    {"moveHeadLeft_seq", "1x6, 10-15, 15x4, 14-10, 1"},
    {"sideMouth_seq", "10-15, 15x6, 14-10"},
    {"sideMouth2_seq", "1-9"},
    {"sideMouth3_seq", "10"},
    {"sideMouth4_seq", "16"},
    {"sideMouth5_seq", "17"},
};

// The frames differ by type and so does the length: T1 gets 25 entries, T4, T8 and T9 get 22, and
// any other type, known or not, gets 20 + 1 + 1 + 3 = 25.
std::string_view smellFrames(std::string_view type) {
    if (type == "T1") return "12x25";
    if (type == "T4" || type == "T8" || type == "T9") return "18x22";
    return "17x20, 16, 15, 12-10";
}

// A recursive descent parser: list reads items split by commas, one reads a single item and calls
// list again for a bracketed group. They share pos_, which only moves forward, so an instance
// parses its text once. It keeps a view, so the text must outlive it.
class RunParser {
  public:
    explicit RunParser(std::string_view text) : text_(text) {}

    // list stops quietly at the first character it can't use, so the leftover check here is what
    // rejects texts such as "1-4 5" or a stray ")".
    std::vector<int> all() {
        std::vector<int> out = list();
        skipSpace();
        if (pos_ != text_.size()) fail();
        return out;
    }

  private:
    // Reads at least one item, and one more after each comma, so a trailing comma or an empty pair
    // of brackets ends in fail.
    std::vector<int> list() {
        std::vector<int> out;
        while (true) {
            std::vector<int> item = one();
            out.insert(out.end(), item.begin(), item.end());
            skipSpace();
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            return out;
        }
    }

    // The "-" and "x" signs must follow directly on what they apply to, while spaces after them
    // are skipped by number.
    std::vector<int> one() {
        skipSpace();
        std::vector<int> run;
        if (pos_ < text_.size() && text_[pos_] == '(') {
            ++pos_;
            // The group body is a full list, so groups may nest; the inner call stops at the ")"
            // and leaves it for the check below.
            run = list();
            skipSpace();
            if (pos_ >= text_.size() || text_[pos_] != ')') fail();
            ++pos_;
        } else {
            const int from = number();
            if (pos_ < text_.size() && text_[pos_] == '-') {
                ++pos_;
                const int to = number();
                // Both ends are included and the direction follows from their order: "10-7" gives
                // 10, 9, 8, 7, and equal ends give one entry. So "2-7, 7x5" shows frame 7 six
                // times in a row.
                for (int f = from; from <= to ? f <= to : f >= to; f += from <= to ? 1 : -1) run.push_back(f);
            } else {
                run.push_back(from);
            }
        }
        // The count is the total number of passes, not the extra ones, and it covers the whole
        // item: "(8, 9)x6" gives 12 entries, and "1-3x2" would give 1, 2, 3, 1, 2, 3. A count of 0
        // leaves the item empty.
        if (pos_ < text_.size() && text_[pos_] == 'x') {
            ++pos_;
            const int times = number();
            std::vector<int> repeated;
            for (int i = 0; i < times; ++i) repeated.insert(repeated.end(), run.begin(), run.end());
            run = std::move(repeated);
        }
        return run;
    }

    // Reads digits only, so a "-" is always a range sign and never a minus. The cast to unsigned
    // char is needed because isdigit is undefined for negative char values.
    int number() {
        skipSpace();
        const std::size_t start = pos_;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])) != 0) ++pos_;
        if (pos_ == start) fail();
        return std::stoi(std::string(text_.substr(start, pos_ - start)));
    }

    void skipSpace() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }

    [[noreturn]] void fail() const { throw std::invalid_argument("malformed frame run: " + std::string(text_)); }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// Taking the array by reference lets N follow the table, so rows can be added without a count to
// update. Rows keep their table order.
template <std::size_t N>
std::vector<MouthSeq> build(const SeqText (&texts)[N], std::string_view type) {
    std::vector<MouthSeq> out;
    for (const SeqText& t : texts) {
        // For "smell_seq" the table text is passed over and the type decides.
        MouthSeq seq{std::string(t.name), parseFrameRun(t.name == "smell_seq" ? smellFrames(type) : t.frames)};
        // Matched by name: if the row is renamed, this line must change too, or the sequence loses
        // its own pace.
        if (t.name == "bigToSmallSmile_seq") seq.time = sequenceTime(kBigToSmallFrames, kBigToSmallFps);
        out.push_back(std::move(seq));
    }
    return out;
}

}  // namespace

// The match is exact and case-sensitive. A new expression has to be added to mouthExprs,
// mouthFrameCount and mouthSequences together, since none is derived from another.
bool isMouthExpr(std::string_view expr) {
    return std::ranges::any_of(mouthExprs, [&](std::string_view e) { return e == expr; });
}

// Nothing here compares these counts with the tables, so a run that goes past its count is not
// caught. An unknown expression gives 0.
int mouthFrameCount(std::string_view expr) {
    if (expr == "smile_laugh" || expr == "sad_cry") return 15;
    if (expr == "silly_tongue") return 9;
    if (expr == "snore" || expr == "chew") return 20;
    if (expr == "sneeze") return 23;
    return 0;
}

std::vector<int> parseFrameRun(std::string_view text) {
    return RunParser(text).all();
}

// The defaults of 20 frames at 30 a second give about 666.7 ms. framesPerSecond must not be 0.
double sequenceTime(int frameCount, double framesPerSecond) {
    return 1000.0 * frameCount / framesPerSecond;
}

std::vector<MouthSeq> mouthSequences(std::string_view expr, std::string_view type) {
    if (expr == "smile_laugh") return build(kSmileLaugh, type);
    if (expr == "silly_tongue") return build(kSillyTongue, type);
    if (expr == "sad_cry") return build(kSadCry, type);
    if (expr == "snore") return build(kSnore, type);
    if (expr == "sneeze") return build(kSneeze, type);
    if (expr == "chew") return build(kChew, type);
    return {};
}

}  // namespace characters
