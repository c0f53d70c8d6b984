#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "creature/dna_rows.hpp"

namespace platform {
class Random;
}

// The creature's genome: for each of the six global parts a list of DNA codes (every arrangement
// of the part's six letters, each once), a list of property rows, and the default row that an
// unsolved (embryonic) part shows. Code i selects row (i - 1) mod R + 1. The tables are constant;
// lookups scan them and return new values, except the two that hand out the stored rows.
namespace creature::dna {

enum class BodyPart { torso, head, eyes, mouth, legs, arms };

// The build order: the creature is built, its pages laid out, its codes stamped and its file
// checked in this order.
inline constexpr std::array<BodyPart, 6> validParts{BodyPart::torso, BodyPart::head, BodyPart::eyes,
                                                    BodyPart::mouth, BodyPart::legs, BodyPart::arms};

[[nodiscard]] std::string_view partName(BodyPart part);
[[nodiscard]] std::optional<BodyPart> partFromName(std::string_view name);
// Fields of a row: torso 2, head 11, eyes 3, mouth 1, legs 4, arms 4.
[[nodiscard]] std::size_t fieldCount(BodyPart part);

// Six letters, each 'A' to 'D'; empty for no code.
using DnaCode = std::string;
inline constexpr std::size_t codeLength = 6;

// The part's code list, in the order of the generation rule.
[[nodiscard]] const std::vector<DnaCode>& codeList(BodyPart part);
[[nodiscard]] int codeCount(BodyPart part);

struct DnaLookup {
    BodyPart bodyPart = BodyPart::torso;
    std::optional<DnaCode> dnaCode;  // when it is in the list, its position wins over dnaIndex
    std::optional<int> dnaIndex;
};

// The row of a code or index; empty when there is none (index 0 or below, unknown code).
[[nodiscard]] Props getPropertiesFromDna(const DnaLookup& lookup);
// Every index whose row equals props, ascending; empty when props is no row of the part.
[[nodiscard]] std::vector<int> getDnaIndexesFromProperties(BodyPart part, const Props& props);
// The code at a 1-based index; empty outside 1 to the code count.
[[nodiscard]] DnaCode getDnaCodeFromIndex(BodyPart part, int dnaIndex);
[[nodiscard]] std::optional<int> getDnaIndexFromCode(BodyPart part, const DnaCode& dnaCode);
// One of the first R codes whose row differs from the row of dnaCode.
[[nodiscard]] DnaCode getNewRandomDnaCode(BodyPart part, const DnaCode& dnaCode, platform::Random& random);
// Uniform over the whole code list, so rows that repeat more often come up more often.
[[nodiscard]] int getRandomDnaIndex(BodyPart part, platform::Random& random);

// The stored rows themselves.
[[nodiscard]] const Props& getDefaultProperties(BodyPart part);
[[nodiscard]] int getPropertiesLength(BodyPart part);
// Position 0: the default row; 1 to R: that row; any other position: an empty row.
[[nodiscard]] const Props& getPropertiesFromIndex(BodyPart part, int position);

enum class Validity { embryonic, valid, notValid };
// The default row is embryonic (tested first), a row of the table valid, anything else not valid.
[[nodiscard]] Validity isPropertiesValid(BodyPart part, const Props& props);

}  // namespace creature::dna
