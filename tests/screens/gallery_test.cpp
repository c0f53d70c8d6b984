/*
 * Plays through the gallery scene: each test prepares a data folder, starts the menu on it, walks
 * in from home and then taps, drags or deletes. The folder has to be filled before the Menu is
 * built. Results are read from the scene's frames, from the creature store and, for deletions,
 * from the files on disk. Frame positions count from 1 across all pages, while slotPositions() is
 * indexed from 0. A scene pointer is fetched anew after the gallery has been left and entered
 * again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/render/offscreen.hpp"

#include "creature/creature_store.hpp"
#include "menu_fixture.hpp"
#include "platform/display/texture_cache.hpp"
#include "screens/nav_characters.hpp"

namespace menutest {
namespace {

using screens::GalleryFrame;
using screens::NavCharacters;

// Saved creatures with the fixtures' pictures: `count` of them, in slot order, or the fixtures as they are.
void saveCreatures(const std::filesystem::path& dataDir, std::optional<int> count = std::nullopt) {
    copySavedCreatures(dataDir);
    // Without a count the seven fixtures keep their own order file, which is not sorted by id.
    if (!count) return;
    const std::filesystem::path docs = dataDir / "documents";
    std::ofstream order(docs / "select_pos.json");
    order << "[";
    for (int id = 1; id <= *count; ++id) {
        if (id > 7) {
            // Only seven fixtures exist, so higher ids reuse them in turn: 8 copies 1, 14 copies 7
            // and 15 copies 1 again.
            const int from = (id - 1) % 7 + 1;
            for (const char* kind : {"_props.json", "_pic.jpg"})
                std::filesystem::copy_file(docs / ("creature_" + std::to_string(from) + kind),
                                           docs / ("creature_" + std::to_string(id) + kind));
        }
        // Writes a JSON array of ids, with a comma before each but the first: a count of 3 gives
        // [1,2,3].
        order << (id > 1 ? "," : "") << id;
    }
    order << "]";
    // Takes away the fixtures beyond a small count: 5 removes creatures 6 and 7, while 7 or more
    // removes nothing.
    for (int id = *count + 1; id <= 7; ++id)
        for (const char* kind : {"_props.json", "_pic.jpg"})
            std::filesystem::remove(docs / ("creature_" + std::to_string(id) + kind));
}

// The gallery, entered from home, its first page settled.
NavCharacters* toGallery(Menu& m) {
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value. The callers check the pointer instead.
    EXPECT_TRUE(m.waitFor("navHome"));
    // Home ignores a tap on play that comes too early, as the home tests show at 500 ms.
    m.wait(700);
    m.tap(*m.find("home_play"));
    EXPECT_TRUE(m.waitFor("navCharacters"));
    m.wait(2500);
    return m.current<NavCharacters>();
}

const GalleryFrame& at(NavCharacters& g, int position) {
    for (const GalleryFrame& f : g.frames())
        if (f.position == position) return f;
    // Static, so the reference returned stays valid when no frame matches. The failure is recorded
    // and the test goes on with an empty frame.
    static const GalleryFrame none;
    ADD_FAILURE() << "no frame at " << position;
    return none;
}

enum class Look { creature, plus, dark };
Look lookOf(const GalleryFrame& f) {
    if (f.creatureID) return Look::creature;
    if (f.isPlus) return Look::plus;
    return Look::dark;
}

// Checks every frame against the one layout a given number of creatures allows: creatures first,
// then one plus, then dark frames. With 7 creatures position 8 is the plus; with 42 no position is
// left for it.
void expectLooks(NavCharacters& g, int creatures) {
    for (const GalleryFrame& f : g.frames()) {
        const Look want = f.position <= creatures       ? Look::creature
                          : f.position == creatures + 1 ? Look::plus
                                                        : Look::dark;
        EXPECT_EQ(lookOf(f), want) << "position " << f.position;
        // The plus loses its white back in delete mode, so the expected value depends on the
        // scene's current mode.
        const bool white = want == Look::creature || (want == Look::plus && !g.deleteMode());
        EXPECT_EQ(f.whiteBack->visible(), white) << "position " << f.position;
        // Position 1 is slot 0; each frame must also sit exactly on its slot, which catches frames
        // left behind after a deletion.
        const platform::Point p = g.slotPositions()[static_cast<std::size_t>(f.position - 1)];
        EXPECT_NEAR(f.group->x(), p.x, 1e-6);
        EXPECT_NEAR(f.group->y(), p.y, 1e-6);
    }
}

TEST(Gallery, AnEmptyFolderShowsThePlusFirstAndSevenPages) {
    DataDir data;
    Menu m({.dataDir = data.path});
    NavCharacters* g = toGallery(m);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->pageCount(), 7);
    expectLooks(*g, 0);
    EXPECT_FALSE(m.find("gallery_bin")->visible());
    // The grid of a screen 2048 high without a margin.
    EXPECT_NEAR(g->slotPositions()[0].y, 227.86 + 235, 0.01);
    // Slots 0 and 2 are one row apart, and slot 6 opens the second page one screen lower. The
    // numbers agree with each other: three rows of 470 leave 638 of 2048, which is seven times
    // 91.14, and 227.86 is two and a half times that.
    EXPECT_NEAR(g->slotPositions()[2].y - g->slotPositions()[0].y, 470 + 91.14, 0.01);
    EXPECT_NEAR(g->slotPositions()[6].y, 2048 + 227.86 + 235, 0.01);
}

TEST(Gallery, ShowsTheSavedCreaturesInTheirOrder) {
    DataDir data;
    saveCreatures(data.path);
    Menu m({.dataDir = data.path});
    NavCharacters* g = toGallery(m);
    ASSERT_NE(g, nullptr);
    expectLooks(*g, 7);
    // The order in the fixtures' own file: position 1 shows creature 3, position 2 creature 1, and
    // so on.
    const std::vector<int> order{3, 1, 7, 4, 2, 6, 5};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(at(*g, i + 1).creatureID, order[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(m.find("gallery_bin")->visible());
}

// A data folder named relative to the working folder shows the same pictures.
TEST(Gallery, ARelativeDataFolderShowsTheSavedCreatures) {
    DataDir data;
    saveCreatures(data.path);
    // Restores the working folder when the test ends, also after a failed ASSERT. It is declared
    // after the data folder and before the Menu, so the Menu is destroyed while the relative path
    // still resolves, and the data folder goes last.
    struct WorkIn {
        // Member initializers run before the constructor body, so this holds the folder from
        // before the switch.
        std::filesystem::path before = std::filesystem::current_path();
        explicit WorkIn(const std::filesystem::path& folder) { std::filesystem::current_path(folder); }
        ~WorkIn() { std::filesystem::current_path(before); }
    } workIn(data.path.parent_path());
    Menu m({.dataDir = data.path.filename()});
    NavCharacters* g = toGallery(m);
    ASSERT_NE(g, nullptr);
    expectLooks(*g, 7);
    // Frames could look right with their pictures not found, so the texture cache is asked too.
    EXPECT_EQ(m.engine().textures().missing(), std::vector<std::string>{});
}

TEST(Gallery, DragsAndArrowsTurnThePages) {
    DataDir data;
    Menu m({.dataDir = data.path});
    NavCharacters* g = toGallery(m);
    ASSERT_NE(g, nullptr);
    struct Case {
        double pull;
        int stepsAtEnd;  // a short last step is a slow drag
        int pageAfter;
    };
    // 250 units flip the page only when the drag ends fast; 310 always.
    for (const Case& c : {Case{250, 0, 2}, Case{250, 20, 1}, Case{310, 0, 2}, Case{310, 20, 2}}) {
        g->gotoPage(1, true);
        const double x = 100, y0 = 1500;
        m.down({x, y0});
        m.step(1);
        // The total pull stays the same however the drag ends. For 250 with 20 slow steps, 150 is
        // covered in two moves of 75 and the other 100 in steps of 5; without slow steps it is two
        // moves of 125.
        const double fastPart = c.pull - 5.0 * c.stepsAtEnd;
        m.move({x, y0 - fastPart / 2});
        m.step(1);
        m.move({x, y0 - fastPart});
        m.step(1);
        for (int i = 1; i <= c.stepsAtEnd; ++i) {
            m.move({x, y0 - fastPart - 5.0 * i});
            m.step(1);
        }
        m.up();
        m.step(1);
        EXPECT_EQ(g->currentPage(), c.pageAfter) << c.pull << " with " << c.stepsAtEnd << " slow steps";
        // Lets the page turn or the spring back come to rest before the next case starts.
        m.wait(2100);
    }
    // Arrows: presses closer than 500 ms count once; the top arrow does nothing on the first page.
    g->gotoPage(1, true);
    m.step(5);
    // One point serves all the presses, including the one on the last page, where the arrow has
    // faded out.
    const platform::Point down = Menu::centre(*m.find("gallery_arrow_bot"));
    m.tapAt(down);
    m.wait(400);
    m.tapAt(down);
    EXPECT_EQ(g->currentPage(), 2);
    // The next press comes 600 ms after the ignored one and about 1000 ms after the first, so it
    // counts whichever of them the 500 ms run from.
    m.wait(600);
    m.tapAt(down);
    EXPECT_EQ(g->currentPage(), 3);
    g->gotoPage(7, true);
    m.wait(600);
    m.tapAt(down);
    m.step(5);
    EXPECT_EQ(g->currentPage(), 7);
    EXPECT_DOUBLE_EQ(m.find("gallery_arrow_bot")->alpha(), 0);
}

// Which pages' pictures are decoded or on their way.
std::vector<int> decodedPages(NavCharacters& g) {
    std::vector<int> pages;
    for (const GalleryFrame& f : g.frames()) {
        const auto* picture = dynamic_cast<const platform::Image*>(f.main.get());
        // Whole-number division turns positions into pages: with six frames a page, position 6
        // gives 1 and position 7 gives 2.
        const int page = (f.position - 1) / NavCharacters::framesPerPage + 1;
        // The creature test comes first because only creature frames are sure to hold an Image;
        // for others the cast may give null.
        if (f.creatureID && picture->late()->wanted() && std::ranges::find(pages, page) == pages.end())
            pages.push_back(page);
    }
    std::ranges::sort(pages);
    return pages;
}

TEST(Gallery, DecodesThePicturesOfThePageShownAndItsNeighboursOnly) {
    DataDir data;
    saveCreatures(data.path, 42);
    Menu m({.dataDir = data.path});
    NavCharacters* g = toGallery(m);
    ASSERT_NE(g, nullptr);
    // The first page has a neighbour on one side only.
    EXPECT_EQ(decodedPages(*g), (std::vector<int>{1, 2}));
    g->gotoPage(4, false);
    // Read before any step, so gotoPage itself must already have asked for the new pages and let
    // go of the old ones.
    EXPECT_EQ(decodedPages(*g), (std::vector<int>{3, 4, 5}));
    m.wait(2100);
    // A picture whose pixels were let go is decoded when it is drawn: the same pixels.
    const platform::Viewport& v = m.engine().stage().viewport();
    const platform::Texture ahead = platform::renderStage(m.engine().stage(), v.pixelWidth, v.pixelHeight);
    // Drops the pixels of every creature, so the second rendering can't draw on anything decoded
    // for the first.
    for (const GalleryFrame& f : g->frames())
        if (f.creatureID) dynamic_cast<platform::Image*>(f.main.get())->late()->drop();
    EXPECT_TRUE(decodedPages(*g).empty());
    const platform::Texture drawn = platform::renderStage(m.engine().stage(), v.pixelWidth, v.pixelHeight);
    EXPECT_TRUE(ahead.pixels == drawn.pixels);
    // Only the page on screen was drawn, so only its pictures came back; the neighbours stay
    // undecoded.
    EXPECT_EQ(decodedPages(*g), (std::vector<int>{4}));
}

TEST(Gallery, ChoosingACreaturePlaysItAndComingBackOpensItsPage) {
    DataDir data;
    // Nine creatures put 8 and 9 on the second page, and the ids equal the positions because the
    // order file is sorted.
    saveCreatures(data.path, 9);
    Menu m({.dataDir = data.path});
    NavCharacters* g = toGallery(m);
    ASSERT_NE(g, nullptr);
    g->gotoPage(2, true);
    m.step(2);
    m.tap(*at(*g, 8).group);
    ASSERT_TRUE(m.waitFor("navLoading"));
    EXPECT_EQ(m.app().store()->getActiveCreatureID(), 8);
    ASSERT_TRUE(m.waitFor("game"));
    m.nav().onExitGameplay();
    ASSERT_TRUE(m.waitFor("navCharacters"));
    m.wait(2500);
    // The scene was made again on return, so it is looked up here rather than read through the
    // earlier pointer.
    EXPECT_EQ(m.current<NavCharacters>()->currentPage(), 2);
    // Home through the back icon forgets the page.
    const platform::Bounds icon = m.nav().getBackIcon()->group()->contentBounds();
    m.tapAt({(icon.xMin + icon.xMax) / 2, (icon.yMin + icon.yMax) / 2});
    NavCharacters* again = toGallery(m);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->currentPage(), 1);
}

TEST(Gallery, AsksForAReviewOnlyOnReturnFromPlayWithMoreThanFourCreatures) {
    struct Case {
        int creatures;
        bool fromPlay;
        bool asks;
    };
    // The cases differ from the first in one condition each: one creature fewer, or no return from
    // play.
    for (const Case& c : {Case{5, true, true}, Case{4, true, false}, Case{5, false, false}}) {
        SCOPED_TRACE(std::to_string(c.creatures) + (c.fromPlay ? " from play" : " from home"));
        DataDir data;
        saveCreatures(data.path, c.creatures);
        // The prompt shows on the store's own devices only; elsewhere the request is a line of the log.
        Menu m({.dataDir = data.path, .flags = {{"printsEnabled", "true"}}});
        // Starts before the gallery is entered, so a request made on entry from home would be
        // caught as well.
        testing::internal::CaptureStdout();
        NavCharacters* g = toGallery(m);
        // The capture has to end before the ASSERT below leaves the test, because googletest
        // allows only one capture of stdout at a time.
        if (g == nullptr) testing::internal::GetCapturedStdout();
        ASSERT_NE(g, nullptr);
        if (c.fromPlay) {
            m.tap(*at(*g, 1).group);
            ASSERT_TRUE(m.waitFor("game"));
            m.nav().onExitGameplay();
            ASSERT_TRUE(m.waitFor("navCharacters"));
        }
        m.wait(1000);
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_EQ(said.find("ask for review") != std::string::npos, c.asks) << said;
    }
}

TEST(Gallery, ThePlusFrameOpensTheFirstFreeSlot) {
    DataDir data;
    saveCreatures(data.path);
    Menu m({.dataDir = data.path});
    NavCharacters* g = toGallery(m);
    ASSERT_NE(g, nullptr);
    // With seven creatures saved, position 8 is the plus, and the slot it opens is 8 too.
    m.tap(*at(*g, 8).group);
    ASSERT_TRUE(m.waitFor("navLoading"));
    EXPECT_EQ(m.app().store()->getActiveCreatureID(), 8);
}

TEST(Gallery, AFullGalleryHasNoPlusUntilACreatureIsDeleted) {
    DataDir data;
    saveCreatures(data.path, 42);
    Menu m({.dataDir = data.path});
    NavCharacters* g = toGallery(m);
    ASSERT_NE(g, nullptr);
    expectLooks(*g, 42);
    m.tap(*m.find("gallery_bin"));
    m.step(2);
    ASSERT_TRUE(g->deleteMode());
    // Both ids are read before the tap: afterwards the frames have moved up, and position 3 shows
    // the creature that was fourth.
    const int deleted = *at(*g, 3).creatureID;
    const int fourth = *at(*g, 4).creatureID;
    m.tap(*at(*g, 3).group);
    m.wait(500);
    // Touches must be accepted again once the frames have closed the gap.
    EXPECT_TRUE(g->touchesEnabled());
    EXPECT_EQ(at(*g, 3).creatureID, fourth);
    EXPECT_TRUE(at(*g, 42).isPlus);
    EXPECT_FALSE(at(*g, 42).whiteBack->visible());  // dark while deleting
    expectLooks(*g, 41);
    // The store forgot the creature but kept its picture.
    const creature::CreatureStore& store = *m.app().store();
    const auto& order = store.getSelectionPositions();
    EXPECT_EQ(order.size(), 41U);
    EXPECT_EQ(std::find(order.begin(), order.end(), deleted), order.end());
    // The slot still exists after the deletion, but as one without a grown creature.
    EXPECT_TRUE(store.slot(deleted).isEmbryonic);
    EXPECT_TRUE(
        std::filesystem::exists(data.path / "documents" / ("creature_" + std::to_string(deleted) + "_pic.jpg")));
    EXPECT_FALSE(
        std::filesystem::exists(data.path / "documents" / ("creature_" + std::to_string(deleted) + "_props.json")));
    // Delete mode off: the plus shows white with its image.
    m.tap(*m.find("gallery_bin"));
    m.step(2);
    EXPECT_FALSE(g->deleteMode());
    EXPECT_TRUE(at(*g, 42).whiteBack->visible());
    EXPECT_TRUE(at(*g, 42).main->visible());
}

TEST(Gallery, DeletingTheOnlyCreatureEndsDeleteModeAndHidesTheBin) {
    DataDir data;
    saveCreatures(data.path, 1);
    Menu m({.dataDir = data.path});
    NavCharacters* g = toGallery(m);
    ASSERT_NE(g, nullptr);
    m.tap(*m.find("gallery_bin"));
    m.step(2);
    ASSERT_TRUE(g->deleteMode());
    // A tap on the plus only ends delete mode.
    m.tap(*at(*g, 2).group);
    m.step(2);
    EXPECT_FALSE(g->deleteMode());
    EXPECT_EQ(m.scene(), "navCharacters");
    // The tap on the plus ended delete mode, so it has to be switched on again before the creature
    // can be deleted.
    m.tap(*m.find("gallery_bin"));
    m.step(2);
    m.tap(*at(*g, 1).group);
    m.wait(500);
    EXPECT_FALSE(g->deleteMode());
    EXPECT_FALSE(m.find("gallery_bin")->visible());
    // With nothing saved the plus moves to position 1, and its back is white again because delete
    // mode has ended by itself.
    expectLooks(*g, 0);
    EXPECT_TRUE(at(*g, 1).whiteBack->visible());
}

}  // namespace
}  // namespace menutest
