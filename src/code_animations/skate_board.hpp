#pragma once

#include <string_view>

// Where the skateboard is during each riding clip, for the clips and the skateboard toy alike: the
// creature's root stands at the board's place plus (-22, +33), so the two cannot drift apart. The
// board's home is (787, -74), the root's (765, -41).
namespace code_animations {

struct BoardTable {
    std::string_view x;    // turning points, as clips write them
    std::string_view y;
    std::string_view rot;
};

inline constexpr int rootFromBoardX = -22;
inline constexpr int rootFromBoardY = 33;

// The board's timetable of a riding clip; empty texts for a name that is not one.
inline BoardTable boardTable(std::string_view clip) {
    constexpr std::string_view still = "-74 at 1";
    constexpr std::string_view level = "0 at 1";
    if (clip == "skate_jumpOn") return {"787 at 1..25, 784 at 26, 771 at 30, 705 at 35, 886 at 40 linear, 787 at 45", still,
                "0 at 1..30, 3 at 35, -2 at 40, 0 at 45"};
    if (clip == "skate_idle" || clip == "skate_trick1")
        return {"787 at 1, 721 at 39 linear, 853 at 73 linear, 787 at 110 linear", still, level};
    if (clip == "skate_roll")  // each push a glide that slows down, then a drift back
        return {"787 at 1..10, 771 at 11 linear, 705 at 19..20 outQuad, 706 at 21, 721 at 29 linear, 696 at 30 linear, "
                "589 at 39 outQuad, 591 at 40, 606 at 49 linear, 571 at 50 linear, 424 at 59 outQuad, 433 at 60, 787 at 95",
                still, level};
    if (clip == "skate_trick2") return {"787 at 1, 721 at 30 linear, 853 at 64 linear, 787 at 110 linear", still, level};
    if (clip == "skate_jump")
        return {"787 at 1..10, 797 at 11 linear, 837 at 15 linear, 870 at 20 outQuad, 821 at 24 inQuad, 792 at 27, 771 at 30, "
                "787 at 34",
                "-74 at 1..10, -118 at 11 linear, -295 at 15 linear, -335 at 20 outQuad, -223 at 24 inQuad, -182 at 27 linear, "
                "-57 at 30 linear, -74 at 34",
                "0 at 1..10, 3 at 11, 16 at 15, 14 at 20, -8 at 24, -12 at 27, 1 at 30, 0 at 34"};
    return {};
}

}  // namespace code_animations
