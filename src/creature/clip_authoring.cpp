/*
 * Turns poses and turning points into the keyed tracks of a clip. A `Motion` gathers points per
 * channel, with lags, overlays and whole turns on top; `values` works them out to one whole number
 * per frame, and `tracks` reduces those to keys, applies the key plans and adds the turns last.
 * Channels form one flat enum in which arms, legs, ears and eyes are blocks reached by arithmetic,
 * and the mirroring of poses relies on that layout. Frames count from 1, so arrays indexed by
 * frame leave entry 0 unused.
 */
#include "creature/clip_authoring.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace creature::authoring {

namespace {

constexpr std::size_t idx(Ch c) {
    return static_cast<std::size_t>(c);
}
Ch chAt(int i) {
    return static_cast<Ch>(i);
}

// Slots count from 1. Without this check a wrong slot would land on a channel of a neighbouring
// block in the flat enum.
void checkSlot(int slot, int count) {
    if (slot < 1 || slot > count) throw std::out_of_range("slot out of range");
}

// The resting irises and lid x of the two eye sets.
constexpr std::array<std::array<int, 3>, 2> restEye{{{2, 2, -1}, {-3, 1, 0}}};

}  // namespace

// Each arm takes three channels in a row, so slot 3 starts at `firstArm` + 6. Legs are laid out
// the same way from `firstLeg`.
Ch arm(int slot, Joint j) {
    checkSlot(slot, 4);
    return chAt(static_cast<int>(Ch::firstArm) + (slot - 1) * 3 + static_cast<int>(j));
}
Ch leg(int slot, Joint j) {
    checkSlot(slot, 4);
    return chAt(static_cast<int>(Ch::firstLeg) + (slot - 1) * 3 + static_cast<int>(j));
}
Ch ear(int slot) {
    checkSlot(slot, 2);
    return chAt(static_cast<int>(Ch::firstEar) + slot - 1);
}
// Each eye set takes eight channels, so set 2 starts at `firstEye` + 8. There are three sets,
// though the pose helpers for gaze and lids move only the first two.
Ch eye(int set, EyeField f) {
    checkSlot(set, 3);
    return chAt(static_cast<int>(Ch::firstEye) + (set - 1) * 8 + static_cast<int>(f));
}

// ---- poses ----

Pose& Pose::set(Ch c, int value) {
    v[idx(c)] = value;
    return *this;
}
// A channel the pose leaves unset stays unset: a delta has nothing to start from, and setting it
// here would make the pose drive a channel it did not drive before.
Pose& Pose::add(Ch c, int delta) {
    if (v[idx(c)]) *v[idx(c)] += delta;
    return *this;
}
Pose& Pose::root(int x, int y, int rot) {
    return set(Ch::rootX, x).set(Ch::rootY, y).set(Ch::rootRot, rot);
}
Pose& Pose::body(int y, int rot) {
    return set(Ch::bodyY, y).set(Ch::bodyRot, rot);
}
Pose& Pose::neck(int rot) {
    return set(Ch::neck, rot);
}
Pose& Pose::head(int rot) {
    return set(Ch::head, rot);
}
Pose& Pose::arm(int slot, int whole, int bot, int end) {
    return set(authoring::arm(slot, Joint::whole), whole)
        .set(authoring::arm(slot, Joint::bot), bot)
        .set(authoring::arm(slot, Joint::end), end);
}
Pose& Pose::leg(int slot, int whole, int bot, int end) {
    return set(authoring::leg(slot, Joint::whole), whole)
        .set(authoring::leg(slot, Joint::bot), bot)
        .set(authoring::leg(slot, Joint::end), end);
}
Pose& Pose::ears(int left, int right) {
    return set(ear(1), left).set(ear(2), right);
}
Pose& Pose::iris(int set, int x, int y) {
    // The parameter `set` hides the method of that name, hence `this->`.
    return this->set(eye(set, EyeField::irisX), x).set(eye(set, EyeField::irisY), y);
}
// The offsets count from the resting irises and not from the pose's present ones, so repeated
// calls do not add up. `look(1, 0)` puts set 1 at 3, 2 and set 2 at -2, 1.
Pose& Pose::look(int dx, int dy) {
    for (int s = 1; s <= 2; ++s)
        iris(s, restEye[static_cast<std::size_t>(s - 1)][0] + dx, restEye[static_cast<std::size_t>(s - 1)][1] + dy);
    return *this;
}
Pose& Pose::lidsTop(int y) {
    return set(eye(1, EyeField::lidTY), y).set(eye(2, EyeField::lidTY), y);
}
Pose& Pose::lidsBottom(int y) {
    return set(eye(1, EyeField::lidBY), y).set(eye(2, EyeField::lidBY), y);
}
// Layers a partial pose on this one: channels set in `other` win, and those it leaves unset keep
// what they have here.
Pose& Pose::over(const Pose& other) {
    for (std::size_t i = 0; i < v.size(); ++i)
        if (other.v[i]) v[i] = other.v[i];
    return *this;
}

// Eye set 3 is left unset, so a motion made from this pose alone gets no tracks for it. A zero is
// not the same as unset: the legs and ears are set to 0 and so do get tracks.
Pose restPose() {
    Pose p;
    p.root(restCharX, 0, 0).body(-1, 0).neck(0).head(0);
    p.arm(1, 35, -31, 0).arm(2, -39, -24, -2).arm(3, 18, -35, 0).arm(4, -31, -52, 0);
    for (int s = 1; s <= 4; ++s) p.leg(s, 0, 0, 0);
    p.ears(0, 0);
    for (int s = 1; s <= 2; ++s) {
        const auto& e = restEye[static_cast<std::size_t>(s - 1)];
        p.iris(s, e[0], e[1]);
        p.set(eye(s, EyeField::lidTX), e[2]).set(eye(s, EyeField::lidTY), lidTopOpen).set(eye(s, EyeField::lidTRot), 0);
        p.set(eye(s, EyeField::lidBX), e[2]).set(eye(s, EyeField::lidBY), lidBotOpen).set(eye(s, EyeField::lidBRot), 0);
    }
    return p;
}

namespace {

// Where a channel goes in the mirror image, and whether its value turns sign.
std::pair<Ch, bool> mirrorOf(Ch c) {
    const int i = static_cast<int>(c);
    switch (c) {
        case Ch::rootX:  // reflected about the resting x separately
        case Ch::bodyY:
        case Ch::rootY:
            return {c, false};
        case Ch::rootRot:
        case Ch::bodyRot:
        case Ch::neck:
        case Ch::head:
            return {c, true};
        default:
            break;
    }
    // The single channels were dealt with above, so what is left below `firstEar` is an arm or a
    // leg, and both blocks share one layout of three joints per slot.
    if (i < static_cast<int>(Ch::firstEar)) {
        const int base =
            i < static_cast<int>(Ch::firstLeg) ? static_cast<int>(Ch::firstArm) : static_cast<int>(Ch::firstLeg);
        // For the last joint of arm 3 the offset is 8, giving slot 2 and joint 2; the partner is
        // slot 3, so the result is offset 11, the same joint of arm 4. Only joint 0 turns its
        // sign, and the lower joints keep their angles. `mirroredClip` follows the same rule on
        // finished tracks and has to change together with this one.
        const int slot = (i - base) / 3;  // 0-based
        const int joint = (i - base) % 3;
        const int partner = slot ^ 1;  // 1<->2, 3<->4
        return {chAt(base + partner * 3 + joint), joint == 0};
    }
    if (i < static_cast<int>(Ch::firstEye))
        return {chAt(static_cast<int>(Ch::firstEar) + ((i - static_cast<int>(Ch::firstEar)) ^ 1)), true};
    const int set = (i - static_cast<int>(Ch::firstEye)) / 8;
    const auto field = static_cast<EyeField>((i - static_cast<int>(Ch::firstEye)) % 8);
    // Sets count from 0 here. The third has no partner and maps to itself, since 2 ^ 1 would point
    // past the last set.
    const int partner = set == 2 ? 2 : (set ^ 1);
    const bool negate = field == EyeField::irisX || field == EyeField::lidTX || field == EyeField::lidBX ||
                        field == EyeField::lidTRot || field == EyeField::lidBRot;
    return {chAt(static_cast<int>(Ch::firstEye) + partner * 8 + static_cast<int>(field)), negate};
}

// The root's x is reflected about its resting place whatever `negate` says: 10 to the right of
// `restCharX` becomes 10 to the left. Plain negation would throw the creature to the other side of
// x 0.
int mirrorValue(Ch c, int value, bool negate) {
    if (c == Ch::rootX) return 2 * restCharX - value;
    return negate ? -value : value;
}

}  // namespace

Pose mirrored(const Pose& p) {
    Pose out;
    for (int i = 0; i < channelCount; ++i) {
        if (!p.v[static_cast<std::size_t>(i)]) continue;
        auto [to, negate] = mirrorOf(chAt(i));
        out.v[idx(to)] = mirrorValue(chAt(i), *p.v[static_cast<std::size_t>(i)], negate);
    }
    return out;
}

// ---- turning points ----

Point at(int value, int frame, platform::Ease ease) {
    return {value, frame, frame, ease};
}
Point at(int value, int from, int to, platform::Ease ease) {
    return {value, from, to, ease};
}

// Reads items separated by commas, each a value, the word `at`, a frame or a span of frames, and
// an optional ease name. "10 at 5..8, 0 at 12" holds 10 over frames 5 to 8 and reaches 0 at 12. An
// empty text gives an empty list.
std::vector<Point> outline(std::string_view text) {
    std::vector<Point> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(',', pos);
        if (end == std::string_view::npos) end = text.size();
        std::istringstream item{std::string(text.substr(pos, end - pos))};
        pos = end + 1;
        int value = 0;
        std::string word, frames, ease;
        if (!(item >> value >> word >> frames) || word != "at") throw std::invalid_argument("bad turning point");
        Point p{.value = value};
        const std::size_t dots = frames.find("..");
        try {
            // With no dots `substr` takes the whole word, and the point then lasts one frame. The
            // catch turns both kinds of `stoi` failure, no number and a number out of range, into
            // the one exception type used here.
            p.from = std::stoi(frames.substr(0, dots));
            p.to = dots == std::string::npos ? p.from : std::stoi(frames.substr(dots + 2));
        } catch (const std::exception&) {
            throw std::invalid_argument("bad frames in a turning point");
        }
        if (item >> ease) {
            const auto e = platform::easeByName(ease);
            if (!e) throw std::invalid_argument("unknown ease " + ease);
            p.ease = *e;
        }
        // Spans may not touch or overlap, because `values` walks the points in the order given:
        // after 5..8 the next point can start at 9 at the earliest.
        if (p.to < p.from || (!out.empty() && p.from <= out.back().to))
            throw std::invalid_argument("turning points out of order");
        out.push_back(p);
    }
    return out;
}

// The points lie on neighbouring frames, so no frame between them needs easing. The linear ease
// matters only on the way to the first value when other points come before it.
std::vector<Point> eachFrame(int first, std::initializer_list<int> values) {
    std::vector<Point> out;
    int f = first;
    for (int v : values) out.push_back(at(v, f++, platform::Ease::linear));
    return out;
}

// The order is not checked here. A list given to `path` is used as it stands, so `b` has to start
// after `a` ends.
std::vector<Point> operator+(std::vector<Point> a, const std::vector<Point>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Motion::Motion(int length) : length_(length) {
    if (length < 1) throw std::invalid_argument("a clip lasts at least one frame");
}

Motion& Motion::pose(int frame, const Pose& p, platform::Ease ease) {
    return hold(frame, frame, p, ease);
}

// Channels unset in `p` get no point and run on from their previous point to their next. A hold
// ends at `to`, and the move to the next point starts from there.
Motion& Motion::hold(int from, int to, const Pose& p, platform::Ease ease) {
    for (int i = 0; i < channelCount; ++i) {
        const auto& value = p.v[static_cast<std::size_t>(i)];
        if (!value) continue;
        auto& pts = posePoints_[static_cast<std::size_t>(i)];
        // A later pose on the same frame replaces the earlier one's point.
        std::erase_if(pts, [&](const Point& q) { return q.from == from; });
        pts.push_back({*value, from, to, ease});
    }
    return *this;
}

// A path takes the place of the channel's pose points altogether, and `pointsOf` returns it before
// any lag is applied. Overlays and turns still act on it.
Motion& Motion::path(Ch c, std::vector<Point> points) {
    paths_[idx(c)] = std::move(points);
    return *this;
}

// Only the number is noted here; `pointsOf` shifts the points when they are read, so a lag also
// reaches poses added after this call. A second lag on a channel replaces the first.
Motion& Motion::lag(std::initializer_list<Ch> channels, int frames) {
    for (Ch c : channels) lag_[idx(c)] = frames;
    return *this;
}

// Larger values mean further shut, and `values` merges this overlay by taking the greater one.
// With the lid held at -35, the entries -40, -44 and -56 change nothing while -30 does. The lid
// channel needs points of its own, since `values` drops overlays on a channel without any.
Motion& Motion::blink(int frame) {
    // Top lid y over six frames; the lid never opens further than the clip holds it.
    const std::vector<int> topLid{-40, lidTopShut, lidTopShut, -30, -44, -56};
    for (int s = 1; s <= 2; ++s) overlays_.push_back({eye(s, EyeField::lidTY), frame, topLid, true, false});
    return *this;
}

// The offset changes sign every `period` frames: from 10 to 15 with amp 3 and period 2 it is 3, 3,
// -3, -3, 3, 3. A period below 1 counts as 1, which also prevents a division by zero. The offsets
// are added to whatever the channel does on those frames.
Motion& Motion::shake(Ch c, int from, int to, int amp, int period) {
    std::vector<int> offsets;
    for (int f = from; f <= to; ++f) offsets.push_back(((f - from) / std::max(period, 1)) % 2 == 0 ? amp : -amp);
    overlays_.push_back({c, from, offsets, false, true});
    return *this;
}

// Turns do not show in `values`; `tracks` adds them to the finished keys.
Motion& Motion::turned(Ch c, int from, int to, int turns) {
    turns_.push_back({c, from, to, turns});
    return *this;
}

std::vector<Point> Motion::pointsOf(Ch c) const {
    if (paths_[idx(c)]) return *paths_[idx(c)];
    std::vector<Point> pts = posePoints_[idx(c)];
    // Poses may be added in any order, while `values` needs rising frames.
    std::sort(pts.begin(), pts.end(), [](const Point& a, const Point& b) { return a.from < b.from; });
    if (const int d = lag_[idx(c)]; d != 0) {
        for (auto& q : pts) {
            // A point at frame 1 stays put, so that the channel starts in its opening pose, and if
            // it is a hold its end stays too. Others move later but not past the end: with a lag
            // of 3 in a clip of 20 frames, 10 becomes 13 and 19 becomes 20.
            if (q.from == 1) continue;
            q.from = std::min(q.from + d, length_);
            q.to = std::min(q.to + d, length_);
        }
    }
    return pts;
}

std::optional<std::vector<int>> Motion::values(Ch c) const {
    const auto pts = pointsOf(c);
    // A channel without points is not animated at all, and `tracks` leaves its field out. Overlays
    // alone do not bring it to life.
    if (pts.empty()) return std::nullopt;
    std::vector<int> out(static_cast<std::size_t>(length_ + 1), pts.front().value);  // [0] unused
    std::size_t next = 0;
    int prevFrame = 1;
    int prevValue = pts.front().value;
    for (int f = 1; f <= length_; ++f) {
        // Steps past points whose span is over, so `prevFrame` and `prevValue` describe where the
        // current move began. Before the first point they hold its own value, and after the last
        // point the value simply stays.
        while (next < pts.size() && pts[next].to < f) {
            prevFrame = pts[next].to;
            prevValue = pts[next].value;
            ++next;
        }
        int value = prevValue;
        if (next < pts.size()) {
            const Point& q = pts[next];
            if (f >= q.from) {
                value = q.value;
            } else if (f > prevFrame) {
                const double span = q.from - prevFrame;
                // A value halfway between two whole numbers goes to the one nearer the start.
                const double exact = platform::ease(q.ease, f - prevFrame, prevValue, q.value - prevValue, span);
                // A linear move from 0 to 5 is at 2.5 halfway and gives 2, while 5 to 0 gives 3.
                // Plain `lround` would take halves away from zero, so the result would depend on
                // sign and not on direction.
                const double towardStart = q.value > prevValue ? -1e-6 : 1e-6;
                // Moving linearly from 0 at frame 1 to 3 at frame 11, frame 10 works out at 2.7
                // and rounds to 3; the step below puts it back to 2.
                value = static_cast<int>(std::lround(exact + towardStart));
                // A point is reached on its own frame, not a frame early by rounding.
                if (value == q.value && q.value != prevValue) value += q.value > prevValue ? -1 : 1;
            }
        }
        out[static_cast<std::size_t>(f)] = value;
    }
    // Overlays apply in the order they were added, on top of the eased values, so a later one sees
    // the result of an earlier one.
    for (const auto& o : overlays_) {
        if (o.channel != c) continue;
        for (std::size_t k = 0; k < o.values.size(); ++k) {
            const int f = o.from + static_cast<int>(k);
            // An overlay may reach past either end of the clip; the frames outside are dropped.
            if (f < 1 || f > length_) continue;
            int& v = out[static_cast<std::size_t>(f)];
            if (o.additive)
                v += o.values[k];
            else if (o.towardsShut)
                v = std::max(v, o.values[k]);
            else
                v = o.values[k];
        }
    }
    return out;
}

namespace {

// The channels that feed a track's x, y and rot. A field without a channel never appears in the
// keys built from it.
struct TrackShape {
    std::optional<Ch> x, y, rot;
};

// Every track of a clip with the channels of its fields.
template <typename F>
void eachShape(ClipTracks& t, F&& f) {
    const std::optional<Ch> none;
    f(t.root, TrackShape{.x = Ch::rootX, .y = Ch::rootY, .rot = Ch::rootRot});
    f(t.bodyGr, TrackShape{.x = none, .y = Ch::bodyY, .rot = Ch::bodyRot});
    f(t.headNeckGr, TrackShape{.x = none, .y = none, .rot = Ch::neck});
    f(t.headGr, TrackShape{.x = none, .y = none, .rot = Ch::head});
    for (int s = 1; s <= 4; ++s) {
        auto& a = t.arms[static_cast<std::size_t>(s - 1)];
        f(a.whole, TrackShape{.x = none, .y = none, .rot = arm(s, Joint::whole)});
        f(a.botGr, TrackShape{.x = none, .y = none, .rot = arm(s, Joint::bot)});
        f(a.end, TrackShape{.x = none, .y = none, .rot = arm(s, Joint::end)});
        auto& l = t.legs[static_cast<std::size_t>(s - 1)];
        f(l.whole, TrackShape{.x = none, .y = none, .rot = leg(s, Joint::whole)});
        f(l.botGr, TrackShape{.x = none, .y = none, .rot = leg(s, Joint::bot)});
        f(l.end, TrackShape{.x = none, .y = none, .rot = leg(s, Joint::end)});
    }
    for (int s = 1; s <= 2; ++s)
        f(t.ears[static_cast<std::size_t>(s - 1)], TrackShape{.x = none, .y = none, .rot = ear(s)});
    for (int s = 1; s <= 3; ++s) {
        auto& e = t.eyes[static_cast<std::size_t>(s - 1)];
        f(e.iris, TrackShape{.x = eye(s, EyeField::irisX), .y = eye(s, EyeField::irisY), .rot = none});
        f(e.lidT,
          TrackShape{.x = eye(s, EyeField::lidTX), .y = eye(s, EyeField::lidTY), .rot = eye(s, EyeField::lidTRot)});
        f(e.lidB,
          TrackShape{.x = eye(s, EyeField::lidBX), .y = eye(s, EyeField::lidBY), .rot = eye(s, EyeField::lidBRot)});
    }
}

}  // namespace

ClipTracks Motion::tracks(bool everyFrame, const std::vector<KeyPlan>& plans) const {
    auto build = [&](const TrackShape& shape, bool keyEveryFrame) -> std::optional<Track> {
        std::vector<std::pair<std::optional<int> ClipKey::*, std::vector<int>>> fields;
        // Frame 1 is keyed in every track, and `plannedKeys` refuses a track without that key.
        std::set<int> frames{1};
        auto addField = [&](std::optional<Ch> c, std::optional<int> ClipKey::*member) {
            if (!c) return;
            auto vals = values(*c);
            if (!vals) return;
            // Changes are looked for after the overlays are in, so a blink or a shake gets its
            // keys as well. A channel at 0 up to frame 5 and at 3 from frame 6 needs keys at 1 and
            // 6.
            for (int f = 2; f <= length_; ++f)
                if ((*vals)[static_cast<std::size_t>(f)] != (*vals)[static_cast<std::size_t>(f - 1)]) frames.insert(f);
            // A hold needs its first key only: the frames after it keep the value.
            for (const auto& q : pointsOf(*c))
                if (q.from <= length_) frames.insert(q.from);
            fields.emplace_back(member, std::move(*vals));
        };
        addField(shape.x, &ClipKey::x);
        addField(shape.y, &ClipKey::y);
        addField(shape.rot, &ClipKey::rot);
        if (fields.empty()) return std::nullopt;
        if (keyEveryFrame)
            for (int f = 1; f <= length_; ++f) frames.insert(f);
        Track track;
        // A key carries all the fields of its track, also those that did not change on that frame.
        // `plannedKeys` reads each field on every frame and depends on this.
        for (int f : frames) {
            ClipKey key;
            for (const auto& [member, vals] : fields) key.*member = vals[static_cast<std::size_t>(f)];
            track[f] = key;
        }
        return track;
    };

    ClipTracks t;
    eachShape(t, [&](std::optional<Track>& slot, const TrackShape& shape) { slot = build(shape, everyFrame); });
    if (!plans.empty()) {
        // Plans choose from tracks keyed on every frame, whatever `everyFrame` says, and their
        // result replaces the track built above.
        ClipTracks full;
        eachShape(full, [&](std::optional<Track>& slot, const TrackShape& shape) { slot = build(shape, true); });
        for (const KeyPlan& plan : plans) {
            auto* slot = findTrack(t, plan.track);
            const auto* source = findTrack(full, plan.track);
            if (slot == nullptr || source == nullptr || !*source)
                throw std::invalid_argument("a key plan for a track the clip does not move: " +
                                            std::string(plan.track));
            *slot = plannedKeys(**source, plan.count, plan.last);
        }
    }
    // Turns come after the key plans, so that the jump of 360 does not weigh in the choice of
    // keys. Only keys within `from` to `to`, both included, are changed: with one turn a rotation
    // of 15 becomes 375. Overlapping turns add up.
    eachShape(t, [&](std::optional<Track>& slot, const TrackShape& shape) {
        if (!slot) return;
        for (const Turn& turn : turns_)
            for (const auto& [c, member] : {std::pair{shape.x, &ClipKey::x}, std::pair{shape.y, &ClipKey::y},
                                            std::pair{shape.rot, &ClipKey::rot}}) {
                if (c != turn.channel) continue;
                for (auto it = slot->lower_bound(turn.from); it != slot->end() && it->first <= turn.to; ++it)
                    if (auto& v = it->second.*member) *v += 360 * turn.turns;
            }
    });
    return t;
}

namespace {

// How far a key is from another, over its fields.
int keyDistance(const ClipKey& a, const ClipKey& b) {
    // A field missing from either key counts as no distance. From x 3, rot 10 to x 5, rot 4 the
    // distance is 2 + 6 = 8.
    auto d = [](const std::optional<int>& p, const std::optional<int>& q) { return p && q ? std::abs(*p - *q) : 0; };
    return d(a.x, b.x) + d(a.y, b.y) + d(a.rot, b.rot);
}

}  // namespace

// Reads groups of three words, a track name, the number of keys and the last frame, with spaces
// and commas separating alike. An empty word marks the end of the text, which is how the loop
// stops and how `number` notices a group cut short.
std::vector<KeyPlan> keyPlans(std::string_view text) {
    std::vector<KeyPlan> out;
    auto word = [&](std::size_t& pos) {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == ',')) ++pos;
        const std::size_t from = pos;
        while (pos < text.size() && text[pos] != ' ' && text[pos] != ',') ++pos;
        return text.substr(from, pos - from);
    };
    auto number = [&](std::string_view w) {
        int v = 0;
        if (w.empty()) throw std::invalid_argument("a key plan without its numbers");
        for (char ch : w) {
            if (ch < '0' || ch > '9') throw std::invalid_argument("a key plan with a number that is none");
            v = v * 10 + (ch - '0');
        }
        return v;
    };
    std::size_t pos = 0;
    for (std::string_view name = word(pos); !name.empty(); name = word(pos)) {
        const int count = number(word(pos));
        const int last = number(word(pos));
        out.push_back({.track = name, .count = count, .last = last});
    }
    return out;
}

// Picks exactly `count` frames out of 1 to `last`. It starts from the frames where something
// changes, then drops the least visible changes or splits holds until the number fits. Frames 1
// and `last` are always kept, so a count of 1 works only when `last` is 1 too.
Track plannedKeys(const Track& full, int count, int last) {
    if (count < 1 || last < 1 || count > last || !full.contains(1))
        throw std::invalid_argument("a key plan needs 1 <= count <= last and a key at frame 1");
    // The track is spread out to one key per frame, so the steps below can look at any frame
    // directly. The key at frame 1 demanded above gives even the first frames something to copy.
    std::vector<ClipKey> v(static_cast<std::size_t>(last + 1));
    for (int f = 1; f <= last; ++f) {
        const ClipKey* k = keyAtOrBefore(full, f);
        v[static_cast<std::size_t>(f)] = *k;
    }
    auto at = [&](int f) -> const ClipKey& { return v[static_cast<std::size_t>(f)]; };

    std::set<int> keep{1, last};
    for (int f = 2; f < last; ++f)
        if (!(at(f) == at(f - 1))) keep.insert(f);

    // The frames where a field first reaches its least or most value of a run keep their keys.
    std::set<int> pinned{1, last};
    std::vector<std::pair<std::optional<int> ClipKey::*, std::pair<int, int>>> ranges;
    for (auto field : {&ClipKey::x, &ClipKey::y, &ClipKey::rot}) {
        // The fields of frame 1 stand for the whole track: one missing there is skipped, and one
        // present there must be present in every later key, as it is read without a test.
        if (!(at(1).*field)) continue;
        int lo = *(at(1).*field);
        int hi = lo;
        for (int f = 2; f <= last; ++f) {
            lo = std::min(lo, *(at(f).*field));
            hi = std::max(hi, *(at(f).*field));
        }
        ranges.push_back({field, {lo, hi}});
        // Only the first frame of a run at an extreme is pinned. Values 0, 4, 4, 0, 0 pin frames 2
        // and 4, besides the two ends.
        for (int f = 2; f <= last; ++f) {
            const int value = *(at(f).*field);
            if ((value == lo || value == hi) && value != *(at(f - 1).*field)) pinned.insert(f);
        }
    }
    // A field that never changes is at its extreme on every frame. In such a track all holds count
    // as extreme, and length alone decides which is split.
    auto holdsExtreme = [&](int f) {
        return std::any_of(ranges.begin(), ranges.end(), [&](const auto& r) {
            const int value = *(at(f).*r.first);
            return value == r.second.first || value == r.second.second;
        });
    };
    // With more extremes than keys allowed they cannot all stay, so only the two ends remain
    // protected and the extremes compete by cost like the rest.
    if (static_cast<int>(pinned.size()) > count) pinned = {1, last};

    while (static_cast<int>(keep.size()) > count) {
        // Leave out the change that shows least: its step times the frames it would have shown.
        int best = 0;
        long bestCost = 0;
        for (auto it = std::next(keep.begin()); std::next(it) != keep.end(); ++it) {
            if (pinned.contains(*it)) continue;
            // The step is measured from the previous kept key, so each removal alters the cost of
            // its neighbours and the costs are worked out anew every round. A step of 2 shown for
            // 3 frames costs 6 and goes before a step of 5 shown for 2, which costs 10. On a tie
            // the earlier frame goes.
            const long cost = static_cast<long>(keyDistance(at(*it), at(*std::prev(it)))) * (*std::next(it) - *it);
            if (best == 0 || cost < bestCost) {
                best = *it;
                bestCost = cost;
            }
        }
        // This happens only for a count of 1 with `last` above 1, when just the two ends are left.
        if (best == 0) throw std::invalid_argument("a key plan with fewer keys than the turning points");
        keep.erase(best);
    }
    // Too few changes: keys within the longest holds, each splitting one in half. A hold at a least or
    // most value is split last, so that the frames keyed at an extreme stay those that reach it.
    while (static_cast<int>(keep.size()) < count) {
        // There is always a gap longer than one frame to split here, because `count` is at most
        // `last`. Without that check the insert would repeat frame 1 and the loop would not end.
        int from = 1;
        int gap = 0;
        bool atExtreme = true;
        for (auto it = keep.begin(); std::next(it) != keep.end(); ++it) {
            const int length = *std::next(it) - *it;
            const bool extreme = holdsExtreme(*it);
            if (length > 1 && ((atExtreme && !extreme) || (atExtreme == extreme && length > gap))) {
                gap = length;
                from = *it;
                atExtreme = extreme;
            }
        }
        // Between keys at 5 and 12 the gap is 7, so the new key goes to frame 8.
        keep.insert(from + gap / 2);
    }
    Track out;
    for (int f : keep) out[f] = at(f);
    return out;
}

AnimClip makeClip(const Motion& motion, ClipParts parts) {
    ClipTracks tracks = motion.tracks(parts.everyFrame, parts.keys);
    return AnimClip{.name = std::move(parts.name),
                    .properties = std::move(parts.properties),
                    .sounds = std::move(parts.sounds),
                    .mouth = std::move(parts.mouth),
                    .tracks = std::move(tracks)};
}

namespace {

// Works on finished keys: frames and y stay as they are, and fields a key lacks stay missing. The
// root's x is reflected about `restCharX`, as in `mirrorValue`.
Track mirrorTrack(const Track& in, bool isRoot, bool negateX, bool negateRot) {
    Track out;
    for (const auto& [f, k] : in) {
        ClipKey m = k;
        if (m.x) m.x = isRoot ? 2 * restCharX - *m.x : (negateX ? -*m.x : *m.x);
        if (m.rot && negateRot) m.rot = -*m.rot;
        out[f] = m;
    }
    return out;
}

std::optional<Track> mirrorOpt(const std::optional<Track>& in, bool isRoot, bool negateX, bool negateRot) {
    if (!in) return std::nullopt;
    return mirrorTrack(*in, isRoot, negateX, negateRot);
}

}  // namespace

// Swaps left and right tracks and reflects their keys. Properties, sounds and mouth are carried
// over unchanged, while the name is left empty for the caller to fill. Mirroring twice gives back
// the original tracks.
AnimClip mirroredClip(const AnimClip& clip) {
    AnimClip out = clip;
    out.name.clear();
    const ClipTracks& in = clip.tracks;
    ClipTracks& t = out.tracks;
    t.root = mirrorOpt(in.root, true, false, true);
    // The x flip has an effect only when the clip's body track has an x; `Motion` gives it none.
    t.bodyGr = mirrorOpt(in.bodyGr, false, true, true);
    t.headNeckGr = mirrorOpt(in.headNeckGr, false, false, true);
    t.headGr = mirrorOpt(in.headGr, false, false, true);
    for (std::size_t s = 0; s < 4; ++s) {
        const std::size_t partner = s ^ 1U;
        // Slots count from 0 here, so `s ^ 1U` pairs 0 with 1 and 2 with 3. Only the whole limb
        // turns its sign; the lower joints are copied from the partner as they are.
        t.arms[s] = {mirrorOpt(in.arms[partner].whole, false, false, true), in.arms[partner].botGr,
                     in.arms[partner].end};
        t.legs[s] = {mirrorOpt(in.legs[partner].whole, false, false, true), in.legs[partner].botGr,
                     in.legs[partner].end};
    }
    t.ears[0] = mirrorOpt(in.ears[1], false, false, true);
    t.ears[1] = mirrorOpt(in.ears[0], false, false, true);
    for (std::size_t s = 0; s < 3; ++s) {
        const std::size_t partner = s == 2 ? 2 : (s ^ 1U);
        const auto& e = in.eyes[partner];
        t.eyes[s] = {mirrorOpt(e.iris, false, true, false), mirrorOpt(e.lidT, false, true, true),
                     mirrorOpt(e.lidB, false, true, true)};
    }
    return out;
}

// Holds one sound per frame: when a frame is listed twice, the later entry replaces the earlier.
BodySounds sounds(std::initializer_list<std::pair<int, std::string>> entries) {
    BodySounds out;
    for (const auto& [frame, id] : entries) out[frame] = BodySound{.ids = {id}, .all = false};
    return out;
}

}  // namespace creature::authoring
