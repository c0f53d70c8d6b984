/*
 * Drives the DNA editor with touches, direct calls and simulated time, then checks its pages, the
 * stored indexes and the part changes it reports. The first test covers the slot arithmetic alone;
 * the others share a fixture in which parts are solved first and make or makeSkipped then builds
 * the editor on that state. Results mostly arrive after a slide or a lock, so the waits between
 * steps are part of each case: a shorter one often tests a touch in mid-movement. The lists swaps,
 * selected and stageMoves grow during a test, so their sizes count all reports so far unless
 * cleared.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/drag_hooks.hpp"
#include "dna_fixture.hpp"
#include "game/dna/dna_geometry.hpp"
#include "platform/system/random.hpp"

namespace {

using game::dna::PageCause;
using testing_support::DnaEditorTest;

TEST(DnaRules, InsertionNearestSlotAndRearrangement) {
    // Dragging B of A A B C C D from slot 3 to slot 6, then that D from slot 5 to slot 3.
    auto apply = [](std::string code, int from, int to) {
        // moves[k] is the slot, counted from 1, that block k goes to. From 3 to 6 the list is 1,
        // 2, 6, 3, 4, 5: the moved block lands at the end and the three it passed close up by one.
        const std::vector<int> moves = game::dna::insertionMoves(code.size(), from, to);
        std::string out(code.size(), ' ');
        for (std::size_t k = 0; k < code.size(); ++k) out[moves[k] - 1] = code[k];
        return out;
    };
    EXPECT_EQ(apply("AABCCD", 3, 6), "AACCDB");
    // Going left, the blocks passed shift right instead: D takes slot 3 and the two Cs go to 4 and
    // 5.
    EXPECT_EQ(apply("AACCDB", 5, 3), "AADCCB");

    const auto geo = game::dna::BlockGeometry::forSizeClass("large");
    EXPECT_EQ(game::dna::nearestSlot(geo, (geo.slotX(2) + geo.slotX(3)) / 2), 2);  // midway: the lower slot
    EXPECT_EQ(game::dna::nearestSlot(geo, geo.slotX(6) + 500), 6);

    // A B C D C A into A C B D A C: slots 1 and 4 keep their pairs, the first C takes slot 2.
    EXPECT_EQ(game::dna::rearrangement("ABCDCA", {1, 2, 3, 4, 5, 6}, "ACBDAC"), (std::vector<int>{1, 3, 2, 4, 6, 5}));

    // The pitch is how far the strip shifts from one page to the next. With the widths below it is
    // 1783 for small, 1648 for medium and 1507 for large.
    for (const char* size : {"small", "medium", "large"}) {
        const auto g = game::dna::BlockGeometry::forSizeClass(size);
        EXPECT_DOUBLE_EQ(g.pitch(), g.codeWidth() + 858) << size;
    }
    EXPECT_DOUBLE_EQ(game::dna::BlockGeometry::forSizeClass("small").codeWidth(), 925);
    EXPECT_DOUBLE_EQ(game::dna::BlockGeometry::forSizeClass("medium").codeWidth(), 790);
    EXPECT_DOUBLE_EQ(geo.codeWidth(), 649);
}

TEST_F(DnaEditorTest, ANewCreaturesFirstPageIsSolvedByTouchAlone) {
    makeSkipped();
    ms(600);
    EXPECT_EQ(editor->currentPage(), 1);
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(page(i).isPuzzleBroken) << i;
    const auto loose = loosePieces();
    EXPECT_GE(loose.size(), 6U);
    EXPECT_LE(loose.size(), 15U);
    EXPECT_EQ(static_cast<int>(loose.size()), editor->fallenPieceCount());
    ms(2500);  // the pieces come to rest on the bottom bar
    for (auto* piece : loose) {
        const platform::Point p = at(*piece);
        EXPECT_LT(p.y, screen.botEdge - 90);  // on the bar or on one another, never through it
        // A pile may reach three block heights above the bar line, which lies 90 above the bottom
        // edge.
        EXPECT_GT(p.y, screen.botEdge - 90 - 3 * editor->geometry().h);
        EXPECT_GT(p.x, screen.leftEdge);
        EXPECT_LT(p.x, screen.rightEdge);
    }

    // Taken before the page is filled, because solving has to bring back this very code and not
    // just any valid one.
    const std::string code = page(1).dnaCode;
    EXPECT_EQ(store.getProperties(creature::dna::BodyPart::torso).dnaIndex, 0);  // unsaved until solved
    fillPage(1);
    EXPECT_TRUE(page(1).isPuzzleComplete);
    EXPECT_EQ(editor->solvedCount(), 1);
    EXPECT_EQ(page(1).dnaCode, code);
    EXPECT_EQ(store.getProperties(creature::dna::BodyPart::torso).dnaIndex,
              creature::dna::getDnaIndexFromCode(creature::dna::BodyPart::torso, code));
    ASSERT_EQ(swaps.size(), 1U);
    EXPECT_EQ(swaps.back(),
              creature::dna::getPropertiesFromDna({.bodyPart = creature::dna::BodyPart::torso, .dnaCode = code}));

    ms(1500 + 800);  // the strip moves on to the head by itself
    EXPECT_EQ(editor->currentPage(), 2);
    // Page 1 rests at x 0, so page 2 rests one pitch to the left of it.
    EXPECT_NEAR(editor->strip()->x(), -editor->geometry().pitch(), 1e-6);
    EXPECT_EQ(selected, (std::vector<std::string>{"torso", "head"}));
    // Five parts are still unsolved; the tests that start with all six solved expect one call
    // instead.
    EXPECT_EQ(toysAllowed, 0);
}

TEST_F(DnaEditorTest, ReorderingBlocksByTouchMutatesThePart) {
    solve({1, 2, 3, 4, 5, 6});
    makeSkipped();
    ms(500);
    EXPECT_EQ(toysAllowed, 1);
    const std::string before = page(1).dnaCode;
    const auto& geo = editor->geometry();
    // Touches are given in content coordinates, so the slot is converted from the page's group.
    // The result holds only while the strip rests where it was when the point was taken.
    auto slotPoint = [&](int slot) { return page(1).codeGroup->localToContent({geo.slotX(slot), 54 + geo.upperY()}); };

    // Out and back to the starting slot: nothing is written.
    platform::Point p3 = slotPoint(3), p5 = slotPoint(5), p6 = slotPoint(6);
    down(p3.x, p3.y);
    slide(p3, p5, 6);
    slide(p5, p3, 6);
    up(p3.x, p3.y);
    ms(300);
    EXPECT_TRUE(swaps.empty());
    // Index 1 is what solve stored, so the round trip has left the store alone.
    EXPECT_EQ(store.getProperties(creature::dna::BodyPart::torso).dnaIndex, 1);

    down(p3.x, p3.y);
    // Ending 40 beyond slot 6 still counts as slot 6.
    slide(p3, {p6.x + 40, p6.y}, 10);
    up(p6.x + 40, p6.y);
    std::string expected = before;
    // Slot 3 is character 2 of the string: it is taken out and put at the end, and the letters
    // behind it move up.
    expected.erase(2, 1);
    expected.push_back(before[2]);
    EXPECT_EQ(page(1).dnaCode, expected);
    const auto index = creature::dna::getDnaIndexFromCode(creature::dna::BodyPart::torso, expected);
    // The index is dereferenced next, so an order without one has to stop the test here.
    ASSERT_TRUE(index.has_value());
    EXPECT_EQ(store.getProperties(creature::dna::BodyPart::torso).dnaIndex, *index);
    ASSERT_EQ(swaps.size(), 1U);
    EXPECT_EQ(swaps[0],
              creature::dna::getPropertiesFromDna({.bodyPart = creature::dna::BodyPart::torso, .dnaCode = expected}));

    // During the lock a touch on a pair is swallowed: no drag starts.
    down(p6.x, p6.y);
    slide(p6, p3, 6);
    up(p3.x, p3.y);
    EXPECT_EQ(page(1).dnaCode, expected);
    ms(400);
    for (const auto& pair : page(1).dnaUnits) EXPECT_NEAR(pair->group->x(), geo.slotX(pair->position), 1e-6);
}

TEST_F(DnaEditorTest, RandomMutationMovesToThePartAndChangesItsRow) {
    solve({1, 2, 3, 4, 5, 6});
    makeSkipped();
    ms(500);
    EXPECT_FALSE(editor->randMutate("tail"));
    const std::string before = page(3).dnaCode;
    // The row is worked out from the old code now, since the mutation replaces the page's code.
    const auto oldRow =
        creature::dna::getPropertiesFromDna({.bodyPart = creature::dna::BodyPart::eyes, .dnaCode = before});
    EXPECT_TRUE(editor->randMutate("eyes"));
    EXPECT_EQ(editor->currentPage(), 3);
    EXPECT_EQ(selected, (std::vector<std::string>{"torso", "eyes"}));
    ASSERT_EQ(swaps.size(), 1U);
    // A new order alone is not enough: the properties it leads to must differ as well.
    EXPECT_NE(swaps[0], oldRow);
    EXPECT_FALSE(editor->randMutate("eyes"));  // locked
    ms(500);
    // Equal once sorted means the mutation only reorders the letters and neither adds nor loses
    // one.
    std::string letters = page(3).dnaCode, old = before;
    std::sort(letters.begin(), letters.end());
    std::sort(old.begin(), old.end());
    EXPECT_EQ(letters, old);
    // dnaUnits need not be in slot order, so each pair is matched through its position, which
    // counts from 1.
    for (const auto& pair : page(3).dnaUnits) EXPECT_EQ(page(3).dnaCode[pair->position - 1], pair->dnaName);
}

TEST_F(DnaEditorTest, AnUnsolvedPartIsNotMutatedAndItsPageIsLeftOnlyToTheLeft) {
    solve({1, 2});
    makeSkipped();
    ms(500);
    // Pages 1 and 2 are solved, so the editor opens at page 3, the first unsolved one.
    EXPECT_EQ(editor->currentPage(), 3);
    EXPECT_FALSE(editor->randMutate("mouth"));
    EXPECT_EQ(editor->currentPage(), 3);
    swipe(900, -300);  // toward page 4: refused, the strip snaps back
    ms(500);
    EXPECT_EQ(editor->currentPage(), 3);
    // Page 3 rests two pitches to the left.
    EXPECT_NEAR(editor->strip()->x(), -2 * editor->geometry().pitch(), 1e-6);
    swipe(600, 300);
    ms(500);
    EXPECT_EQ(editor->currentPage(), 2);
}

TEST_F(DnaEditorTest, OnAWideScreenTheStripFollowsTheFingerAndStopsAtItsEnds) {
    useScreen(1920, 1080);
    // Stops the test if the chosen screen does not reach far enough past the content's left edge
    // for the limits below to mean anything.
    ASSERT_LT(screen.leftEdge, -100);
    solve({1, 2, 3, 4, 5, 6});
    makeSkipped();
    ms(500);
    const double pitch = editor->geometry().pitch();
    EXPECT_DOUBLE_EQ(editor->xMax(), 150);
    // Page 6 rests at -5 pitches, and the strip may be pulled 150 further at either end.
    EXPECT_DOUBLE_EQ(editor->xMin(), -5 * pitch - 150);
    const double y = editor->getDnaY() - 20;
    down(300, y);
    move(310, y);
    EXPECT_NEAR(editor->strip()->x(), 10, 1e-6);  // no jump at the first move
    // The finger has gone 1200 to the right of where it started, but the strip stops at xMax.
    move(1500, y);
    EXPECT_NEAR(editor->strip()->x(), 150, 1e-6);
    up(1500, y);
    ms(500);
    EXPECT_EQ(editor->currentPage(), 1);
    EXPECT_NEAR(editor->strip()->x(), 0, 1e-6);

    // Page by page to the far end, then past it.
    for (int i = 2; i <= 6; ++i) {
        swipe(900, -300);
        ms(500);
        EXPECT_EQ(editor->currentPage(), i);
    }
    down(900, y);
    move(800, y);
    move(-9000, y);
    EXPECT_NEAR(editor->strip()->x(), -5 * pitch - 150, 1e-6);
    up(-9000, y);
    ms(500);
    EXPECT_EQ(editor->currentPage(), 6);
}

TEST_F(DnaEditorTest, ATouchDuringTheFirstSlideKeepsTheArrival) {
    // A creature with every part solved: the first slide is replaced at once by a swipe.
    solve({1, 2, 3, 4, 5, 6});
    makeSkipped({.startAt = 1});
    // Two frames are far too few for the slide to end, so the swipe meets it still running.
    frames(2);
    swipe(900, -300, 3);
    ms(900);
    // The arrival must be reported exactly once, although the slide that would have led to it was
    // replaced.
    EXPECT_EQ(toysAllowed, 1);
    EXPECT_EQ(editor->currentPage(), 2);
    for (const auto& pair : page(2).dnaUnits) EXPECT_TRUE(pair->isTouchable);
}

TEST_F(DnaEditorTest, AMutationDuringTheFirstSlideStillBreaksTheUnsolvedPages) {
    solve({1, 2, 3});
    makeSkipped();
    frames(2);
    // The first unsolved page is 4, but the mutation sends the strip to page 1 while the opening
    // slide is still under way.
    EXPECT_TRUE(editor->randMutate("torso"));
    ms(900);
    EXPECT_EQ(editor->currentPage(), 1);
    // Breaking these pages belongs to the opening and must not be lost with the slide that was
    // replaced.
    for (int i = 4; i <= 6; ++i) EXPECT_TRUE(page(i).isPuzzleBroken) << i;
    swipe(900, -300);  // the strip scrolls
    ms(500);
    EXPECT_EQ(editor->currentPage(), 2);
}

TEST_F(DnaEditorTest, SolvedPagesInAnyMixAreAskedOneByOne) {
    solve({2, 5});
    make();
    editor->adjustStageYOnStart();
    ASSERT_EQ(stageMoves.size(), 1U);
    EXPECT_TRUE(stageMoves[0].finalPos);  // the head is solved: the stage stands settled
    EXPECT_EQ(barMoves, std::vector<std::optional<double>>{-90.0});
    EXPECT_EQ(editor->solvedCount(), 2);
    EXPECT_TRUE(editor->getPuzzleComplete("head"));
    EXPECT_FALSE(editor->getPuzzleComplete("eyes"));
    // Without a name the question is about the current page, and none is open before the intro has
    // run.
    EXPECT_FALSE(editor->getPuzzleComplete());  // no page yet
    for (int i : {2, 5}) EXPECT_TRUE(page(i).physicsUnits.size() == 6 && emptySlots(i).empty()) << i;

    editor->startSpiralAnim();
    // At this moment page 3 has been broken but page 4 has not, and neither has page 1, where the
    // editor will open.
    ms(1750);
    EXPECT_TRUE(page(3).isPuzzleBroken);  // the later pages rain in, one after another
    EXPECT_FALSE(page(4).isPuzzleBroken);
    EXPECT_FALSE(page(1).isPuzzleBroken);
    ms(300);
    for (int i : {4, 6}) EXPECT_TRUE(page(i).isPuzzleBroken) << i;
    ms(3500);
    // Parts 2 and 5 are solved, so page 1 is the first unsolved one.
    EXPECT_EQ(editor->currentPage(), 1);
    EXPECT_TRUE(selected.empty());  // the start page: the scene chose its part
    for (int i : {1, 3, 4, 6}) EXPECT_TRUE(page(i).isPuzzleBroken) << i;
    for (int i : {2, 5}) EXPECT_FALSE(page(i).isPuzzleBroken) << i;
    EXPECT_EQ(toysAllowed, 0);
}

TEST_F(DnaEditorTest, TheIntroRunsItsStepsInTurnAndOnlyThenOpensTheFirstPage) {
    using State = game::dna::SpiralIntro::State;
    solve({1});
    make();
    auto spiralShown = [this] {
        for (std::size_t i = 0; i < editor->strip()->numChildren(); ++i)
            if (editor->strip()->child(i).name() == "dnaSpiral") return true;
        return false;
    };
    EXPECT_EQ(editor->introState(), State::idle);
    EXPECT_FALSE(page(1).page->visible());
    editor->startSpiralAnim();
    // Each step with the time it begins: a 200 ms wait and a 500 ms fade, a 300 ms pause, two
    // turns of 500 ms and an opening of 700 ms; the pairs land 750 ms later and the page grows.
    std::vector<std::pair<State, double>> steps{{State::fadingIn, 0}};
    const double start = engine->now();
    // The limit of 400 frames ends the loop if a step never finishes.
    for (int f = 0; f < 400 && editor->introState() != State::done; ++f) {
        frames(1);
        if (editor->introState() != steps.back().first) steps.emplace_back(editor->introState(), engine->now() - start);
        if (editor->introState() != State::done) {
            EXPECT_FALSE(editor->currentPage().has_value()) << f;
        }
    }
    // Each time is the sum of the steps before it: 200 + 500 = 700, then 1000, 1500, 2000, 2700
    // and 3450. Growing takes the last 690 up to 4140.
    const std::vector<std::pair<State, double>> expected{
        {State::fadingIn, 0},   {State::pausing, 700},    {State::turning, 1000}, {State::turningAgain, 1500},
        {State::opening, 2000}, {State::unfolding, 2700}, {State::growing, 3450}, {State::done, 4140}};
    ASSERT_EQ(steps.size(), expected.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].first, expected[i].first) << i;
        // States are sampled once a frame and each step may end between two frames, so three
        // frames of drift are allowed.
        EXPECT_NEAR(steps[i].second, expected[i].second, 3 * platform::frameMs) << i;
    }
    EXPECT_FALSE(spiralShown());
    for (int i = 1; i <= game::dna::pageCount; ++i) EXPECT_TRUE(page(i).page->visible()) << i;
    EXPECT_EQ(editor->currentPage(), 2);  // the first unsolved part
}

TEST_F(DnaEditorTest, WithoutTheIntroTheRigSelectsTheOpenedPagesPart) {
    solve({1, 2});
    makeSkipped();
    EXPECT_TRUE(selected.empty());  // the creature is not built yet
    ms(500);
    // Page 3 is the first unsolved one. A single entry also shows that no other part was selected
    // on the way.
    EXPECT_EQ(selected, std::vector<std::string>{"eyes"});
}

TEST_F(DnaEditorTest, HidingTheStripDropsAHeldPieceAndShowingItBringsThePiecesBack) {
    makeSkipped();
    // The pieces have to lie still, or the point read next would miss the piece when the finger
    // goes down.
    ms(3000);
    auto* piece = loosePieces().front();
    const platform::Point p = at(*piece);
    down(p.x, p.y);
    ASSERT_TRUE(held(*piece));
    editor->toggleDnaVisible(false);
    // No time has passed since the strip was hidden, so the piece must be let go within that very
    // call.
    EXPECT_FALSE(held(*piece));
    ms(400);
    for (auto* loose : loosePieces()) {
        EXPECT_FALSE(loose->isTouchable);
        EXPECT_DOUBLE_EQ(loose->group->alpha(), 0);
    }
    // The finger comes up only after its piece was taken away; this late release must not keep the
    // pieces from coming back.
    up(p.x, p.y);
    editor->toggleDnaVisible(true);
    ms(400);
    for (auto* loose : loosePieces()) {
        EXPECT_TRUE(loose->isTouchable);
        EXPECT_DOUBLE_EQ(loose->group->alpha(), 1);
    }
    EXPECT_DOUBLE_EQ(editor->getDnaH(true), editor->getDnaH() + 75);
}

TEST_F(DnaEditorTest, APieceLeftOverOnASolvedPageStaysLooseAndFitsTheSlotItsLetterNeeds) {
    // Only the torso and the head stay unsolved, so all loose pieces belong to pages 1 and 2.
    solve({3, 4, 5, 6});
    // A draw in which a piece of the head carries a letter that a piece of the torso carries too.
    game::dna::LowerBlock* headPiece = nullptr;
    // Reseeding makes the search the same on each run: it takes the first seed whose draw shares a
    // letter, and gives up after 399.
    for (std::uint64_t seed = 1; seed < 400 && headPiece == nullptr; ++seed) {
        // The editor of the last try goes first, then the groups it was built in, and a frame
        // passes before the next one is made.
        if (editor) {
            editor.reset();
            scene->removeSelf();
            pieces->removeSelf();
            frames(1);
        }
        engine->random().reseed(seed);
        makeSkipped();
        // headPiece points at a unit the page owns and dies with the editor. The outer loop stops
        // as soon as it is set, so this editor is kept.
        for (const auto& mine : page(2).physicsUnits)
            for (const auto& theirs : page(1).physicsUnits)
                if (mine->isPiece && theirs->isPiece && mine->letter == theirs->letter) headPiece = mine.get();
    }
    ASSERT_NE(headPiece, nullptr);
    ms(3000);
    fillPage(1, headPiece);  // the head's piece takes a slot of the torso
    ASSERT_TRUE(page(1).isPuzzleComplete);
    game::dna::LowerBlock* leftOver = nullptr;
    // The head's piece took a torso slot, so one torso piece is left without a place, and it
    // carries the same letter.
    for (auto* piece : loosePieces())
        if (piece->bpIndex == 1) leftOver = piece;
    ASSERT_NE(leftOver, nullptr);
    EXPECT_EQ(leftOver->letter, headPiece->letter);
    // No loose piece, of whatever page, keeps a region of a filled slot.
    for (auto* piece : loosePieces())
        for (const auto& region : *piece->group->attached<common::DragHooks>().valRegs)
            EXPECT_NE(region.ownerIndex, 1) << "piece " << piece->bpIndex << "/" << piece->id;

    // The torso's blocks are reordered while the strip waits to move on; it then stays.
    ms(300);
    const auto& geo = editor->geometry();
    const platform::Point from = page(1).codeGroup->localToContent({geo.slotX(1), 54 + geo.upperY()});
    const platform::Point to = page(1).codeGroup->localToContent({geo.slotX(6) + 40, 54 + geo.upperY()});
    const std::string before = page(1).dnaCode;
    down(from.x, from.y);
    slide(from, to, 10);
    up(to.x, to.y);
    // Long enough for the strip to have moved to page 2 by itself, as it does after a page is
    // solved; the reordering must have called that off.
    ms(1800);
    EXPECT_EQ(editor->currentPage(), 1);
    EXPECT_NE(page(1).dnaCode, before);
    EXPECT_TRUE(leftOver->loose());
    EXPECT_FALSE(leftOver->position.has_value());

    // Hiding and showing must give the left-over piece back its touch even though its own page is
    // solved.
    editor->toggleDnaVisible(false);
    ms(400);
    editor->toggleDnaVisible(true);
    ms(400);
    EXPECT_TRUE(leftOver->isTouchable);
    swipe(900, -300);
    ms(2500);
    ASSERT_EQ(editor->currentPage(), 2);
    // The head lacks the piece used up by the torso; the left-over one can stand in because the
    // letters are the same.
    fillPage(2, leftOver);
    EXPECT_TRUE(leftOver->placed);
    EXPECT_TRUE(page(2).isPuzzleComplete);
}

TEST_F(DnaEditorTest, TheHelpHandCarriesAPieceAndSwapsBlocksWithoutChangingAnything) {
    solve({1});
    makeSkipped({.isHelpEnabled = true});
    ms(500);
    ASSERT_EQ(editor->currentPage(), 2);
    const auto emptyBefore = emptySlots(2);
    // Nothing shows 9500 ms after the start, while the hint is there at 10700 ms.
    ms(9000);
    EXPECT_EQ(editor->hintStatus(), game::dna::HintKind::none);
    ms(1200);
    EXPECT_EQ(editor->hintStatus(), game::dna::HintKind::puzzle);
    EXPECT_GT(editor->helpHand()->alpha(), 0);
    ms(2500);
    EXPECT_EQ(editor->hintStatus(), game::dna::HintKind::none);
    EXPECT_EQ(emptySlots(2), emptyBefore);  // the carried piece falls back

    swipe(600, 300);  // back to the solved torso: its swap hint comes on the third tick
    ms(500);
    ASSERT_EQ(editor->currentPage(), 1);
    const std::string code = page(1).dnaCode;
    bool swapped = false;
    // Looks every 100 ms for at most 4 s, because the hint lasts only a short while and one long
    // wait could step over it.
    for (int i = 0; i < 40 && !swapped; ++i) {
        ms(100);
        swapped = editor->hintStatus() == game::dna::HintKind::mutate;
    }
    EXPECT_TRUE(swapped);
    EXPECT_EQ(editor->mutateHintCount(), 1);
    ms(1500);
    EXPECT_EQ(editor->hintStatus(), game::dna::HintKind::none);
    // The swap is only a show: the code stays, no part change is reported and the pairs end at
    // their slots.
    EXPECT_EQ(page(1).dnaCode, code);
    EXPECT_TRUE(swaps.empty());
    for (const auto& pair : page(1).dnaUnits)
        EXPECT_NEAR(pair->group->x(), editor->geometry().slotX(pair->position), 1e-6);
}

TEST_F(DnaEditorTest, WithHelpOffNoHandEverShows) {
    solve({1, 2, 3, 4, 5, 6});
    makeSkipped();
    ms(500);
    const double y = editor->getDnaY();
    // With help on, this tap would bring the scroll hint.
    down(screen.halfW, y);  // a tap on the centred band
    up(screen.halfW, y);
    // Thirty seconds reach well past the time at which the puzzle hint comes when help is on.
    for (int i = 0; i < 30; ++i) {
        ms(1000);
        EXPECT_EQ(editor->hintStatus(), game::dna::HintKind::none);
    }
    EXPECT_DOUBLE_EQ(editor->helpHand()->alpha(), 0);
}

TEST_F(DnaEditorTest, LeavingAPageWhileABlockIsHeldCommitsItAsAReleaseAndLetsTheFingerGo) {
    solve({1, 2, 3, 4, 5, 6});
    makeSkipped();
    ms(500);
    const auto& geo = editor->geometry();
    const platform::Point from = page(1).codeGroup->localToContent({geo.slotX(1), 54 + geo.upperY()});
    const platform::Point to = page(1).codeGroup->localToContent({geo.slotX(4), 54 + geo.upperY()});
    const std::string before = page(1).dnaCode;
    down(from.x, from.y);
    slide(from, to, 8);
    // The finger is still down, so leaving the page has to finish the drag before the head is
    // mutated.
    EXPECT_TRUE(editor->randMutate("head"));  // the creature is tapped elsewhere meanwhile
    std::string expected = before;
    // The first letter moves to index 3, which is slot 4: blocks 1 2 3 4 5 6 become 2 3 4 1 5 6.
    expected.erase(0, 1);
    expected.insert(3, 1, before[0]);
    EXPECT_EQ(page(1).dnaCode, expected);
    EXPECT_EQ(store.getProperties(creature::dna::BodyPart::torso).dnaIndex,
              creature::dna::getDnaIndexFromCode(creature::dna::BodyPart::torso, expected));
    // The torso swaps while it is still selected, then the head.
    ASSERT_EQ(swaps.size(), 2U);
    EXPECT_EQ(swaps[0],
              creature::dna::getPropertiesFromDna({.bodyPart = creature::dna::BodyPart::torso, .dnaCode = expected}));
    EXPECT_EQ(selected, (std::vector<std::string>{"torso", "head"}));
    ms(300);
    const double x = page(1).dnaUnits[0]->group->x();
    // The same finger goes on moving and then lifts; neither may shift the pair or change the
    // code.
    slide(to, {to.x + 300, to.y}, 6);
    up(to.x + 300, to.y);
    EXPECT_DOUBLE_EQ(page(1).dnaUnits[0]->group->x(), x);
    EXPECT_EQ(page(1).dnaCode, expected);
}

TEST_F(DnaEditorTest, ASwipeMovesOnlyPastItsThresholdAndATapBesideTheBandTurnsThePage) {
    solve({1, 2, 3, 4, 5, 6});
    makeSkipped();
    ms(500);
    // A swipe starts at x and covers dx in the given number of moves; zero moves is a tap. -25 in
    // one move is past 20 and turns the page, but in five moves of 5 the threshold is 30 and it
    // does not. Exactly -20 is not enough either.
    struct Case {
        double x, dx;
        int steps, page;
    };
    // From page 2 each time. One step of 20 or more has the threshold 20; shorter last steps have 30.
    const Case cases[] = {{900, -20, 1, 2}, {900, -25, 1, 3}, {900, -25, 5, 2}, {900, -35, 5, 3},
                          {600, 35, 5, 1},  {1400, 0, 0, 3},  {100, 0, 0, 1},   {768, 0, 0, 2}};
    for (const Case& c : cases) {
        // Each case starts from page 2 at rest, so no result depends on the case before it.
        editor->changePage(2, PageCause::touch);
        ms(500);
        swipe(c.x, c.dx, c.steps);
        ms(800);
        EXPECT_EQ(editor->currentPage(), c.page) << c.x << " " << c.dx << " in " << c.steps;
    }
    // No page before the first: a tap left of it snaps back without choosing a part.
    editor->changePage(1, PageCause::touch);
    ms(500);
    // The page number is 1 before and after, so only the length of this list can show that a part
    // was chosen.
    const auto chosen = selected.size();
    swipe(100, 0, 0);
    ms(800);
    EXPECT_EQ(editor->currentPage(), 1);
    EXPECT_EQ(selected.size(), chosen);
}

TEST_F(DnaEditorTest, TheStageSettlesWithTheHeadOnATabletAndWithTheLegsOnATallPhone) {
    struct Case {
        int w, h;
        std::vector<int> solved;
        bool settled;
    };
    // On the small screen the head decides: parts 1 and 2 settle the stage, part 1 alone does not.
    // On the tall one parts 1 to 4 are not enough, while part 5 alone is.
    const Case cases[] = {
        {768, 1024, {1, 2}, true}, {768, 1024, {1}, false}, {1080, 2340, {1, 2, 3, 4}, false}, {1080, 2340, {5}, true}};
    for (const Case& c : cases) {
        // The store is shared by all cases, so parts solved in the last one would otherwise still
        // count.
        store.resetCreature();
        useScreen(c.w, c.h);
        solve(c.solved);
        make();
        // Drops anything reported while the editor was built, so that the one entry expected comes
        // from the call below.
        stageMoves.clear();
        editor->adjustStageYOnStart();
        ASSERT_EQ(stageMoves.size(), 1U);
        EXPECT_EQ(stageMoves[0].finalPos, c.settled) << c.w << "x" << c.h << " with " << c.solved.size();
        EXPECT_FALSE(stageMoves[0].anim);
        editor.reset();
        scene->removeSelf();
        pieces->removeSelf();
        frames(1);
    }
}

TEST_F(DnaEditorTest, ATapOnTheCentredBandShowsTheScrollHintAtMostOnceInFourSeconds) {
    solve({1, 2, 3, 4, 5, 6});
    makeSkipped({.isHelpEnabled = true});
    ms(500);
    editor->changePage(2, PageCause::touch);
    ms(500);
    // The strip must return to this very position after the hint, not just to the same page.
    const double home = editor->strip()->x();
    const double y = editor->getDnaY() - 20;
    down(screen.halfW, y);
    up(screen.halfW, y);
    frames(2);
    EXPECT_EQ(editor->hintStatus(), game::dna::HintKind::scroll);
    ms(700);
    EXPECT_LT(editor->strip()->x(), home - 100);  // pulled toward the next pages
    ms(1500);
    EXPECT_EQ(editor->hintStatus(), game::dna::HintKind::none);
    EXPECT_NEAR(editor->strip()->x(), home, 1e-6);
    EXPECT_EQ(editor->currentPage(), 2);
    // About 2.2 s have passed since the first tap, which is inside the four seconds, so this one
    // must show nothing.
    down(screen.halfW, y);
    up(screen.halfW, y);
    frames(2);
    EXPECT_EQ(editor->hintStatus(), game::dna::HintKind::none);
}

}  // namespace
