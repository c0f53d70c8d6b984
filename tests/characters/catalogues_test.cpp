// The catalogue contract as the rig drives it: which rows pass, what `setId` stages, and the
// descriptors' telling values.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "characters/eyes.hpp"
#include "characters/face.hpp"
#include "characters/head_parts.hpp"
#include "characters/limbs.hpp"
#include "characters/torso.hpp"
#include "common/log.hpp"

namespace {

using characters::PartTables;
using characters::PosEntry;
using characters::Props;

// GoogleTest builds a new fixture for each test, so nothing staged or logged in one test reaches
// the next. All nine catalogues write to the same log, so a test that compares messages has to
// drain it between steps with takeLog().
class CatalogueTest : public ::testing::Test {
  protected:
    // Members are initialised in the order they are declared. The stream has to come before the
    // log that is built on it, and the log before the catalogues that are built with it, so don't
    // reorder them.
    std::ostringstream logText;
    common::Log log{true, logText};
    characters::FaceCatalogue face{log};
    characters::NeckCatalogue neck{log};
    characters::NoseCatalogue nose{log};
    characters::EarsCatalogue ears{log};
    characters::HairCatalogue hair{log};
    characters::EyesCatalogue eyes{log};
    characters::TorsoCatalogue torso{log};
    characters::ArmsCatalogue arms{log};
    characters::LegsCatalogue legs{log};

    // The five head catalogues in the order the rig asks them.
    std::vector<const characters::PartCatalogue*> head() const { return {&face, &neck, &nose, &ears, &hair}; }
    // The head row passes only when all five head catalogues accept it, asked in order.
    bool headValid(const Props& row) {
        // Returning at the first refusal leaves the later catalogues unasked. That is why the row
        // with T20 as face and T10 as neck logs the face message alone.
        for (const auto* c : head())
            if (!c->checkValidId(row)) return false;
        return true;
    }
    // Reads and empties the stream in one go, so each call returns just what was written since the
    // last one. A second call in a row gives "", so keep the result if it is needed twice.
    std::string takeLog() {
        std::string s = logText.str();
        logText.str("");
        return s;
    }
};

// As the rows show, face type and colour are fields 0 and 1, neck 2 and 3, nose from 4, ears 6 to
// 8 and hair 9 and 10. An empty or absent nose, ears or hair passes, while an empty face or neck
// type is refused.
TEST_F(CatalogueTest, HeadRowsPassOrFailOnTheirFirstRefusal) {
    const struct {
        Props row;
        bool valid;
        std::string message;
    } cases[] = {
        {{"T19", "anything", "T2", "RED", "", "", "T1", "RED", "1", "T3", "RED"}, true, ""},
        {{"T0", "NC", "T0", "NC"}, true, ""},  // a row stopping early: no nose, ears or hair
        {{"", "RED", "T2"}, false, "ERROR: in face/checkValidId, type is wrong:, \n"},
        {{"T20", "RED", "T10"}, false, "ERROR: in face/checkValidId, type is wrong:, T20\n"},
        {{"T1", "RED", "T10"}, false, "ERROR: in neck/checkValidId, type is wrong:, T10\n"},
        {{"T1", "RED", ""}, false, "ERROR: in neck/checkValidId, type is wrong:, \n"},
        {{"T1", "RED", "T1", "", "T1"}, false, "ERROR: in mose/checkValidId, type is wrong:, T1\n"},
        {{"T1", "RED", "T1", "", "", "", "T9"}, false, "ERROR: in ears/checkValidId, type is wrong:, T9\n"},
        {{"T1", "RED", "T1", "", "", "", "", "", "", "T16"},
         false,
         "ERROR: in hair/checkValidId, type is wrong:, T16\n"},
    };
    // The log is drained for each case, accepted ones too. A valid row therefore also proves that
    // nothing was written, and no message can spill into the next case.
    for (const auto& c : cases) {
        EXPECT_EQ(headValid(c.row), c.valid) << c.message;
        EXPECT_EQ(takeLog(), c.message);
    }
}

// Covers the way from a flat head row to staged entries: getHeadSubId cuts out one part's fields,
// init prepares both tables, and setId writes the part's id and its derived values into the next
// table.
TEST_F(CatalogueTest, HeadSplitAndStaging) {
    // Ears are three fields wide because the third is their scale, so fields 6 to 8 come back.
    EXPECT_EQ(characters::getHeadSubId({"T1", "RED", "T2", "NC", "", "", "T3", "CYAN", "1.5", "T4", "BLACK"}, "ears"),
              (Props{"T3", "CYAN", "1.5"}));
    // A row that ends early gives a shorter slice. It is not padded with an empty colour.
    EXPECT_EQ(characters::getHeadSubId({"T1"}, "face"), (Props{"T1"}));
    // An unknown part name gives no value at all, which differs from an empty list of fields.
    EXPECT_FALSE(characters::getHeadSubId({"T1"}, "mouth"));

    // After init both tables have a face entry, but the next one carries no id until setId stages
    // a row.
    PartTables cur, next;
    for (const characters::PartCatalogue* c : head()) c->init(cur, next);
    EXPECT_EQ(cur.face->colorType, "");
    EXPECT_EQ(cur.ears->sc, 1);
    EXPECT_EQ(cur.hair->total, 0);
    EXPECT_FALSE(next.face->id);

    // Traced by field: "T3" and "" go to the face, "T2" and "NC" to the neck, 4 and 5 are an empty
    // nose, "T3", "CYAN" and "1.5" go to the ears, "T4" and "BLACK" to the hair.
    const Props row{"T3", "", "T2", "NC", "", "", "T3", "CYAN", "1.5", "T4", "BLACK"};
    // Each catalogue is handed the whole row and picks out its own fields, so the caller needs no
    // knowledge of the layout.
    for (const characters::PartCatalogue* c : head()) c->setId(next, row);
    EXPECT_EQ(next.face->id, (Props{"T3", ""}));
    EXPECT_EQ(next.face->colorType, "") << "an empty colour stays empty";
    EXPECT_EQ(next.neck->id, (Props{"T2", "NC"}));
    EXPECT_EQ(next.ears->id, (Props{"T3", "CYAN", "1.5"}));
    // The scale arrives as the text "1.5" and is staged as a number, while the id above keeps the
    // text.
    EXPECT_EQ(next.ears->sc, 1.5);
    EXPECT_EQ(next.hair->id, (Props{"T4", "BLACK"}));

    // One row has no scale field and the other has one that is not a number; both must give 1. The
    // entry still holds 1.5 from the row before, so this also shows that setId resets the scale
    // instead of leaving the old value.
    for (const Props& scaleless :
         {Props{"T1", "", "T1", "", "", "", "T2", "RED"}, Props{"T1", "", "T1", "", "", "", "T2", "RED", "big"}}) {
        ears.setId(next, scaleless);
        EXPECT_EQ(next.ears->sc, 1);
    }
    // An absent colour is not the same as an empty one. The face answers "NC" when the field isn't
    // there, yet kept "" above when it was there and empty. Eyes answer "" for an absent colour.
    EXPECT_EQ(face.getColorType(Props{"T3"}), "NC");
    EXPECT_EQ(eyes.getColorType(Props{"T2"}), "");
    // An id with no fields must give an empty type, not read past the end.
    EXPECT_EQ(face.getType(Props{}), "");
}

TEST_F(CatalogueTest, HeadPartDescriptors) {
    // The asserted check comes first because the lines after it dereference the result.
    const auto t8 = neck.getElement("T8");
    ASSERT_TRUE(t8);
    EXPECT_EQ(t8->photo, "characters/neck/T8_neck.png");
    EXPECT_EQ(t8->pngColor, "SKIN");
    EXPECT_EQ(t8->headPosY, -340);
    EXPECT_EQ(neck.getElement("T1")->wRatio, 0.6);

    EXPECT_EQ(hair.getElement("T1")->flips, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(hair.getElement("T8")->flips, (std::vector<int>{-1}));
    // T15 borrows the T8 picture but has flips of its own: {1, -1} where T8 has {-1}. Renaming or
    // dropping the T8 picture would therefore break both types.
    const auto t15 = hair.getElement("T15");
    EXPECT_EQ(t15->photo, "characters/hair/T8_hair.png");
    EXPECT_EQ(t15->flips, (std::vector<int>{1, -1}));
    EXPECT_EQ(hair.getElement("T9")->pngColor, "FUXIA");
    EXPECT_TRUE(hair.getElement("T9")->aboveFace.value_or(false));
    EXPECT_FALSE(hair.getElement("T2")->aboveFace);
    // Of a pair numbered 1 and 2, the second is the mirrored one.
    EXPECT_TRUE(ears.isFlip(2));
    EXPECT_FALSE(ears.isFlip(1));
    // Clears whatever came before, so that the exact comparisons below start from an empty log.
    takeLog();

    // An empty type gives no descriptor in either catalogue, but hair stays silent and ears report
    // it. The ears message has two spaces in a row where the empty type was put in.
    EXPECT_FALSE(hair.getElement(""));
    EXPECT_EQ(takeLog(), "") << "no hair is no error";
    EXPECT_FALSE(ears.getElement(""));
    EXPECT_EQ(takeLog(), "*******ERROR! Ear with type:  was not found!*******\n");
    EXPECT_FALSE(face.getElement("T20"));
    EXPECT_EQ(takeLog(), "*******ERROR! Face with type:T20 was not found!*******\n");
    // This agrees with the head rows above, where a nose of T1 is refused.
    EXPECT_FALSE(nose.getElement("T1"));
}

// T12 is tinted black and T13 has no tint, but both place eyes and mouth in the same way.
TEST_F(CatalogueTest, FaceDescriptorsAndTheirTwins) {
    auto t12 = face.getElement("T12"), t13 = face.getElement("T13");
    ASSERT_TRUE(t12 && t13);
    EXPECT_EQ(t12->pngColor, "BLACK");
    EXPECT_FALSE(t13->pngColor);
    EXPECT_EQ(t12->photo, "characters/face/T12_face.png");
    // The twins' tint, picture and type are made equal first, so that what is compared afterwards
    // is the layout.
    t12->pngColor = t13->pngColor;
    t12->photo = t13->photo;
    t12->type = t13->type;
    EXPECT_EQ(t12->getEyePos("plokami", log), t13->getEyePos("plokami", log)) << "one layout";
    EXPECT_EQ(t12->mouthPos, t13->mouthPos);
    EXPECT_EQ(face.getElement("T0")->maxNeckRot, 12);
    EXPECT_TRUE(face.getElement("T10")->circleEyesAtBack);
    EXPECT_FALSE(face.getElement("T9")->circleEyesAtBack);
}

// The table is indexed by the total number of eyes, and at(n) holds n positions. Lists given as a
// left half are completed with mirrored copies in which x changes sign and y and scale are kept.
TEST_F(CatalogueTest, EyePositionsCompleteByMirroring) {
    const auto t1 = face.getElement("T1");
    // No category at all selects the default set, the same one that "simpleL" and the unknown
    // "sparkly" get below.
    const characters::EyePosTable table = t1->getEyePos(std::nullopt, log);
    EXPECT_EQ(table, t1->getEyePos("simpleL", log));
    EXPECT_EQ(table, t1->getEyePos("sparkly", log)) << "an unknown category takes the default set";
    // A single eye has no partner to mirror, so its entry comes through as given, with rotation
    // unset.
    EXPECT_EQ(table.at(1).entries, (std::vector<PosEntry>{{0, -235}}));
    EXPECT_EQ(table.at(2).sc, 0.8);
    // A mirrored entry has rotation 0, not an unset one, even when its left-hand source set none.
    // PosEntry equality tells the two apart, which is why the 0 is spelled out here.
    EXPECT_EQ(table.at(2).entries[1], (PosEntry{195, -115, 0, std::nullopt}));
    // Mirrored entries follow in reverse, so the list runs from left to right: -210, -79, 79, 210.
    // The outer scale 0.7 is carried to the other outer eye, and the inner pair leaves it unset.
    EXPECT_EQ(table.at(4).entries,
              (std::vector<PosEntry>{
                  {-210, -200, std::nullopt, 0.7}, {-79, -230}, {79, -230, 0, std::nullopt}, {210, -200, 0, 0.7}}));
    EXPECT_EQ(t1->getEyePos("plokami", log).at(6).entries.back(), (PosEntry{265, -120, 90, std::nullopt}));
    EXPECT_EQ(t1->getEyePos("frog", log), t1->getEyePos("plokami", log));

    const auto t7 = face.getElement("T7");
    // Four entries for four eyes are already complete. The sides are not symmetric, -143 against
    // 157 and -58 against 65, so mirroring the left half would have changed them.
    EXPECT_EQ(t7->getEyePos("frog", log).at(4).entries,
              (std::vector<PosEntry>{{-143, -300, -55}, {-58, -372, -16}, {65, -372, 16}, {157, -300, 55}}))
        << "a list given whole stays as it is";
    // Two eyes one above the other, both at x 0. Rotation stays unset on the second, which shows
    // that it was listed and not made by mirroring.
    EXPECT_EQ(face.getElement("T6")->getEyePos("tiny", log).at(2).entries,
              (std::vector<PosEntry>{{0, -663}, {0, -798}}));

    // T4 keeps separate sets for "tiny" and "simpleS", while T5 serves both from one.
    // expectedSets() below states the same split for every face.
    const auto t4 = face.getElement("T4"), t5 = face.getElement("T5");
    EXPECT_NE(t4->getEyePos("tiny", log), t4->getEyePos("simpleS", log));
    EXPECT_EQ(t5->getEyePos("tiny", log), t5->getEyePos("simpleS", log));

    characters::EyePosTable changed = table;
    changed.at(2).entries[0].x = 999;
    EXPECT_EQ(t1->getEyePos(std::nullopt, log), table) << "every call builds its own table";
    // None of the lookups above reports anything, not even the one with an unknown category.
    EXPECT_EQ(takeLog(), "");
}

TEST_F(CatalogueTest, ShortEyeListsTakeAFallbackAndReport) {
    characters::EyePosTable pos;
    // Gives each total exactly its left half, (n + 1) / 2 entries: 1, 1, 2, 2, 3 and 3 for totals
    // 1 to 6. An odd total counts the middle eye in that half.
    for (int n = 1; n <= 6; ++n) pos.at(n).entries.assign(static_cast<std::size_t>((n + 1) / 2), PosEntry{-10, -20});
    // Four eyes need two left-hand entries, so cutting the list to one makes this the only total
    // that falls short.
    pos.at(4).entries.resize(1);
    characters::autoCompleteEyePosTable(pos, log);
    // The absent second entry is filled with {0, -400}, and mirroring runs after that. The
    // fallback gives {0, -400, 0} and the first entry gives {10, -20, 0}, so the list still ends
    // up with four positions.
    EXPECT_EQ(pos.at(4).entries,
              (std::vector<PosEntry>{{-10, -20}, {0, -400}, {0, -400, 0, std::nullopt}, {10, -20, 0, std::nullopt}}));
    // One report, naming total 4. The other five totals were complete halves and add nothing.
    EXPECT_EQ(takeLog(),
              "ERROR: In a_face/autoCompleteEyePosTable pos has not enough elements\n"
              "Go to face and add table elements in getEyePos for total eyes 4\n");
}

// The same completion rule for hair. T8 with two T13 tufts mirrors {-80, -235} to {80, -235, 0},
// while T14 lists both sides itself. T2 with four T1 tufts has one entry of the two needed, so
// {-300, 0} is filled in, mirrored and reported. An entry may also leave x unset and give y alone,
// as T2 does for T5.
TEST_F(CatalogueTest, HairPositionsByFaceHairTypeAndTufts) {
    using L = std::vector<PosEntry>;
    const struct {
        const char* face;
        const char* hair;
        int total;
        L expected;
        bool reports;
    } cases[] = {
        {"T14", "T13", 2, {{-320, -310}, {300, -310}}, false},
        {"T8", "T13", 2, {{-80, -235}, {80, -235, 0}}, false},
        {"T7", "T13", 2, {{-250, -140}, {250, -140, 0}}, false},
        {"T1", "T1", 4, {{-200, -177, -30}, {-80, -195, -15}, {80, -195, 15}, {200, -177, 30}}, false},
        {"T2", "T1", 4, {{-250, -140}, {-300, 0}, {300, 0, 0}, {250, -140, 0}}, true},
        {"T2", "T5", 1, {{std::nullopt, -293}}, false},
        {"T3", "", 0, {{-250, -140}}, false},
        {"T14", "T13", 1, {{-320, -310}, {300, -310}}, false},  // 0 or 1 tufts leave any list alone
    };
    for (const auto& c : cases) {
        const auto element = face.getElement(c.face);
        EXPECT_EQ(element->getHairPos({c.hair, c.total}, log), c.expected) << c.face << " " << c.hair;
        // Kept in a variable because takeLog() empties the stream and the text is needed more than
        // once.
        const std::string reported = takeLog();
        EXPECT_EQ(reported.empty(), !c.reports) << reported;
        if (c.reports) {
            EXPECT_EQ(reported,
                      "ERROR: In a_face/autoCompleteHairPosTable pos has not enough elements\n"
                      "Go to face and add table elements in getHairPos\n");
        }
    }
}

// A row is type, colours and count. The count is 1 when absent or not a number, loses its fraction
// (2.7 gives 2) and is held to 0 to 6, so "9" gives 6 and "-2" gives 0.
TEST_F(CatalogueTest, EyeRowsStageCountAndColours) {
    PartTables cur, next;
    eyes.init(cur, next);
    EXPECT_EQ(cur.eyes->total, 0);
    const struct {
        Props row;
        int total;
        // The first two colours come from the row's text split at the plus signs, with "NC" for
        // each one not given. An empty piece takes up no place, so "RED++WHITE" gives RED and
        // WHITE. The last three are the same in all these cases.
        std::vector<std::string> colours;
    } cases[] = {
        {{"T1"}, 1, {"NC", "NC", "WHITE", "face", "face"}},
        {{"T4", "RED+BLACK", "3"}, 3, {"RED", "BLACK", "WHITE", "face", "face"}},
        {{"T4", "RED++WHITE"}, 1, {"RED", "WHITE", "WHITE", "face", "face"}},
        {{"T4", "", "9"}, 6, {"NC", "NC", "WHITE", "face", "face"}},
        {{"T4", "", "0"}, 0, {"NC", "NC", "WHITE", "face", "face"}},
        {{"T4", "", "two"}, 1, {"NC", "NC", "WHITE", "face", "face"}},
        {{"T4", "", "-2"}, 0, {"NC", "NC", "WHITE", "face", "face"}},
        {{"T4", "", "2.7"}, 2, {"NC", "NC", "WHITE", "face", "face"}},
    };
    for (const auto& c : cases) {
        // The same table is staged again for every row, so each call has to overwrite the count
        // and colours left by the one before.
        eyes.setId(next, c.row);
        // The id keeps the row as written, even where the count was limited: "9" stays in the id
        // while total is 6.
        EXPECT_EQ(next.eyes->id, c.row);
        EXPECT_EQ(next.eyes->total, c.total) << c.row.back();
        EXPECT_EQ(next.eyes->colorTypeTb, c.colours);
    }
    EXPECT_FALSE(eyes.checkValidId({""}));
    EXPECT_FALSE(eyes.checkValidId({"T12"}));
    // The log was not drained after the loop, so this comparison also shows that counts such as
    // "two" or "9" are corrected without a report.
    EXPECT_EQ(takeLog(),
              "ERROR: in eyes/checkValidId, type is wrong:, \nERROR: in eyes/checkValidId, type is wrong:, T12\n");
}

// Optional parts are tested by presence: T3 has a lash and T2 has none, T7 tints its back picture
// and T8 does not.
TEST_F(CatalogueTest, EyeDescriptors) {
    const auto t3 = eyes.getElement("T3");
    EXPECT_EQ(t3->lash->photo, "characters/eyes/lash_coral_eye.png");
    EXPECT_EQ(t3->lash->y, -62);
    EXPECT_EQ(t3->mainX_L, -4);
    EXPECT_EQ(t3->mainX_R, 4);
    EXPECT_EQ(t3->iris.photo, "characters/eyes/circle_45_eye.png") << "irises are drawn from the shared circles";
    EXPECT_EQ(eyes.getElement("T1")->iris.photo, "characters/eyes/circle_60_eye.png");
    const auto t2 = eyes.getElement("T2");
    EXPECT_EQ(t2->mainX_R, t2->mainX_L) << "the right-hand x defaults to the left-hand one";
    EXPECT_FALSE(t2->lash);
    EXPECT_EQ(eyes.getElement("T7")->backPngColor, "BLACK");
    EXPECT_FALSE(eyes.getElement("T8")->backPngColor);
    EXPECT_TRUE(eyes.getElement("T9")->backIsFront);
    EXPECT_EQ(eyes.getElement("T9")->iris.maxYOffset, -10);
    EXPECT_TRUE(eyes.getElement("T7")->behindFace());
    EXPECT_EQ(characters::EyesCatalogue::getMaskDir(), "characters/eyes/");
}

// Heights grow more negative going up. For T5 the centre is at -374, the upper arm sockets at -624
// and the neck at -804.
TEST_F(CatalogueTest, TorsoGeometryFollowsItsLayout) {
    const auto t5 = torso.getElement("T5");
    ASSERT_TRUE(t5);
    EXPECT_EQ(t5->y, -374);
    using P = std::vector<platform::Point>;
    // Sockets are listed pair by pair, left before right, with the upper pair first. The
    // pointer-like access is needed because some torsos have no such list.
    EXPECT_EQ(*t5->armPos, (P{{-200, -624}, {200, -624}, {-280, -454}, {280, -454}}));
    EXPECT_EQ(t5->headNeckPos, (platform::Point{0, -804}));
    EXPECT_EQ(t5->legPos1Pair, (P{{-100, 0}, {100, 0}}));
    // With two pairs of legs the x values spread around the one-pair position: 100 becomes 60 and
    // 140. Both pairs keep left before right.
    EXPECT_EQ(t5->legPos2Pairs, (P{{-60, 0}, {60, 0}, {-140, 0}, {140, 0}}));
    EXPECT_FALSE(t5->pngColor);

    auto t15 = torso.getElement("T15");
    EXPECT_EQ(t15->pngColor, "BLACK");
    EXPECT_EQ(t15->photo, "characters/torso/T15_torso.png");
    // T15 has its own picture and a black tint but the same sockets as T5.
    EXPECT_EQ(*t15->armPos, *t5->armPos);

    const auto t0 = torso.getElement("T0");
    EXPECT_EQ(t0->legPos1Pair[0].x, 0);
    EXPECT_EQ(t0->legPos2Pairs, (P{{-30, 0}, {30, 0}, {-37, 0}, {37, 0}}));
    EXPECT_EQ(t0->maxBodyGrY, 40);
    EXPECT_EQ(t0->maxBodyGrRot, 3);
    EXPECT_FALSE(t0->wingTopOffsetX);

    // These four types have no fixed socket list, and their first socket changes with the flag
    // passed to sockets(). T2 answers the same for both values.
    for (const char* type : {"T1", "T6", "T9", "T20"}) {
        const auto e = torso.getElement(type);
        EXPECT_FALSE(e->armPos);
        EXPECT_NE(e->sockets(false)[0], e->sockets(true)[0]) << type;
    }
    EXPECT_EQ(torso.getElement("T2")->sockets(false)[0], torso.getElement("T2")->sockets(true)[0]);
    // A larger y is further down, so the third socket, the first of the lower pair, lies under the
    // torso's centre. On T5 it is above: -454 against -374.
    EXPECT_GT(torso.getElement("T8")->armPos->at(2).y, torso.getElement("T8")->y) << "lower sockets below the centre";

    EXPECT_FALSE(torso.checkValidId({"", "RED"}));
    // T20 has a descriptor above and T21 is refused, so the accepted numbers end at 20.
    EXPECT_FALSE(torso.checkValidId({"T21", "RED"}));
    EXPECT_TRUE(torso.checkValidId({"T0", "NC"}));
}

// A row is two pairs of type and colour; slots 0 and 1 take the first pair, 2 and 3 the second.
// Each colour gets "_M" in the first pair and "_D" in the second, also inside a combination:
// "RED+WHITE" becomes "RED_M+WHITE_M". An empty colour counts as "NC", and one that already ends
// in "_D" is kept.
TEST_F(CatalogueTest, ArmRowsStageShadedSlots) {
    PartTables cur, next;
    arms.init(cur, next);
    const struct {
        Props row;
        Props pair1, pair2;
    } cases[] = {
        {{"T8", "YELLOW", "", "CYAN"}, {"T8", "YELLOW_M"}, {"", "CYAN_D"}},
        {{"T1", "RED+WHITE", "T1", ""}, {"T1", "RED_M+WHITE_M"}, {"T1", "NC_D"}},
        {{"T1", "RED_D", "", ""}, {"T1", "RED_D"}, {"", "NC_D"}},
        {{"", "", "T5", "RED"}, {"", "NC_M"}, {"T5", "RED_D"}},
    };
    for (const auto& c : cases) {
        // One typed pair is enough for a valid row, whichever of the two it is.
        EXPECT_TRUE(arms.checkValidId(c.row));
        arms.setId(next, c.row);
        const auto& s = next.arms->slots;
        EXPECT_EQ(s[0].id, c.pair1);
        EXPECT_EQ(s[1].id, c.pair1);
        EXPECT_EQ(s[2].id, c.pair2);
        EXPECT_EQ(s[3].id, c.pair2);
    }
    // Each slot owns its id, so editing slot 1 must not reach slot 0. The expected "" is the first
    // type of the last row staged in the loop, so adding a case at the end may change it.
    next.arms->slots[1].id->at(0) = "T9";
    EXPECT_EQ(next.arms->slots[0].id->at(0), "");

    // Colours alone don't make a row valid when both types are empty.
    EXPECT_FALSE(arms.checkValidId({"", "RED", "", "RED"}));
    EXPECT_FALSE(arms.checkValidId({"T22", "RED", "", ""}));
    EXPECT_FALSE(arms.checkValidId({"T1", "RED"}));  // no second-pair field at all
    EXPECT_EQ(takeLog(),
              "ERROR: in arms/checkValidId, type is wrong:, , \n"
              "ERROR: in arms/checkValidId, type is wrong:, T22, \n"
              "ERROR: in arms/checkValidId, type is wrong:, T1, \n");
    // The number counts from 1, unlike the slots array, whose last index is 3. Even numbers are
    // the mirrored side.
    EXPECT_TRUE(arms.isFlip(4));
    EXPECT_FALSE(arms.isFlip(3));
}

// T18 has pictures of its own and black tints but takes its joint positions from T7, so moving
// T7's joints should move T18's as well.
TEST_F(CatalogueTest, ArmDescriptors) {
    const auto t18 = arms.getElement("T18"), t7 = arms.getElement("T7");
    EXPECT_EQ(t18->top.photo, "characters/arms/T18_top_arm.png");
    EXPECT_EQ(t18->hand->photo, "characters/arms/T18_hand_arm.png");
    EXPECT_EQ(t18->topPngColor, "BLACK");
    EXPECT_EQ(t18->botPngColor, "BLACK");
    EXPECT_EQ(t18->bot->x, t7->bot->x);
    EXPECT_EQ(t18->hand->y, t7->hand->y);
    EXPECT_FALSE(t7->topPngColor);
    // Arms come with one, two or three segments: these have a lower part but no hand, and the
    // types on the next line have only the top. Check bot and hand before using them.
    for (const char* type : {"T4", "T6"}) EXPECT_TRUE(arms.getElement(type)->bot && !arms.getElement(type)->hand);
    for (const char* type : {"T0", "T11", "T15", "T21"}) EXPECT_FALSE(arms.getElement(type)->bot);
    for (const char* type : {"T15", "T16", "T17", "T21"}) EXPECT_TRUE(arms.getElement(type)->isWing);
    EXPECT_FALSE(arms.getElement("T14")->isWing);
}

// The second pair takes its type and colour from the first, shaded with "_D"; the third field only
// switches it on. {"T9", "RED", "T3", "CYAN"} therefore gives {"T9", "RED_D"}, with T3 and CYAN
// unused. With that field empty the pair is {"", "NC"}. Unlike arms, the first pair's colour gets
// no suffix.
TEST_F(CatalogueTest, LegRowsStageOneOrTwoPairsOfTheFirstType) {
    PartTables cur, next;
    legs.init(cur, next);
    const struct {
        Props row;
        Props pair1, pair2;
    } cases[] = {
        {{"T20", "YELLOW", "", "PURPLE"}, {"T20", "YELLOW"}, {"", "NC"}},
        {{"T9", "RED", "T3", "CYAN"}, {"T9", "RED"}, {"T9", "RED_D"}},
        {{"T9", "RED+YELLOW", "T9", ""}, {"T9", "RED+YELLOW"}, {"T9", "RED_D+YELLOW_D"}},
        // Accepted although it builds no legs at all: the second pair copies field 1's empty type.
        {{"", "RED", "T3", "CYAN"}, {"", "RED"}, {"", "RED_D"}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(legs.checkValidId(c.row));
        legs.setId(next, c.row);
        const auto& s = next.legs->slots;
        EXPECT_EQ(s[0].id, c.pair1);
        EXPECT_EQ(s[1].id, c.pair1);
        EXPECT_EQ(s[2].id, c.pair2);
        EXPECT_EQ(s[3].id, c.pair2);
    }
    EXPECT_FALSE(legs.checkValidId({"T27", "RED", "", ""}));
    // Refused because both type fields are empty. The last case above passes with an empty first
    // type because its third field is set.
    EXPECT_FALSE(legs.checkValidId({"", "RED", "", ""}));
}

TEST_F(CatalogueTest, LegDescriptorsBorrowThighsAndShins) {
    // Only the foot picture is T3's own; thigh and shin are those of T2. Top and foot have
    // separate tints, which lets a type colour its foot differently.
    const auto t3 = legs.getElement("T3");
    EXPECT_EQ(t3->top.photo, "characters/legs/T2_top_leg.png");
    EXPECT_EQ(t3->bot->photo, "characters/legs/T2_bot_leg.png");
    EXPECT_EQ(t3->foot->photo, "characters/legs/T3_foot_leg.png");
    EXPECT_EQ(t3->topPngColor, "BLACK");
    EXPECT_EQ(t3->footPngColor, "BLACK");
    EXPECT_EQ(legs.getElement("T6")->footPngColor, "FUXIA");
    EXPECT_EQ(legs.getElement("T22")->top.photo, "characters/legs/T21_top_leg.png");
    const auto t0 = legs.getElement("T0");
    // The tiny legs are a top segment that cannot turn, with no shin, so code that handles legs
    // has to allow for an absent bot.
    EXPECT_TRUE(t0->isTiny);
    EXPECT_EQ(t0->maxRot, 0);
    EXPECT_FALSE(t0->bot);
    EXPECT_FALSE(legs.getElement("T10")->foot);
    EXPECT_EQ(legs.getElement("T19")->foot->maxRot, 35);
}

// The result hangs on both the legs and the clip. T14 turns 40 into 32 for "sleep" but leaves it
// at 40 for "skate_jumpOn", where T15 gives 30. T1 keeps the clip's own height in both of its
// cases.
TEST_F(CatalogueTest, LegTuningFitsClipsToEveryLegLength) {
    const auto tuning = [&](const char* type) { return characters::LegTuning::of(legs.getElement(type)); };
    const struct {
        const char* legs;
        const char* clip;
        double y, expected;
    } cases[] = {
        {"T10", "pullUp", 50, 120},      {"T1", "pullUp", 50, 50},       {"T0", "pullUp", 50, 3.5},
        {"T10", "skate_roll", -10, 70},  {"T1", "skate_roll", -10, -10}, {"T14", "skate_jumpOn", 40, 40},
        {"T15", "skate_jumpOn", 40, 30}, {"T14", "sleep", 40, 32},       {"T11", "danceFlamenco", 40, 40},
        {"T11", "sleep", -40, -40},
    };
    // Compared with a few units of rounding allowed, since some results are computed fractions.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(tuning(c.legs).creatureY(c.clip, c.y), c.expected) << c.legs << " " << c.clip;

    EXPECT_EQ(tuning("T0").bodyGroupY(40), 15);
    EXPECT_EQ(tuning("T1").bodyGroupY(40), 40);
    EXPECT_DOUBLE_EQ(tuning("T8").shadowLargest("sleep", 1.5, 1), 1.35);
    EXPECT_DOUBLE_EQ(tuning("T15").shadowLargest("snore", 1.5, 1.2), 1.2);

    // Slot 1 of a creature whose row has "" in field 1 holds no leg: no tuning, nothing changes.
    const characters::LegTuning none = characters::LegTuning::of(std::nullopt);
    // Without a leg every value comes back exactly as passed, so plain equality is enough here.
    EXPECT_EQ(none.creatureY("pullUp", 50), 50);
    EXPECT_EQ(none.creatureY("skate_roll", -10), -10);
    EXPECT_EQ(none.bodyGroupY(40), 40);
    EXPECT_EQ(none.shadowLargest("sleep", 1.5, 1), 1.5);
}

}  // namespace

namespace {

// The list sets each face holds, by the groups of categories they serve.
std::set<std::string> expectedSets(const std::string& face) {
    // The strings have to match the categories field of the rows letter for letter, including the
    // order around the bar, because the test compares them as text.
    if (face == "T0") return {"plokami|frog", "simpleS|tiny", "default"};
    if (face == "T4" || face == "T10" || face == "T11") return {"plokami", "frog", "simpleS", "tiny", "default"};
    return {"plokami", "frog", "simpleS|tiny", "default"};
}

// Reads the static rows directly, so it needs no fixture. Each row is checked on its own first,
// then the rows are gathered per face to show that no face lacks a set or a total.
TEST(EyeLists, EveryFaceHoldsEverySetAndCountWithinTheirRanges) {
    std::map<std::string, std::map<std::string, std::set<int>>> counts;  // face -> set -> counts
    for (const characters::EyeListRow& row : characters::eyeListRows()) {
        const std::string where =
            std::string(row.faces) + " " + std::string(row.categories) + " " + std::to_string(row.count);
        const int n = row.count;
        const auto given = static_cast<int>(row.positions.size());
        // For three eyes a row may give two positions, to be mirrored, or all three. For one eye
        // both rules give 1.
        EXPECT_TRUE(given == n || given == (n + 1) / 2) << where << ": neither the left half nor the whole list";
        EXPECT_TRUE(!row.sc || (*row.sc >= 0.2 && *row.sc <= 1.15)) << where;
        for (const PosEntry& e : row.positions) {
            // Asserted because x is optional and the next line dereferences it; a failure ends the
            // test here.
            ASSERT_TRUE(e.x) << where;
            EXPECT_TRUE(*e.x >= -338 && *e.x <= 315) << where << " x " << *e.x;
            EXPECT_TRUE(e.y >= -805 && e.y <= 0) << where << " y " << e.y;
            EXPECT_TRUE(!e.rot || (*e.rot >= -124 && *e.rot <= 106)) << where;
            EXPECT_TRUE(!e.sc || (*e.sc >= 0.2 && *e.sc <= 1.2)) << where;
        }
        // One row can serve several faces, joined by bars. The loop takes off one name at a time
        // and files the row's count under each.
        std::string_view faces = row.faces;
        while (true) {
            const std::size_t bar = faces.find('|');
            counts[std::string(faces.substr(0, bar))][std::string(row.categories)].insert(n);
            // The break has to stand after the insert, or the last name would be lost. It also has
            // to stand before the cut: npos + 1 wraps round to 0, nothing would be removed and the
            // loop would never end.
            if (bar == std::string_view::npos) break;
            faces.remove_prefix(bar + 1);
        }
    }
    // Walks the known faces instead of the keys found in the rows. A face without any row then
    // shows up as an empty group of sets and fails the comparison below.
    for (const std::string& face : characters::faceTypes()) {
        std::set<std::string> sets;
        for (const auto& [set, ns] : counts[face]) {
            sets.insert(set);
            // Equality with the full set catches both a total that is not covered and one outside
            // 1 to 6.
            EXPECT_EQ(ns, (std::set<int>{1, 2, 3, 4, 5, 6})) << face << " " << set;
        }
        EXPECT_EQ(sets, expectedSets(face)) << face;
    }
}

}  // namespace
