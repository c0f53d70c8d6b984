/*
 * Takes photos with the camera icon and checks the card that appears: its stamp, its buttons and
 * the ways to close it. Each test hides the strip, taps the icon and waits through takePhoto, then
 * closes the card by button, back key or nav icon. A closed card gives the strip back, unless the
 * nav icon leaves the scene as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "play_fixture.hpp"

namespace {

using apptest::DataDir;
using playtest::Play;

drive::DriveOptions android(const std::filesystem::path& data) {
    drive::DriveOptions o = apptest::gameOptions(data);
    o.platform = "android";
    return o;
}

// Takes a photo with the camera icon and waits for the card to land.
void takePhoto(Play& p) {
    p.hideStrip();
    p.tapAt(Play::centre(*p.scene().snapshot()->icon()));
    p.step(40);
}

TEST(Camera, ANewCreaturesStampIsEmptyCellsTurnedInTurnAndWithoutSavingOneButtonStandsInTheMiddle) {
    DataDir data;
    Play p(data.path);
    p.enter();
    ASSERT_FALSE(HasFatalFailure());
    p.g.app().settings().setSavePhotos(false);
    // The setting is read when the scene is made: a new visit.
    p.hideStrip();
    p.g.tapIcon();
    ASSERT_TRUE(p.g.waitFor("navCharacters"));
    p.g.chooseFirst();
    ASSERT_TRUE(p.g.waitFor("game"));
    p.step(150);

    takePhoto(p);
    // Fetched only now, because the second visit made a new scene with its own camera.
    game::Snapshot& camera = *p.scene().snapshot();
    ASSERT_TRUE(camera.isActive());
    ASSERT_NE(camera.stamp(), nullptr);
    int empty = 0;
    int index = 0;
    for (std::size_t i = 0; i < camera.stamp()->numChildren(); ++i) {
        const platform::DisplayObject& cell = camera.stamp()->child(i);
        if (cell.name() != "stamp_empty") continue;
        ++empty;
        // Only empty cells advance the index, and positions run from 1 to 6 and start over. Index
        // 0 is position 1 and upright, index 1 is position 2 and turned by 180, and index 6 is
        // position 1 again.
        const int position = index % 6 + 1;
        EXPECT_EQ(cell.rotation(), position % 2 == 0 ? 180 : 0) << "cell " << index;
        ++index;
    }
    EXPECT_EQ(empty, 36);
    EXPECT_EQ(p.g.countOf("polaroid_save"), 0);
    EXPECT_EQ(p.g.countOf("polaroid_cancel"), 1);
    platform::Group* card = camera.polaroid();
    // The cancel button is drawn last, in the middle of the card.
    EXPECT_NEAR(card->child(card->numChildren() - 1).x(), 500, 1e-6);

    p.g.tap("polaroid_cancel");
    p.step(30);
    EXPECT_FALSE(camera.isActive());
    // The card is gone once closed, so the card pointer above must not be used from here on.
    EXPECT_EQ(camera.polaroid(), nullptr);
    EXPECT_TRUE(p.scene().dnaIsVisible());
}

TEST(Camera, TheBackKeyClosesThePhotoAndTheIconClosesItAndLeaves) {
    DataDir data;
    Play p(android(data.path));
    p.enter();
    ASSERT_FALSE(HasFatalFailure());
    takePhoto(p);
    ASSERT_TRUE(p.scene().snapshot()->isActive());
    // The back key closes just the photo and stays in the game scene; the nav icon further down
    // does both in one tap.
    p.g.key("back");
    p.step(10);
    EXPECT_EQ(p.g.scene(), "game");
    EXPECT_FALSE(p.scene().snapshot()->isActive());
    EXPECT_TRUE(p.scene().dnaIsVisible());

    takePhoto(p);
    ASSERT_TRUE(p.scene().snapshot()->isActive());
    p.g.tapIcon();
    ASSERT_TRUE(p.g.waitFor("navCharacters"));
}

}  // namespace
