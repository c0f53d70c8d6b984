#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "creature/dna_tables.hpp"

namespace game::dna {

// Block sizes and the strip's place by the device's size class, in content units.
struct BlockGeometry {
    double w = 104;            // block width
    double h = 210;            // block height
    double margin = 9;         // white at the foot of a block picture
    double distance = 139;     // between the centres of the upper and the lower block
    double offset = 155;       // the strip line below the screen's top edge
    double depth = 390;        // below the strip line
    bool largeImages = false;  // pictures with "_large"
    double hintScroll = 400;   // how far a scroll hint pulls the strip

    static BlockGeometry forSizeClass(std::string_view sizeClass);
    // The width of a code of n letters, 5 units apart.
    [[nodiscard]] double codeWidth(std::size_t n = creature::dna::codeLength) const {
        const auto letters = static_cast<double>(n);
        return letters * w + 5.0 * (letters - 1);
    }
    // The page pitch: a code with both connectors.
    [[nodiscard]] double pitch() const { return codeWidth() + 408 + 450; }
    // Slot k's x about the code group's centre.
    [[nodiscard]] double slotX(int k) const { return -codeWidth() / 2 + w / 2 + (w + 5) * (k - 1); }
    [[nodiscard]] double upperY() const { return (h - margin) / 2; }
    [[nodiscard]] double lowerY() const { return (h - margin) / 2 + distance; }
    [[nodiscard]] double dnaHeight() const { return offset + depth; }
};

// The pictures of a letter: upper, lower, with the size suffix of the class.
std::pair<std::string, std::string> letterImages(char letter, bool largeImages);

// The time a page stays locked after a change of its code, in ms.
double lockTime(creature::dna::BodyPart part);

// The insertion rule of a block drag: the pair in slot `from` goes to slot `to`, the ones between
// move one slot toward `from`. Answers the new slot of the pair now in each slot (index slot - 1).
std::vector<int> insertionMoves(std::size_t n, int from, int to);

// The nearest slot to x, the lower one on a tie.
int nearestSlot(const BlockGeometry& geo, double x, std::size_t n = creature::dna::codeLength);

// Which pair takes which slot when a page is rearranged into a new code: pairs whose letter stays
// keep their slot, then each other slot in order takes the first pair in id order of its letter.
// `pairLetters` by id, `pairSlots` the current slot of each id; the answer is the new slot by id.
std::vector<int> rearrangement(const std::string& pairLetters, const std::vector<int>& pairSlots,
                               const creature::dna::DnaCode& newCode);

}  // namespace game::dna
