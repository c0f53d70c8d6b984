/*
 * Walks, names and queries the tracks of a clip. One template visits the slots in a fixed order
 * and another maps a textual name to a slot; each serves const and mutable clips through thin
 * public overloads. Clip length is built on the walk, while the mouth and key lookups stand alone.
 */
#include "creature/clip_format.hpp"

#include <algorithm>

namespace creature {

namespace {

// `Tracks` deduces to const or non-const `ClipTracks`, so both overloads share one order. Absent
// tracks are visited too, so `f` must test the optional.
template <typename Tracks, typename F>
void walkTracks(Tracks& t, F&& f) {
    f(t.root);
    f(t.bodyGr);
    f(t.headNeckGr);
    f(t.headGr);
    for (auto& arm : t.arms) {
        f(arm.whole);
        f(arm.botGr);
        f(arm.end);
    }
    for (auto& leg : t.legs) {
        f(leg.whole);
        f(leg.botGr);
        f(leg.end);
    }
    for (auto& ear : t.ears) f(ear);
    for (auto& eye : t.eyes) {
        f(eye.iris);
        f(eye.lidT);
        f(eye.lidB);
    }
}

}  // namespace

void forEachTrack(const ClipTracks& t, const std::function<void(const std::optional<Track>&)>& f) {
    walkTracks(t, f);
}

void forEachTrack(ClipTracks& t, const std::function<void(std::optional<Track>&)>& f) {
    walkTracks(t, f);
}

namespace {

template <typename Tracks>
auto findIn(Tracks& t, std::string_view name) -> decltype(&t.root) {
    if (name == "char") return &t.root;
    if (name == "bodyGr") return &t.bodyGr;
    if (name == "headNeckGr") return &t.headNeckGr;
    if (name == "headGr") return &t.headGr;
    // "group[n]" or "group[n].field", n from 1
    const auto open = name.find('[');
    // The length test comes first so that `name[open + 2]` stays in range. The index is a single
    // character: "arms[12].whole" fails here because '2' stands where ']' must be.
    if (open == std::string_view::npos || open + 3 > name.size() || name[open + 2] != ']') return nullptr;
    const std::string_view group = name.substr(0, open);
    // A character that is no digit gives a number outside the ranges tested below, so it ends in
    // nullptr.
    const int n = name[open + 1] - '0';
    const std::string_view field = name.size() > open + 3 && name[open + 3] == '.' ? name.substr(open + 4) : "";
    // Kept apart from `field` because "ears[1]." has an empty field yet trailing text, and must be
    // refused.
    const bool hasField = name.size() > open + 3;
    if (group == "ears") return !hasField && n >= 1 && n <= 2 ? &t.ears[static_cast<std::size_t>(n - 1)] : nullptr;
    if ((group == "arms" || group == "legs") && n >= 1 && n <= 4) {
        auto& limb = (group == "arms" ? t.arms : t.legs)[static_cast<std::size_t>(n - 1)];
        if (field == "whole") return &limb.whole;
        if (field == "botGr") return &limb.botGr;
        if (field == (group == "arms" ? "handGr" : "foot")) return &limb.end;
        return nullptr;
    }
    if (group == "eyes" && n >= 1 && n <= 3) {
        auto& e = t.eyes[static_cast<std::size_t>(n - 1)];
        if (field == "iris") return &e.iris;
        if (field == "lidT") return &e.lidT;
        if (field == "lidB") return &e.lidB;
    }
    return nullptr;
}

}  // namespace

std::optional<Track>* findTrack(ClipTracks& t, std::string_view name) {
    return findIn(t, name);
}

const std::optional<Track>* findTrack(const ClipTracks& t, std::string_view name) {
    return findIn(t, name);
}

int clipLength(const AnimClip& clip) {
    int last = 0;
    forEachTrack(clip.tracks, [&](const std::optional<Track>& track) {
        // The map is ordered by frame, so its last entry is the track's latest key. A clip without
        // keys gives 0.
        if (track && !track->empty()) last = std::max(last, track->rbegin()->first);
    });
    return last;
}

MouthCues clipMouth(const AnimClip& clip, const ClipMouthParams& params) {
    if (clip.mouth) return clip.mouth(params);
    return {{1, params.defaultCue}};
}

const ClipKey* keyAtOrBefore(const Track& track, int frame) {
    // `upper_bound` finds the first key after `frame`, so the one before it is in force: with keys
    // at 1, 5 and 9, frame 7 and frame 5 both give key 5.
    auto it = track.upper_bound(frame);
    if (it == track.begin()) return nullptr;
    return &std::prev(it)->second;
}

}  // namespace creature
