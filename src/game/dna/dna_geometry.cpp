/*
 * Holds the pure calculations of the strip: block sizes, picture names, lock times and the slot
 * arithmetic of reordering. Slots count from 1 while the vectors count from 0, hence the k - 1
 * indexing throughout.
 */
#include "game/dna/dna_geometry.hpp"

#include <cmath>

namespace game::dna {

// A size class other than these two gets the defaults of the struct. The medium block is the small
// one times 0.85 (127.5 of 150, 229.5 of 270), while offset and depth do not follow that ratio.
BlockGeometry BlockGeometry::forSizeClass(std::string_view sizeClass) {
    if (sizeClass == "small")
        return {.w = 150,
                .h = 270,
                .margin = 10,
                .distance = 170,
                .offset = 255,
                .depth = 490,
                .largeImages = true,
                .hintScroll = 800};
    if (sizeClass == "medium")
        return {.w = 127.5,
                .h = 229.5,
                .margin = 8.5,
                .distance = 144.5,
                .offset = 165,
                .depth = 425,
                .largeImages = true,
                .hintScroll = 720};
    return {};
}

// The letters form two couples, A with B and C with D, and the lower picture is the partner of the
// upper one. An unknown letter is drawn as A.
std::pair<std::string, std::string> letterImages(char letter, bool largeImages) {
    std::pair<std::string, std::string> names;
    switch (letter) {
        case 'B':
            names = {"dna_b", "dna_a"};
            break;
        case 'C':
            names = {"dna_c", "dna_d"};
            break;
        case 'D':
            names = {"dna_d", "dna_c"};
            break;
        default:
            names = {"dna_a", "dna_b"};
            break;
    }
    if (largeImages) {
        names.first += "_large";
        names.second += "_large";
    }
    return names;
}

double lockTime(creature::dna::BodyPart part) {
    using creature::dna::BodyPart;
    switch (part) {
        case BodyPart::torso:
            return 250;
        case BodyPart::head:
            return 600;
        case BodyPart::eyes:
            return 300;
        case BodyPart::mouth:
            return 400;
        case BodyPart::legs:
        case BodyPart::arms:
            return 500;
    }
    // Reached by a value outside the cases above.
    return 500;
}

// Both slots must lie in 1 to n. For n = 5, from 2 to 4 gives {1, 4, 2, 3, 5}, and from 4 to 2
// gives {1, 3, 4, 2, 5}. Equal slots run neither loop and leave the row as it was.
std::vector<int> insertionMoves(std::size_t n, int from, int to) {
    std::vector<int> slots(n);
    for (std::size_t k = 0; k < n; ++k) slots[k] = static_cast<int>(k) + 1;
    if (from < to) {
        for (int k = from + 1; k <= to; ++k) slots[k - 1] = k - 1;
    } else {
        for (int k = from - 1; k >= to; --k) slots[k - 1] = k + 1;
    }
    slots[from - 1] = to;
    return slots;
}

int nearestSlot(const BlockGeometry& geo, double x, std::size_t n) {
    int best = 1;
    double bestDist = std::abs(x - geo.slotX(1));
    for (int k = 2; k <= static_cast<int>(n); ++k) {
        const double d = std::abs(x - geo.slotX(k));
        // The strict comparison is what keeps the lower slot on a tie.
        if (d < bestDist) best = k, bestDist = d;
    }
    return best;
}

// Letters "AABC" in slots 1 to 4 and the new code "ABAC": ids 0 and 3 keep slots 1 and 4, slot 2
// takes the B of id 2, slot 3 the A of id 1, so the answer is {1, 3, 2, 4}. The new code must hold
// the same letters as the old one, or some pair keeps the 0 that means no slot.
std::vector<int> rearrangement(const std::string& pairLetters, const std::vector<int>& pairSlots,
                               const creature::dna::DnaCode& newCode) {
    const std::size_t n = pairLetters.size();
    std::vector<int> result(n, 0);
    std::vector<bool> slotTaken(n + 1, false);
    for (std::size_t id = 0; id < n; ++id) {
        const int slot = pairSlots[id];
        if (newCode[slot - 1] == pairLetters[id]) result[id] = slot, slotTaken[slot] = true;
    }
    for (int slot = 1; slot <= static_cast<int>(n); ++slot) {
        if (slotTaken[slot]) continue;
        for (std::size_t id = 0; id < n; ++id) {
            if (result[id] == 0 && pairLetters[id] == newCode[slot - 1]) {
                result[id] = slot;
                break;
            }
        }
    }
    return result;
}

}  // namespace game::dna
