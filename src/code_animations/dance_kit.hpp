#pragma once

#include <functional>
#include <string>
#include <vector>

#include "code_animations/clip_kit.hpp"

// What the four dances share: the tunes' beat (120 a minute, 15 frames), the flags of a dance that
// runs once with its music, and a mouth that changes face along the tune.
namespace code_animations {

inline constexpr int beatFrames = 15;
// The first frame of beat `n`, counting from 0.
inline constexpr int onBeat(int n) { return 1 + n * beatFrames; }

// A dance stops all, is not soft (a drag would strand the music) and plays once.
inline ClipProperties danceProperties() {
    ClipProperties p;
    p.stopsAll = true;
    p.soft = false;
    p.flexEyes = false;
    return p;
}

// The expressions at their frames along the tune.
inline creature::MouthFunction danceMouth(std::vector<std::pair<int, std::string>> faces) {
    return [faces = std::move(faces)](const creature::ClipMouthParams& ctx) {
        creature::MouthCues cues;
        for (const auto& [frame, type] : faces) cues.merge(creature::createMouthExpr(ctx, {.type = type, .frameOffset = frame - 1}));
        return cues;
    };
}

// A figure: poses placed from `start` for a number of beats; `side` +1 or -1 mirrors it.
using Figure = std::function<void(Motion& m, int startBeat, int beats, int side)>;

// Figures one after another along the tune, alternating sides; returns the next free beat.
inline int dance(Motion& m, int beat, const std::vector<std::pair<Figure, int>>& figures) {
    int side = 1;
    for (const auto& [figure, beats] : figures) {
        figure(m, beat, beats, side);
        beat += beats;
        side = -side;
    }
    return beat;
}

}  // namespace code_animations
