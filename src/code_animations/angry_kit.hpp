#pragma once

#include <vector>

#include "code_animations/clip_kit.hpp"

// The fit of anger is written once and played twice: alone, and inside the scream after its wind-up.
namespace code_animations {

// Two values taking turns, each held for `period` frames, from `from` through `to`.
std::vector<Point> alternate(int first, int second, int from, int to, int period = 1);

// `keys` points spread evenly from `from` to `to`, taking the values in turn.
std::vector<Point> tremble(const std::vector<int>& values, int from, int to, int keys);

// The same points later by `frames`.
std::vector<Point> shifted(std::vector<Point> points, int frames);

// Only the points that begin within from..to.
std::vector<Point> within(const std::vector<Point>& points, int from, int to);

// The turning points of one channel of the fit: rise, drop, shaking and the way back to its first
// pose at 99. Channels the fit leaves still give none.
std::vector<Point> angryPoints(Ch c);

// The channels the fit moves, eye set 3 included.
std::vector<Ch> angryChannels();

}  // namespace code_animations
