/*
 * Checks the path from a DNA code to its index, from there to a row, and back again. Codes and
 * indexes count from 1, and more codes than rows means that several codes share a row. The tests
 * pin the order of the head's list, then the round trips for every part, the choice between code
 * and index, random mutation, and the verdicts on altered rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "creature/dna_tables.hpp"
#include "platform/system/random.hpp"

namespace creature::dna {
namespace {

// Sorts its own copy, so two codes have equal results exactly when they use the same letters
// equally often: "ABCDCA" gives "AABCCD".
std::string sortedLetters(std::string code) {
    std::sort(code.begin(), code.end());
    return code;
}

TEST(DnaCodes, HeadListFollowsTheGenerationRule) {
    // The samples fit permuting the first code from left to right, the rightmost letters changing
    // fastest and repeats dropped. Twelve codes begin with AB, so the first with AC is number 13.
    const std::map<int, std::string> known{
        {1, "ABCDCA"},  {2, "ABCDAC"},  {3, "ABCCDA"},  {4, "ABCCAD"},  {5, "ABCADC"},   {6, "ABCACD"},  {7, "ABDCCA"},
        {8, "ABDCAC"},  {9, "ABDACC"},  {10, "ABACDC"}, {11, "ABACCD"}, {12, "ABADCC"},  {13, "ACBDCA"}, {37, "ADBCCA"},
        {49, "AABCDC"}, {61, "BACDCA"}, {68, "BADCAC"}, {69, "BADACC"}, {120, "CBAACD"}, {180, "DCCBAA"}};
    for (const auto& [index, code] : known) EXPECT_EQ(getDnaCodeFromIndex(BodyPart::head, index), code) << index;
    EXPECT_EQ(getDnaCodeFromIndex(BodyPart::head, 0), "");
    EXPECT_EQ(getDnaCodeFromIndex(BodyPart::head, 181), "");
}

TEST(DnaCodes, EveryPartListsEachArrangementOfItsLettersOnce) {
    std::set<std::string> firstCodes;
    for (const BodyPart part : validParts) {
        SCOPED_TRACE(std::string(partName(part)));
        const auto& codes = codeList(part);
        // For letters such as AABCCD, with two of them doubled, there are 6!/(2!·2!) = 180
        // arrangements.
        ASSERT_EQ(codes.size(), 180u);
        firstCodes.insert(codes.front());
        const std::string letters = sortedLetters(codes.front());
        std::set<std::string> distinct(codes.begin(), codes.end());
        EXPECT_EQ(distinct.size(), codes.size());
        for (int i = 1; i <= codeCount(part); ++i) {
            const auto& code = codes[static_cast<std::size_t>(i - 1)];
            ASSERT_EQ(code.size(), codeLength);
            EXPECT_EQ(sortedLetters(code), letters);
            EXPECT_EQ(getDnaIndexFromCode(part, code), i);
        }
        EXPECT_EQ(getDnaIndexFromCode(part, codes.front().substr(0, 5)), std::nullopt);
        EXPECT_EQ(getDnaIndexFromCode(part, "AAAAAA"), std::nullopt);
    }
    // No two parts may begin with the same code.
    EXPECT_EQ(firstCodes.size(), validParts.size());
}

TEST(DnaCodes, CodesAndIndexesSelectRowsAndRowsGiveTheirIndexesBack) {
    for (const BodyPart part : validParts) {
        SCOPED_TRACE(std::string(partName(part)));
        const int rows = getPropertiesLength(part);
        for (int i = 1; i <= codeCount(part); ++i) {
            // Wraps the code index onto the rows: with 60 rows, index 65 gives 64 % 60 + 1 = 5.
            const Props& row = getPropertiesFromIndex(part, (i - 1) % rows + 1);
            EXPECT_EQ(getPropertiesFromDna({.bodyPart = part, .dnaIndex = i}), row) << i;
            EXPECT_EQ(getPropertiesFromDna({.bodyPart = part, .dnaCode = getDnaCodeFromIndex(part, i)}), row) << i;
            const auto indexes = getDnaIndexesFromProperties(part, row);
            ASSERT_FALSE(indexes.empty());
            EXPECT_EQ(indexes.front(), (i - 1) % rows + 1);
            EXPECT_TRUE(std::find(indexes.begin(), indexes.end(), i) != indexes.end()) << i;
            EXPECT_TRUE(std::is_sorted(indexes.begin(), indexes.end()));
            EXPECT_LE(indexes.back(), codeCount(part));
            // Shows that the list does not stop early. For row 5 of 60 it is 5, 65, 125, and 125 +
            // 60 lies past 180.
            EXPECT_GT(indexes.back() + rows, codeCount(part));
        }
        EXPECT_TRUE(getPropertiesFromDna({.bodyPart = part, .dnaIndex = 0}).empty());
        EXPECT_TRUE(getPropertiesFromDna({.bodyPart = part, .dnaCode = "ABCD"}).empty());
        EXPECT_TRUE(getDnaIndexesFromProperties(part, getDefaultProperties(part)).empty());
    }
}

TEST(DnaCodes, AKnownCodeWinsOverTheIndexBesideIt) {
    const auto code = getDnaCodeFromIndex(BodyPart::eyes, 3);
    EXPECT_EQ(getPropertiesFromDna({.bodyPart = BodyPart::eyes, .dnaCode = code, .dnaIndex = 7}),
              getPropertiesFromIndex(BodyPart::eyes, 3));
    // The index is the fallback: it counts only when the code is not in the part's list.
    EXPECT_EQ(getPropertiesFromDna({.bodyPart = BodyPart::eyes, .dnaCode = "DDDDDD", .dnaIndex = 7}),
              getPropertiesFromIndex(BodyPart::eyes, 7));
}

TEST(DnaCodes, ARandomMutationAlwaysChangesTheRowAndKeepsTheLetters) {
    // A fixed seed makes the draws the same on each run.
    platform::Random random(7);
    for (const BodyPart part : validParts) {
        const int rows = getPropertiesLength(part);
        // Includes both sides of the wrap: code `rows + 1` picks row 1 again, so a mutation from
        // there must avoid code 1 although the letters differ.
        for (const int from : {1, 2, rows, rows + 1, codeCount(part)}) {
            const auto code = getDnaCodeFromIndex(part, from);
            const auto before = getPropertiesFromDna({.bodyPart = part, .dnaCode = code});
            for (int draw = 0; draw < 200; ++draw) {
                const auto next = getNewRandomDnaCode(part, code, random);
                const auto index = getDnaIndexFromCode(part, next);
                ASSERT_TRUE(index.has_value());
                // Mutations land in the first round of codes, where each index is also the row's
                // position.
                EXPECT_LE(*index, rows);
                EXPECT_EQ(sortedLetters(next), sortedLetters(code));
                EXPECT_NE(getPropertiesFromDna({.bodyPart = part, .dnaCode = next}), before);
            }
        }
        const int drawn = getRandomDnaIndex(part, random);
        EXPECT_TRUE(drawn >= 1 && drawn <= codeCount(part));
    }
}

TEST(DnaRows, VerdictsOfRowsAndPositions) {
    for (const BodyPart part : validParts) {
        SCOPED_TRACE(std::string(partName(part)));
        const int rows = getPropertiesLength(part);
        EXPECT_EQ(isPropertiesValid(part, getDefaultProperties(part)), Validity::embryonic);
        // Compares addresses: position 0 must return the default row itself, not an equal copy.
        EXPECT_EQ(&getPropertiesFromIndex(part, 0), &getDefaultProperties(part));
        EXPECT_TRUE(getPropertiesFromIndex(part, rows + 1).empty());
        EXPECT_TRUE(getPropertiesFromIndex(part, -1).empty());
        for (int r = 1; r <= rows; ++r) {
            // A copy, because it is shortened below.
            Props row = getPropertiesFromIndex(part, r);
            EXPECT_EQ(isPropertiesValid(part, row), Validity::valid) << r;
            Props changed = row;
            changed.back() += "X";
            EXPECT_EQ(isPropertiesValid(part, changed), Validity::notValid) << r;
            // One field short. A row with a single field becomes empty, the case asked about again
            // after the loop.
            row.pop_back();
            EXPECT_EQ(isPropertiesValid(part, row), Validity::notValid) << r;
        }
        EXPECT_EQ(isPropertiesValid(part, {}), Validity::notValid);
    }
}

}  // namespace
}  // namespace creature::dna
