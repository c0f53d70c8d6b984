/*
 * Links three ways of naming a part's look: a six-letter code, its 1-based index in the part's
 * code list, and a property row. Codes are generated from the part's first code, and an index
 * wraps round the row table, so several codes can select the same row. The default row lies
 * outside this mapping: it is position 0, and no index leads to it. Lookups that find nothing
 * answer with an empty value or 0 instead of failing.
 */
#include "creature/dna_tables.hpp"

#include <algorithm>
#include <numeric>
#include <set>

#include "platform/system/random.hpp"

namespace creature::dna {

namespace {

struct PartTables {
    std::string_view name;
    std::string_view firstCode;  // the part's letters, in the order its code list starts from
    // Only the address is taken, so building this table does not need the row tables to be
    // constructed yet.
    const RowTable* rows;
    Props defaultRow;
};

// The default rows are the baby: the smallest types, black, with one eye and no mouth. Every
// regular row differs from them, since none wears a "T0" type or goes without a mouth.
const std::array<PartTables, 6>& partTables() {
    // The entries must stand in the order of the BodyPart values, because tablesOf uses the value
    // as the subscript.
    static const std::array<PartTables, 6> tables{{
        {"torso", "BBCDAA", &torsoRows, {"T0", "NC"}},
        {"head", "ABCDCA", &headRows, {"T0", "NC", "T0", "NC", "", "NC", "", "NC", "1", "", "NC"}},
        {"eyes", "DDBACC", &eyesRows, {"T0", "BLACK", "1"}},
        {"mouth", "DBCADB", &mouthRows, {""}},
        {"legs", "CCDABB", &legsRows, {"T0", "BLACK", "", "NC"}},
        {"arms", "AADBCC", &armsRows, {"T0", "BLACK", "", "NC"}},
    }};
    return tables;
}

const PartTables& tablesOf(BodyPart part) {
    return partTables()[static_cast<std::size_t>(part)];
}

// Every ordering of the six positions in lexicographic order, each arrangement of the letters
// kept the first time it comes up.
std::vector<DnaCode> generateCodes(std::string_view first) {
    std::array<int, codeLength> order{};
    std::iota(order.begin(), order.end(), 0);
    std::vector<DnaCode> codes;
    std::set<DnaCode> seen;
    do {
        DnaCode code;
        for (const int p : order) code += first[static_cast<std::size_t>(p)];
        // Repeated letters make equal codes. BBCDAA has two pairs, so its 720 orderings leave 720
        // / 4 = 180 codes; the second is BBCADA, as swapping the two last letters changes nothing.
        // The order found here defines the indexes, so changing it would give every stored index
        // another meaning.
        if (seen.insert(code).second) codes.push_back(std::move(code));
    } while (std::next_permutation(order.begin(), order.end()));
    return codes;
}

int rowCount(BodyPart part) {
    return static_cast<int>(tablesOf(part).rows->size());
}

// The 1-based row an index selects, or 0.
int rowOfIndex(BodyPart part, int index) {
    if (index < 1 || index > codeCount(part)) return 0;
    // With 50 rows, index 50 gives 49 % 50 + 1 = 50 and index 51 wraps to row 1.
    return (index - 1) % rowCount(part) + 1;
}

const Props& row(BodyPart part, int position) {
    // Unchecked: callers must pass a position from 1 to the row count.
    return (*tablesOf(part).rows)[static_cast<std::size_t>(position - 1)];
}

// A lasting object, since getPropertiesFromIndex returns a reference.
const Props emptyRow;

}  // namespace

std::string_view partName(BodyPart part) {
    return tablesOf(part).name;
}

std::optional<BodyPart> partFromName(std::string_view name) {
    for (const BodyPart part : validParts)
        if (partName(part) == name) return part;
    return std::nullopt;
}

std::size_t fieldCount(BodyPart part) {
    return tablesOf(part).defaultRow.size();
}

const std::vector<DnaCode>& codeList(BodyPart part) {
    // All six lists are built on the first call and then kept, so returned references stay valid.
    static const std::array<std::vector<DnaCode>, 6> lists = [] {
        std::array<std::vector<DnaCode>, 6> out;
        for (const BodyPart p : validParts) out[static_cast<std::size_t>(p)] = generateCodes(tablesOf(p).firstCode);
        return out;
    }();
    return lists[static_cast<std::size_t>(part)];
}

int codeCount(BodyPart part) {
    return static_cast<int>(codeList(part).size());
}

std::optional<int> getDnaIndexFromCode(BodyPart part, const DnaCode& dnaCode) {
    const auto& codes = codeList(part);
    const auto found = std::find(codes.begin(), codes.end(), dnaCode);
    if (found == codes.end()) return std::nullopt;
    return static_cast<int>(found - codes.begin()) + 1;
}

Props getPropertiesFromDna(const DnaLookup& lookup) {
    std::optional<int> index = lookup.dnaIndex;
    // A known code wins over the index given; an unknown one leaves that index in force.
    if (lookup.dnaCode)
        if (const auto position = getDnaIndexFromCode(lookup.bodyPart, *lookup.dnaCode)) index = position;
    const int r = index ? rowOfIndex(lookup.bodyPart, *index) : 0;
    return r > 0 ? row(lookup.bodyPart, r) : Props{};
}

std::vector<int> getDnaIndexesFromProperties(BodyPart part, const Props& props) {
    std::vector<int> indexes;
    const RowTable& rows = *tablesOf(part).rows;
    const auto found = std::find(rows.begin(), rows.end(), props);
    if (found == rows.end()) return indexes;
    // The reverse of rowOfIndex: with 50 rows and 180 codes, row 3 yields 3, 53, 103 and 153.
    for (int i = static_cast<int>(found - rows.begin()) + 1; i <= codeCount(part); i += rowCount(part))
        indexes.push_back(i);
    return indexes;
}

DnaCode getDnaCodeFromIndex(BodyPart part, int dnaIndex) {
    if (dnaIndex < 1 || dnaIndex > codeCount(part)) return {};
    return codeList(part)[static_cast<std::size_t>(dnaIndex - 1)];
}

DnaCode getNewRandomDnaCode(BodyPart part, const DnaCode& dnaCode, platform::Random& random) {
    const auto index = getDnaIndexFromCode(part, dnaCode);
    // An unknown code gives 0, which matches no row, so it rules out none.
    const int current = index ? rowOfIndex(part, *index) : 0;
    int k = 0;
    do {
        // Draws a row rather than a code, because another code could select the same row again.
        // The number then serves as an index, as the first indexes select the rows of the same
        // number.
        k = static_cast<int>(random.between(rowCount(part)));
    } while (k == current);
    return getDnaCodeFromIndex(part, k);
}

int getRandomDnaIndex(BodyPart part, platform::Random& random) {
    return static_cast<int>(random.between(codeCount(part)));
}

const Props& getDefaultProperties(BodyPart part) {
    return tablesOf(part).defaultRow;
}

int getPropertiesLength(BodyPart part) {
    return rowCount(part);
}

const Props& getPropertiesFromIndex(BodyPart part, int position) {
    if (position == 0) return getDefaultProperties(part);
    if (position < 1 || position > rowCount(part)) return emptyRow;
    return row(part, position);
}

Validity isPropertiesValid(BodyPart part, const Props& props) {
    if (props == getDefaultProperties(part)) return Validity::embryonic;
    const RowTable& rows = *tablesOf(part).rows;
    // Rows must match in length and in every field: for the mouth, a row with one empty string is
    // embryonic, but a row with no fields is not valid.
    return std::find(rows.begin(), rows.end(), props) != rows.end() ? Validity::valid : Validity::notValid;
}

}  // namespace creature::dna
