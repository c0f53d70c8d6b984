/*
 * Holds the DNA row tables against the body-part catalogues and against rules of their own. One
 * group of tests sends rows through the catalogues and collects the types worn, which must equal
 * the types each catalogue lists. Another checks counts, uniqueness and colours. The last two look
 * at how codes pick rows, so they depend on the order and number of rows as well as on their
 * content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "characters/eyes.hpp"
#include "characters/face.hpp"
#include "characters/head_parts.hpp"
#include "characters/limbs.hpp"
#include "characters/mouth/mouth_catalogue.hpp"
#include "characters/palette.hpp"
#include "characters/torso.hpp"
#include "common/log.hpp"
#include "creature/dna_tables.hpp"
#include "platform/display/font_library.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"

// The rules a row must keep to build a creature that looks whole, asked of the body-part
// catalogues themselves: the rig refuses a row a catalogue refuses, and hair on a face without
// positions for it floats in the air.
namespace creature::dna {
namespace {

// One set of catalogues sharing a single log, so a test can check that `reports` stayed empty
// after many questions. `reports` precedes `log`, and `log`, `textures`, `fonts` and `stage`
// precede the catalogues built from them; keep that order.
struct Catalogues {
    std::ostringstream reports;
    common::Log log{true, reports};
    platform::TextureCache textures;
    platform::FontLibrary fonts;
    platform::Stage stage{textures, fonts};
    characters::TorsoCatalogue torso{log};
    characters::FaceCatalogue face{log};
    characters::NeckCatalogue neck{log};
    characters::NoseCatalogue nose{log};
    characters::EarsCatalogue ears{log};
    characters::HairCatalogue hair{log};
    characters::EyesCatalogue eyes{log};
    characters::MouthCatalogue mouth{log, stage};
    characters::LegsCatalogue legs{log};
    characters::ArmsCatalogue arms{log};

    [[nodiscard]] bool accepts(BodyPart part, const Props& row) const {
        switch (part) {
            case BodyPart::torso:
                return torso.checkValidId(row);
            case BodyPart::head:
                // A head row is passed whole to five catalogues and needs the consent of all of
                // them. The first refusal ends the chain, so later catalogues are not asked.
                return face.checkValidId(row) && neck.checkValidId(row) && nose.checkValidId(row) &&
                       ears.checkValidId(row) && hair.checkValidId(row);
            case BodyPart::eyes:
                return eyes.checkValidId(row);
            case BodyPart::mouth:
                return mouth.checkValidId(row);
            case BodyPart::legs:
                return legs.checkValidId(row);
            case BodyPart::arms:
                return arms.checkValidId(row);
        }
        // Reached only by a value outside the six enumerators.
        return false;
    }
    // Every tuft of the hair has a place on the face: none is left to the completion's fallback.
    [[nodiscard]] bool hairCompletes(const std::string& faceType, const std::string& hairType) const {
        const auto element = face.getElement(faceType);
        const auto tufts = hair.getElement(hairType);
        // An unknown face or hair type counts as incomplete, and the accesses below need both
        // elements.
        if (!element || !tufts) return false;
        // The completion gets a log of its own, so its text can be examined apart from `reports`.
        std::ostringstream completion;
        const common::Log reported{true, completion};
        const auto places =
            element->getHairPos({.type = hairType, .total = static_cast<int>(tufts->flips.size())}, reported);
        // The count alone would not be enough, since a place supplied by the fallback counts too;
        // the silent log shows that none was needed.
        return places.size() == tufts->flips.size() && completion.str().empty();
    }
};

// The faces that have hair positions of their own, and for which hair. Any other pair takes the
// face's default point, which sits in the air beside the head.
const std::map<std::string, std::set<std::string>> hairOnFace{
    {"T1", {"T1", "T3", "T12", "T13"}},
    {"T2", {"T2", "T4", "T5"}},
    {"T3", {"T5", "T12"}},
    {"T4", {"T5", "T6", "T7"}},
    {"T5", {"T2"}},
    {"T6", {"T7", "T13"}},
    {"T8", {"T13"}},
    {"T9", {"T4", "T15"}},
    {"T10", {"T3"}},
    {"T11", {"T14"}},
    {"T12", {"T3", "T7"}},
    {"T13", {"T3", "T7"}},
    {"T14", {"T13", "T15"}},
    {"T15", {"T7"}},
    {"T17", {"T9", "T10"}},
    {"T18", {"T11"}},
    {"T19", {"T5", "T8"}},
};

// Every type a catalogue knows but the baby's.
std::set<std::string> known(const std::vector<std::string>& types) {
    // "T0" belongs to the default rows and "" stands for a part that is not worn. The result is
    // compared for equality, so a table row that wears "T0" fails its test just as a type worn
    // nowhere does.
    std::set<std::string> out(types.begin(), types.end());
    out.erase("T0");
    out.erase("");
    return out;
}

// Splits a colour at each plus sign: "A+B" gives "A" and "B". A text without a plus comes back
// whole, and an empty one gives a single empty piece, so the result has at least one entry and an
// empty colour is still checked.
std::vector<std::string> pieces(const std::string& colour) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t plus; (plus = colour.find('+', start)) != std::string::npos; start = plus + 1)
        out.push_back(colour.substr(start, plus - start));
    out.push_back(colour.substr(start));
    return out;
}

// Each piece must be a palette colour or "NC". The word "face" passes only where the caller allows
// it, as the eye rows do. A failure prints the whole colour, not just the piece.
void expectColour(const std::string& colour, bool faceAllowed = false) {
    for (const auto& piece : pieces(colour))
        EXPECT_TRUE(characters::palette::getColor(piece) || piece == "NC" || (faceAllowed && piece == "face"))
            << colour;
}

// Built once and holding pointers, so callers get the tables themselves rather than copies. A new
// part needs an entry here, as `at` throws for a missing key.
const RowTable& rowsOf(BodyPart part) {
    static const std::map<BodyPart, const RowTable*> tables{
        {BodyPart::torso, &torsoRows}, {BodyPart::head, &headRows}, {BodyPart::eyes, &eyesRows},
        {BodyPart::mouth, &mouthRows}, {BodyPart::legs, &legsRows}, {BodyPart::arms, &armsRows}};
    return *tables.at(part);
}

// Every type the catalogue knows is worn somewhere.
void expectTypes(const std::set<std::string>& worn, const std::vector<std::string>& types) {
    EXPECT_EQ(worn, known(types));
}

TEST(DnaRows, EveryRowAndEveryDefaultRowPassesItsCatalogues) {
    Catalogues catalogues;
    for (const BodyPart part : validParts) {
        SCOPED_TRACE(std::string(partName(part)));
        // The default row is asked about separately because it is not a member of its table.
        EXPECT_TRUE(catalogues.accepts(part, getDefaultProperties(part)));
        for (const auto& row : rowsOf(part)) EXPECT_TRUE(catalogues.accepts(part, row)) << row[0];
    }
    // A catalogue that accepts a row but still writes to the log fails here.
    EXPECT_EQ(catalogues.reports.str(), "");
}

TEST(DnaRows, CountsFieldsAndUniqueness) {
    const std::map<BodyPart, int> least{{BodyPart::torso, 60}, {BodyPart::head, 90}, {BodyPart::eyes, 60},
                                        {BodyPart::mouth, 10}, {BodyPart::legs, 60}, {BodyPart::arms, 60}};
    for (const BodyPart part : validParts) {
        SCOPED_TRACE(std::string(partName(part)));
        const RowTable& rows = rowsOf(part);
        EXPECT_GE(static_cast<int>(rows.size()), least.at(part));
        // Codes are dealt round the rows in turn, so a row beyond the code count could not be
        // selected by any code.
        EXPECT_LE(static_cast<int>(rows.size()), codeCount(part));
        for (const auto& row : rows) EXPECT_EQ(row.size(), fieldCount(part));
        // A repeated row collapses in the set and makes it smaller than the table.
        const std::set<Props> distinct(rows.begin(), rows.end());
        EXPECT_EQ(distinct.size(), rows.size());
        // The default row must stay out of the table, or it would have DNA indexes of its own and
        // no longer mark the embryo alone.
        EXPECT_FALSE(distinct.contains(getDefaultProperties(part)));
    }
    EXPECT_EQ(mouthRows.size(), 10u);
}

TEST(DnaRows, TheBabyWearsTheSmallestTypesAndNoMouth) {
    EXPECT_EQ(getDefaultProperties(BodyPart::torso)[0], "T0");
    const Props& head = getDefaultProperties(BodyPart::head);
    EXPECT_EQ(head[0], "T0");
    EXPECT_EQ(head[2], "T0");
    EXPECT_EQ(getDefaultProperties(BodyPart::eyes)[0], "T0");
    // The baby's mouth is a row with one empty field, not a row without fields.
    EXPECT_EQ(getDefaultProperties(BodyPart::mouth), Props{""});
    EXPECT_EQ(getDefaultProperties(BodyPart::legs)[0], "T0");
    EXPECT_EQ(getDefaultProperties(BodyPart::arms)[0], "T0");
}

TEST(DnaRows, TorsoRows) {
    std::set<std::string> worn;
    for (const auto& row : torsoRows) {
        worn.insert(row[0]);
        expectColour(row[1]);
    }
    expectTypes(worn, characters::torsoTypes());
}

TEST(DnaRows, HeadRowsWearHairOnlyWhereTheFaceHasHairPositions) {
    const Catalogues catalogues;
    // The map flattened into face and hair pairs, the same form as `pairs`, so that the two sets
    // can be compared directly at the end.
    std::set<std::pair<std::string, std::string>> placed;
    for (const auto& [face, hairTypes] : hairOnFace)
        for (const auto& hair : hairTypes) placed.insert({face, hair});
    std::set<std::string> faces, necks, ears, hair;
    std::set<std::pair<std::string, std::string>> pairs;
    // Types sit at 0 (face), 2 (neck), 4 (nose), 6 (ears) and 9 (hair), with colours at 1, 3, 5, 7
    // and 10 and the scale at 8. Ears and hair may be empty and are then left out of the worn
    // types.
    for (const auto& row : headRows) {
        SCOPED_TRACE(row[0] + " " + row[9]);
        faces.insert(row[0]);
        necks.insert(row[2]);
        EXPECT_EQ(row[4], "") << "no nose type exists";
        if (!row[6].empty()) ears.insert(row[6]);
        // Text that is not a number reads as 0 and so falls outside the range below.
        const double scale = std::strtod(row[8].c_str(), nullptr);
        EXPECT_TRUE(scale >= 0.5 && scale <= 1.5) << row[8];
        if (!row[9].empty()) {
            hair.insert(row[9]);
            pairs.insert({row[0], row[9]});
            EXPECT_TRUE(placed.contains({row[0], row[9]}));
            // Both sources are asked: the list above says the pair is meant to exist, and the
            // catalogue shows that every tuft finds its place.
            EXPECT_TRUE(catalogues.hairCompletes(row[0], row[9]));
        }
        // Colours are checked even where the type beside them is empty, so an unworn part still
        // needs a valid colour field.
        for (const int colour : {1, 3, 5, 7, 10}) expectColour(row[static_cast<std::size_t>(colour)]);
    }
    expectTypes(faces, characters::faceTypes());
    expectTypes(necks, characters::neckTypes());
    expectTypes(ears, characters::earTypes());
    expectTypes(hair, characters::hairTypes());
    // Guards the list itself: adding or removing a pair there means changing this number and the
    // head rows together.
    EXPECT_EQ(placed.size(), 32u);
    EXPECT_EQ(pairs, placed) << "every face and hair pair with positions is worn";
}

TEST(DnaRows, EyeRowsCountOneToSixWithFewEyesTheCommonest) {
    std::set<std::string> worn;
    std::map<int, int> counts;
    for (const auto& row : eyesRows) {
        worn.insert(row[0]);
        expectColour(row[1], true);
        EXPECT_LE(pieces(row[1]).size(), 5u);
        const int count = std::atoi(row[2].c_str());
        // Writing the number back catches what `atoi` lets through, such as "03" or "3x", which
        // both read as 3.
        EXPECT_EQ(std::to_string(count), row[2]);
        EXPECT_TRUE(count >= 1 && count <= 6) << row[2];
        ++counts[count];
    }
    expectTypes(worn, characters::eyeTypes());
    // Nine comparisons: the rarest of one, two and three eyes must still outnumber the commonest
    // of four, five and six.
    for (const int few : {1, 2, 3})
        for (const int many : {4, 5, 6}) EXPECT_GT(counts[few], counts[many]) << few << " " << many;
    // Only six eyes are required to occur; four or five may have no row at all.
    EXPECT_GT(counts[6], 0);
}

TEST(DnaRows, MouthRows) {
    std::set<std::string> worn;
    for (const auto& row : mouthRows) worn.insert(row[0]);
    expectTypes(worn, characters::mouthTypes());
}

TEST(DnaRows, LegRowsAlwaysStandOnTheirFirstPair) {
    std::set<std::string> worn;
    int twoPairs = 0, twoColours = 0;
    for (const auto& row : legsRows) {
        worn.insert(row[0]);
        EXPECT_NE(row[0], "") << "the clip tuning is read from the first pair";
        // The comparison adds 1 or 0, so this counts the rows whose second type is filled.
        twoPairs += !row[2].empty();
        twoColours += pieces(row[1]).size() == 2;
        expectColour(row[1]);
        expectColour(row[3]);
    }
    expectTypes(worn, characters::legTypes());
    EXPECT_GT(twoPairs, 3);
    EXPECT_GT(twoColours, 3);
}

TEST(DnaRows, ArmRowsWithWingsAndTwoPairs) {
    const characters::ArmsCatalogue catalogue{common::Log{false, std::cerr}};
    std::set<std::string> worn;
    int twoPairs = 0, twoColours = 0, withWings = 0;
    for (const auto& row : armsRows) {
        // Either pair may be missing, but not both.
        EXPECT_FALSE(row[0].empty() && row[2].empty());
        for (const int type : {0, 2}) {
            const auto& t = row[static_cast<std::size_t>(type)];
            if (!t.empty()) worn.insert(t);
            // An empty type is not looked up, and an empty result adds nothing to the count below.
            const auto element = t.empty() ? std::nullopt : catalogue.getElement(t);
            // Counted per pair, so a row with wings in both pairs adds 2.
            withWings += element && element->isWing;
        }
        twoPairs += !row[0].empty() && !row[2].empty();
        twoColours += pieces(row[1]).size() == 2;
        expectColour(row[1]);
        expectColour(row[3]);
    }
    expectTypes(worn, characters::armTypes());
    EXPECT_GT(twoPairs, 5);
    EXPECT_GT(twoColours, 5);
    EXPECT_GT(withWings, 5);
}

// Neighbouring codes select neighbouring rows; a block moved on a page must show.
TEST(DnaRows, NeighbouringRowsDifferInType) {
    for (const BodyPart part : validParts) {
        const RowTable& rows = rowsOf(part);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const Props& a = rows[r];
            // The last row is compared with the first because the codes wrap: with 60 rows, code
            // 60 picks row 60 and code 61 row 1.
            const Props& b = rows[(r + 1) % rows.size()];
            // Arms compare both types, since either may be empty or shared while the other
            // differs. For the other parts the first type decides, so a new colour alone is not
            // enough.
            const bool sameTypes = a[0] == b[0] && (part != BodyPart::arms || a[2] == b[2]);
            EXPECT_FALSE(sameTypes) << partName(part) << " rows " << r + 1 << " and " << (r + 1) % rows.size() + 1;
        }
    }
}

// Dragging one block to another place, or swapping two, always gives another row. The mouth has
// only its ten rows, so some of its moves come back to the same mouth.
TEST(DnaRows, OneBlockMovedAlwaysChangesTheRow) {
    for (const BodyPart part : validParts) {
        if (part == BodyPart::mouth) continue;
        for (int i = 1; i <= codeCount(part); ++i) {
            const DnaCode code = getDnaCodeFromIndex(part, i);
            // Codes whose indexes differ by a multiple of the row count share a row: with 60 rows,
            // 5, 65 and 125 all give row 5. Adding or removing a single row therefore changes
            // which codes coincide and can break this test for a table whose content is fine.
            const Props row = getPropertiesFromDna({.bodyPart = part, .dnaIndex = i});
            for (std::size_t from = 0; from < codeLength; ++from) {
                for (std::size_t to = 0; to < codeLength; ++to) {
                    DnaCode swapped = code;
                    std::swap(swapped[from], swapped[to]);
                    DnaCode moved = code;
                    // Takes the block out and puts it back elsewhere. For "ABCDCA", moving 0 to 2
                    // goes through "BCDCA" to "BCADCA", while the swap gives "CBADCA". Five
                    // letters remain after the erase, so inserting at 5 appends.
                    moved.erase(from, 1);
                    moved.insert(to, 1, code[from]);
                    for (const auto& next : {swapped, moved}) {
                        // Moving a block onto itself, or swapping two equal letters, leaves the
                        // code as it was, and the same row is then correct.
                        if (next == code) continue;
                        EXPECT_NE(getPropertiesFromDna({.bodyPart = part, .dnaCode = next}), row)
                            << partName(part) << " " << code << " -> " << next;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace creature::dna
