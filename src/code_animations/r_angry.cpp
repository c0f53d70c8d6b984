/*
 * Builds the 99-frame clip from one table that gives each moving channel its list of points. The
 * table is made on first use and then only read: r_angry lays each of its lists on a Motion,
 * rewrites two stretches by a full turn and hands the result to makeClip with a plan of its keys.
 * The lists join hand-written outlines with generated trembles, stamps and blinks, their parts in
 * rising frame order. The screaming clip draws on the same table through angryPoints, within and
 * shifted, so a change to a point here can change that clip too.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "code_animations/angry_kit.hpp"
#include "code_animations/clips.hpp"

// A short fit of anger: the body rears up while neck and head swing against each other, drops with a
// jolt, then shakes in place: the body bounces, the lowered, slanted lids tremble, the ears flutter
// and one leg of each pair stamps. Frame 99 is frame 1 again on every body, limb and ear track, so
// passes follow each other without a jump.
namespace code_animations {

// Holds the two values in turn for `period` frames each, starting with `first` and cutting the
// last hold at `to`. With 90, 91, 32, 92, 4 it gives 90 at 32..35, 91 at 36..39 and so on to 91 at
// 92 alone. The period must be positive or the loop never ends; a `from` past `to` gives an empty
// list.
std::vector<Point> alternate(int first, int second, int from, int to, int period) {
    std::vector<Point> out;
    bool odd = true;
    for (int f = from; f <= to; f += period, odd = !odd)
        out.push_back(at(odd ? first : second, f, std::min(f + period - 1, to), Ease::linear));
    return out;
}

// Spreads `keys` points evenly over from..to, both ends included, and goes round `values` in
// order. It needs at least two keys, since the spacing divides by keys - 1, and at least one value
// for the modulo.
std::vector<Point> tremble(const std::vector<int>& values, int from, int to, int keys) {
    std::vector<Point> out;
    for (int i = 0; i < keys; ++i) {
        // Each frame is rounded from the start, not added up from the last key, so errors don't
        // build up and the last key lands exactly on `to`. For 29..94 with 11 keys the step is 6.5
        // and the keys fall on 29, 36, 42, 49.
        const int f = from + static_cast<int>(std::lround(i * (to - from) / static_cast<double>(keys - 1)));
        out.push_back(at(values[static_cast<std::size_t>(i) % values.size()], f, Ease::linear));
    }
    return out;
}

// Takes the list by value, so moving the frames leaves the caller's points as they were.
std::vector<Point> shifted(std::vector<Point> points, int frames) {
    for (auto& p : points) {
        p.from += frames;
        p.to += frames;
    }
    return points;
}

// Only a point's first frame decides. A hold that begins in the range keeps its whole length, even
// past `to`: the left ear's 59..72 survives a range ending at 59. A hold that begins earlier and
// reaches into the range is dropped.
std::vector<Point> within(const std::vector<Point>& points, int from, int to) {
    std::vector<Point> out;
    for (const auto& p : points)
        if (p.from >= from && p.from <= to) out.push_back(p);
    return out;
}

namespace {

// The stamps of the unmirrored legs: down on these frames, up half way to the next.
constexpr int stamps[] = {5, 11, 18, 25, 31, 37, 43, 49, 55, 61, 67, 73, 79, 85, 91, 96};

// A stamping joint; a lower leg lifts `lead` frames before its foot.
std::vector<Point> stamping(int up, int down, int lastUp, int lead = 0) {
    // Starts raised, so that the first stamp at 5 has a way to fall.
    std::vector<Point> out{at(up, 1)};
    const int n = static_cast<int>(std::size(stamps));
    for (int i = 0; i < n; ++i) {
        out.push_back(at(down, stamps[i], Ease::outQuad));
        // The added 1 rounds the half-way frame up: 5 and 11 give 8, 11 and 18 give 15. `lead` is
        // taken off here but not from `lastUp`, which the caller must give already led and later
        // than the last stamp at 96.
        const int next = i + 1 < n ? (stamps[i] + stamps[i + 1] + 1) / 2 - lead : lastUp;
        out.push_back(at(up, next, Ease::inOutSine));
    }
    return out;
}

// The trembling of a lid in its bursts, with the blinks between them: `open` and `tremble` take
// turns every frame in a burst, `shut` is the value of the closed blink.
std::vector<Point> lidBursts(int open, int trembling, std::optional<int> shut) {
    std::vector<Point> out = alternate(open, trembling, 1, 8);
    // A blink starts and ends on the trembling value, so each burst begins with a change.
    auto blink = [&](int from) {
        // Without a shut value the lid has bursts only, and rests on its trembling value between
        // them.
        if (!shut) return;
        // Pins the lid just before the blink; otherwise the closing would start at the end of the
        // burst before. For 11 the lid holds to 10, is shut at 14 and is back at 17.
        out.push_back(at(trembling, from - 1));
        out.push_back(at(*shut, from + 3, Ease::linear));
        out.push_back(at(trembling, from + 6, Ease::linear));
    };
    auto burst = [&](int from) {
        for (const auto& p : alternate(open, trembling, from, from + 7)) out.push_back(p);
    };
    blink(11);
    burst(20);
    burst(33);
    burst(44);
    burst(57);
    blink(67);
    burst(80);
    blink(90);
    return out;
}

// Lower lids and lid x: still but for the blinks.
std::vector<Point> blinks(int open, int shut) {
    // These blinks must start on the same frames as those of lidBursts, 11, 67 and 90, or upper
    // and lower lids would close apart. The irises' downward looks at 14, 70 and 93 hang on them
    // as well.
    std::vector<Point> out{at(open, 1)};
    for (int from : {11, 67, 90}) {
        out.push_back(at(open, from - 1, from - 1));
        out.push_back(at(shut, from + 3, Ease::linear));
        out.push_back(at(open, from + 6, Ease::linear));
    }
    return out;
}

std::map<Ch, std::vector<Point>> buildFit() {
    std::map<Ch, std::vector<Point>> t;
    t[Ch::bodyY] = outline("-1 at 1..8, -39 at 14 linear, 16 at 19 linear, -1 at 27, 16 at 39, -3 at 46, 14 at 55, "
                           "-6 at 65, 13 at 77, -13 at 91, -11 at 92, -1 at 99");
    t[Ch::bodyRot] = outline("-4 at 1, 2 at 8..14 linear, 0 at 19, 4 at 25..26, 0 at 33 outQuad, 4 at 40, "
                             "0 at 50 outQuad, 4 at 58, 0 at 68 outQuad, 3 at 78, 1 at 92, -4 at 98..99");
    t[Ch::neck] = outline("18 at 1, -21 at 14, 18 at 19 outQuad, 14 at 31, -5 at 39, -7 at 45, -2 at 55, -6 at 65, "
                          "-3 at 78, -1 at 92, 18 at 99 linear");
    t[Ch::head] = outline("-18 at 1, 24 at 14, -26 at 19 outQuad, 14 at 39, 13 at 40, 6 at 46, 8 at 54, 6 at 66, "
                          "8 at 80, 4 at 92, -18 at 99 linear");
    t[arm(1, Joint::whole)] = outline("85 at 1, 90 at 8 linear, 85 at 14 linear, 91 at 20 linear, 90 at 25, 91 at 30") +
                              alternate(90, 91, 32, 92, 4) + outline("85 at 99 linear");
    t[arm(1, Joint::bot)] = outline("-109 at 1, -120 at 8, -109 at 14") + alternate(-112, -111, 19, 91, 4) +
                            outline("-109 at 98");
    // The 21 keys lie 3 frames apart and end on the third value, 31 at 85. The outline after it
    // repeats 31 at 94, so the hand rests until then and returns to 47 in the last five frames.
    t[arm(1, Joint::end)] = outline("47 at 1, 48 at 8, 40 at 14 linear, 31 at 19 linear") +
                            tremble({32, 33, 31}, 25, 85, 21) + outline("31 at 94, 47 at 99 linear");
    t[arm(2, Joint::whole)] = outline("274 at 1, 269 at 8 linear, 274 at 14 linear, 265 at 19 linear, 266 at 22") +
                              alternate(265, 266, 25, 85, 4) + outline("266 at 91, 274 at 99 linear");
    // The second forearm and hand are written a turn round: 250 stands for -110 and -321 for 39.
    // New points must stay on the same turn, or the move between them would spin the joint.
    t[arm(2, Joint::bot)] = outline("250 at 1, 249 at 8, 250 at 11..14, 245 at 19 linear, 246 at 21") +
                            alternate(245, 246, 23, 83, 3) + outline("245 at 94, 250 at 99 linear");
    t[arm(2, Joint::end)] = outline("-321 at 1, -337 at 8, -321 at 14") + alternate(-330, -329, 19, 91, 3) +
                            outline("-321 at 99");
    t[arm(3, Joint::whole)] = outline("98 at 1, 99 at 8, 98 at 21, 99 at 23") + alternate(98, 99, 25, 88, 3) +
                              outline("99 at 98, 98 at 99");
    t[arm(3, Joint::bot)] = outline("-136 at 1, -135 at 5, -136 at 8, -135 at 22") + alternate(-136, -135, 26, 96, 5);
    t[arm(3, Joint::end)] = outline("67 at 1, 68 at 3, 67 at 5, 68 at 25") + tremble({67, 68}, 28, 95, 19);
    t[arm(4, Joint::whole)] = outline("259 at 1..20, 258 at 21, 259 at 22, 258 at 25") +
                              tremble({259, 258}, 29, 94, 11);
    t[arm(4, Joint::bot)] = outline("238 at 1, 237 at 10, 236 at 21, 237 at 22, 236 at 24, 237 at 25, 236 at 27, "
                                    "237 at 35, 238 at 67, 237 at 80, 238 at 86, 237 at 92..98, 238 at 99");
    t[arm(4, Joint::end)] = outline("16 at 1, 17 at 14..20, 27 at 23 linear, 37 at 27 linear, 17 at 31 linear, "
                                    "16 at 40..43, 18 at 44 linear") +
                            tremble({17, 16}, 48, 97, 14);
    t[leg(1, Joint::whole)] = outline("7 at 1");
    t[leg(3, Joint::whole)] = outline("10 at 1");
    // The mirrored legs stay planted; 360 is the same angle as 0.
    for (int s : {2, 4}) {
        t[leg(s, Joint::whole)] = outline("360 at 1");
        t[leg(s, Joint::bot)] = outline("0 at 1");
        t[leg(s, Joint::end)] = outline("0 at 1");
    }
    t[leg(1, Joint::end)] = stamping(9, -7, 99);
    // Lifts one frame ahead of the foot throughout: at 7 against 8 after the first stamp, and at
    // 98 against 99 at the end.
    t[leg(1, Joint::bot)] = stamping(-1, 1, 98, 1);
    t[leg(3, Joint::end)] = stamping(9, -14, 99);
    t[leg(3, Joint::bot)] = stamping(0, 4, 99);
    t[ear(1)] = outline("0 at 1, 23 at 11, 8 at 14, 23 at 18") + alternate(-3, -9, 23, 38) +
                outline("23 at 42, 8 at 45, 23 at 49, 0 at 59..72, 42 at 74, 0 at 76");
    t[ear(2)] = outline("360 at 1, 327 at 11, 352 at 14, 327 at 18") + alternate(363, 368, 23, 38) +
                outline("327 at 42, 352 at 45, 327 at 49, 360 at 59");
    // The lids: lowered and slanted, trembling in bursts, three blinks.
    t[eye(1, EyeField::lidTY)] = lidBursts(-29, -28, -17);
    // The slant goes to 0 on the same frames as the lid shuts, so the closed lid is level.
    t[eye(1, EyeField::lidTRot)] = lidBursts(24, 26, 0);
    t[eye(1, EyeField::lidTX)] = blinks(6, -1);
    t[eye(1, EyeField::lidBY)] = blinks(64, 30);
    // Still channels need an entry too: the screaming clip fetches this one by name, and a channel
    // without an entry yields an empty list.
    t[eye(1, EyeField::lidBX)] = outline("-1 at 1");
    t[eye(1, EyeField::lidBRot)] = outline("0 at 1");
    t[eye(2, EyeField::lidTY)] = lidBursts(-28, -26, -17);
    t[eye(2, EyeField::lidTRot)] = lidBursts(-32, -34, 0);
    t[eye(2, EyeField::lidTX)] = blinks(-8, 0);
    t[eye(2, EyeField::lidBY)] = blinks(64, 30);
    t[eye(2, EyeField::lidBX)] = outline("0 at 1");
    t[eye(2, EyeField::lidBRot)] = outline("0 at 1");
    // A centred eye: its top lid lies past shut and only trembles; its lower lid blinks.
    t[eye(3, EyeField::lidTY)] = lidBursts(-16, -13, std::nullopt);
    t[eye(3, EyeField::lidTX)] = outline("-1 at 1");
    t[eye(3, EyeField::lidTRot)] = outline("0 at 1");
    t[eye(3, EyeField::lidBY)] = blinks(59, 32);
    t[eye(3, EyeField::lidBX)] = outline("-1 at 1");
    t[eye(3, EyeField::lidBRot)] = outline("0 at 1");
    // The irises dart in sweeps, look up at 37 and 61 and down at each closed blink.
    t[eye(1, EyeField::irisX)] = outline("-3 at 1, -8 at 10, -4 at 14, -8 at 15, 2 at 25, 6 at 37, -8 at 47, 6 at 61, "
                                         "-2 at 70, -8 at 80, -4 at 93, -8 at 94");
    t[eye(1, EyeField::irisY)] = outline("-1 at 1, 0 at 10, -14 at 14, -2 at 15, 3 at 25, 11 at 37, 2 at 47, 11 at 61, "
                                         "-14 at 70, -3 at 80, -14 at 93, -8 at 94");
    t[eye(2, EyeField::irisX)] = outline("-4 at 1, -11 at 10, -6 at 14, -11 at 15, 0 at 25, 9 at 37, -11 at 47, "
                                         "9 at 61, -4 at 70, -11 at 80, -10 at 81, -11 at 82, -6 at 93, -11 at 94");
    t[eye(2, EyeField::irisY)] = outline("0 at 1, 0 at 10, -12 at 14, -2 at 15, 2 at 25, 10 at 37, 2 at 47, 10 at 61, "
                                         "-12 at 70, -3 at 80, -12 at 93, -8 at 94");
    t[eye(3, EyeField::irisX)] = outline("-3 at 1, 11 at 4, -11 at 10, -8 at 13, -11 at 15, 11 at 23, 4 at 37, "
                                         "-11 at 47, -10 at 48, -11 at 49, 4 at 61, -11 at 71, 11 at 80, 10 at 81, "
                                         "11 at 82, -11 at 94");
    t[eye(3, EyeField::irisY)] = outline("1 at 1, 3 at 4, 2 at 10, -1 at 15, 5 at 23, 13 at 37, 4 at 47, 13 at 61, "
                                         "-1 at 71, 3 at 80 linear, -1 at 94");
    return t;
}

// Built on the first call and kept until the program ends, so the reference stays valid.
const std::map<Ch, std::vector<Point>>& fit() {
    static const auto table = buildFit();
    return table;
}

}  // namespace

// Returns a copy that callers may shift or trim, and an empty list for a channel the fit doesn't
// move.
std::vector<Point> angryPoints(Ch c) {
    auto it = fit().find(c);
    return it == fit().end() ? std::vector<Point>{} : it->second;
}

// The order is that of the map's keys, not the order in which buildFit fills them.
std::vector<Ch> angryChannels() {
    std::vector<Ch> out;
    for (const auto& [c, points] : fit()) out.push_back(c);
    return out;
}

AnimClip r_angry() {
    Motion m(99);
    // The rest pose is the base for channels the table leaves out, such as the root.
    m.pose(1, restPose());
    for (Ch c : angryChannels()) m.path(c, angryPoints(c));
    // The fourth hand's flick and the right ear's flutter go past the full turn.
    m.turned(arm(4, Joint::end), 23, 29, -1);
    // Written a turn lower, 363 becomes 3 and 368 becomes 8, the same angles. The range is that of
    // the flutter in the table and must move with it; the screaming clip has it 16 frames later.
    m.turned(ear(2), 23, 38, -1);
    ClipProperties p;
    p.soft = true;
    p.reloadMouthAnimOnLoop = true;
    // Each plan entry gives a track, its number of keys and the frame of the last one. For the
    // first eye's upper lid, six bursts of 8 frames and three blinks of 7 make 69, the last at 96;
    // the third eye has no upper blinks, hence 48 and 87. Retiming the table means counting these
    // again.
    return makeClip(m, {.properties = p, .sounds = {}, .mouth = exprMouth("angry"),
                        .everyFrame = false,
                        .keys = keyPlans("bodyGr 96 99, headNeckGr 48 99, headGr 58 99, "
                                         "arms[1].whole 41 99, arms[1].botGr 41 98, arms[1].handGr 39 99, "
                                         "arms[2].whole 41 99, arms[2].botGr 35 99, arms[2].handGr 42 99, "
                                         "arms[3].whole 27 99, arms[3].botGr 19 96, arms[3].handGr 23 95, "
                                         "arms[4].whole 15 94, arms[4].botGr 13 99, arms[4].handGr 29 97, "
                                         "legs[1].botGr 65 98, legs[1].foot 98 99, legs[3].botGr 98 99, legs[3].foot 98 99, "
                                         "ears[1] 63 76, ears[2] 58 59, "
                                         "eyes[1].iris 67 94, eyes[1].lidT 69 96, eyes[1].lidB 22 96, "
                                         "eyes[2].iris 67 94, eyes[2].lidT 69 96, eyes[2].lidB 22 96, "
                                         "eyes[3].iris 67 94, eyes[3].lidT 48 87, eyes[3].lidB 22 96")});
}

}  // namespace code_animations
