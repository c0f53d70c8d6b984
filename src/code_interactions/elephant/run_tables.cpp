#include <algorithm>
#include <array>
#include <cmath>

#include "code_interactions/elephant/elephant_toy.hpp"

namespace code_interactions::elephant {
namespace {

// The elephant's x values are kept 600 left of where they put it.
constexpr double shift = 600;

// The legs' stride: nine frames, the front pair forward while the back pair pushes, and back.
constexpr std::array<std::array<double, 2>, 9> gait{
    {{0, 0}, {15, -7}, {30, -14}, {15, -7}, {0, 0}, {-10, 23}, {-20, 46}, {-10, 23}, {0, 0}}};

// The charge to the left, about 135 a frame.
constexpr std::array<double, 21> charge{894,  759,  623,  488,  353,   218,   82,    -53,   -188,  -323, -459,
                                        -594, -729, -864, -999, -1135, -1270, -1405, -1540, -1676, -1811};

constexpr std::array<double, 31> chickenRun{1716, 1650, 1583, 1517, 1450, 1384, 1317, 1250, 1184, 1117, 1051,
                                            984,  918,  851,  784,  718,  651,  585,  518,  452,  385,  318,
                                            252,  185,  119,  52,   -14,  -81,  -148, -214, -281};

// After the first crash, off the left edge: it staggers on out of sight, turns, chases the
// creature across to the right and far past the hen, waits out of sight, turns again and storms
// back to the left behind the creature, and is gone before the second crash has faded.
constexpr int staggerFrom = 107, staggerTo = 150;
constexpr double staggerEnd = -3600;
constexpr int rightFrom = 160, rightTo = 224;
constexpr double rightSpeed = 135;
constexpr int leftFrom = 261, lastRow = 300;
constexpr double leftSpeed = 220;

void stride(std::map<int, ElephantRow>& rows, int n, double x, int gaitStart) {
    const auto& legs = gait[static_cast<std::size_t>((n - gaitStart) % 9)];
    rows[n] = {.x = x, .rotF = legs[0], .rotB = legs[1]};
}

}  // namespace

int RunTables::lastFrame() const {
    const int e = elephant.empty() ? 0 : elephant.rbegin()->first;
    const int c = chicken.empty() ? 0 : chicken.rbegin()->first;
    return std::max(e, c);
}

RunTables runTables() {
    RunTables t;
    auto& e = t.elephant;
    e[1] = {.x = 1953 + shift};
    for (int n = 35; n <= 40; ++n) e[n] = {.x = 1953 - 154 * (n - 34) + shift};
    for (int n = 72; n <= 77; ++n) e[n] = {.x = 1029 + shift};
    for (int n = 78; n <= 98; ++n) e[n] = {.x = charge[static_cast<std::size_t>(n - 78)] + shift};
    for (int n = 99; n <= 106; ++n) e[n] = {.x = -1811 + shift};
    e[78].rotF = -10, e[78].rotB = 23;
    for (int n = 80; n <= 106; ++n) stride(e, n, e[n].x, 80);

    const double crashX = e[106].x;
    for (int n = staggerFrom; n <= staggerTo; ++n) {
        const double f = static_cast<double>(n - staggerFrom + 1) / (staggerTo - staggerFrom + 1);
        stride(e, n, std::round(crashX + (staggerEnd - crashX) * f), 80);
    }
    e[staggerTo + 1] = {.x = staggerEnd};
    for (int n = rightFrom; n <= rightTo; ++n) stride(e, n, staggerEnd + rightSpeed * (n - rightFrom + 1), rightFrom);
    const double farRight = e[rightTo].x;
    e[rightTo + 1] = {.x = farRight};
    for (int n = leftFrom; n <= lastRow; ++n) stride(e, n, farRight - leftSpeed * (n - leftFrom + 1), leftFrom);

    t.chicken[1] = 1783;
    for (int n = 211; n <= 241; ++n) t.chicken[n] = chickenRun[static_cast<std::size_t>(n - 211)];
    return t;
}

}  // namespace code_interactions::elephant
