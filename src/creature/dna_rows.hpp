#pragma once

#include <string>
#include <vector>

namespace creature::dna {

// A property row: the fields of one body part in their fixed order (see dna_tables.hpp).
using Props = std::vector<std::string>;
using RowTable = std::vector<Props>;

// The regular rows of each part, in table order (row 1 first).
extern const RowTable torsoRows;
extern const RowTable headRows;
extern const RowTable eyesRows;
extern const RowTable mouthRows;
extern const RowTable legsRows;
extern const RowTable armsRows;

}  // namespace creature::dna
