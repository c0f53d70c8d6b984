/*
 * Steps sprites through a stage one frame at a time and checks what they show, how they measure
 * and which events reach their listeners. The playback and placement tests share a small sheet of
 * three frames and a helper that builds a sprite whose events are logged as text. A sprite stays
 * on its first entry until play() is called and the stage advances, so the playback tests play,
 * step a known number of frames and compare. The last test needs no sprite: it reads sheet
 * descriptions from files it has just written.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "display_fixture.hpp"
#include "platform/display/image.hpp"
#include "platform/display/sprite.hpp"

namespace platform::testing {
namespace {

struct Sprites : DisplayFixture {
    // Frame 1 fills its 100 x 100 box; frame 2 is a 40 x 30 trimmed rectangle at (70, 80) of its box,
    // overhanging it by 10 on each side it touches.
    std::shared_ptr<const ImageSheet> sheet() {
        SheetDescription d;
        // In each entry the first four numbers place the frame on the sheet and the last four
        // place it in its untrimmed box. The third frame gives no box.
        d.frames = {{0, 0, 100, 100, 0, 0, 100, 100}, {100, 0, 40, 30, 70, 80, 100, 100}, {140, 0, 10, 10}};
        d.contentWidth = 200;
        d.contentHeight = 100;
        // The texture is 100 x 50 pixels for a sheet described as 200 x 100, so the frame numbers
        // above count in the sheet's own units, not in texture pixels.
        return std::make_shared<const ImageSheet>(textures.adopt(solid(100, 50, 255, 255, 255)), d);
    }

    std::vector<std::string> events;
    Sprite* sprite(std::vector<SpriteSequence> sequences) {
        Sprite* s = stage.create<Sprite>(nullptr, sheet(), std::move(sequences));
        s->setListener([this, s](const SpriteEvent& e) {
            // The phase's number picks the name, so this order must match that of SpritePhase.
            static const char* names[] = {"began", "next", "loop", "ended"};
            // An entry such as "next list 2/1" gives the position in the sequence and then the
            // frame on the sheet. The sheet frame is read from the sprite during the call, which
            // shows that the sprite has already changed when its listener runs.
            events.push_back(std::string(names[static_cast<int>(e.phase)]) + " " + e.sequence + " " +
                             std::to_string(e.frame) + "/" + std::to_string(s->sheetFrame()));
        });
        return s;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) stage.advance();
    }
};

TEST_F(Sprites, TrimmedFrameIsPlacedByItsBoxButMeasuredAndHitByItsPixels) {
    Sprite* s = sprite({{"a", 2, 1}});
    s->setPosition(500, 500);  // box centred: [450, 450, 550, 550]
    EXPECT_EQ(s->width(), 100);
    EXPECT_EQ(s->height(), 100);
    const Bounds b = s->contentBounds();
    EXPECT_EQ(b, (Bounds{520, 530, 560, 560}));  // overhangs the box's right edge
    EXPECT_TRUE(s->hits({555, 545}));            // outside the box, on the pixels
    EXPECT_FALSE(s->hits({460, 460}));           // inside the box, off the pixels

    // An image of the same frame behaves alike, also at a display size (scaled about the box).
    Image* image = stage.create<Image>(nullptr, sheet(), 2);
    image->setAnchor(0, 0);
    image->setSize(50, 50);
    EXPECT_EQ(image->contentBounds(), (Bounds{35, 40, 55, 55}));
}

TEST_F(Sprites, UntimedSequenceShowsOneEntryAFrameAndReportsEachPhase) {
    Sprite* s = sprite({{"run", 1, 3, {}, 0, 2}});
    EXPECT_EQ(s->sheetFrame(), 1);
    frames(2);
    EXPECT_TRUE(events.empty());  // nothing runs before play
    s->play();
    // Two passes of three entries take six frames, and the seventh reports the end. The sprite
    // then rests on its last entry.
    frames(7);
    const std::vector<std::string> expected{"began run 1/1", "next run 2/2", "next run 3/3", "loop run 1/1",
                                            "next run 2/2",  "next run 3/3", "ended run 3/3"};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(s->isPlaying());

    // Played again after its end, it starts over.
    s->play();
    frames(2);
    EXPECT_EQ(events.back(), "next run 2/2");
}

TEST_F(Sprites, TimedFrameListAndBounce) {
    // 3 entries in 300 ms: one entry for 100 ms, that is three frames at 30 a second.
    Sprite* s = sprite({{"list", 1, 0, {3, 1, 2}, 300, 0}, {"bounce", 1, 3, {}, 0, 1, LoopDirection::bounce}});
    s->play();
    frames(1);
    EXPECT_EQ(s->sheetFrame(), 3);
    frames(2);
    EXPECT_EQ(s->sheetFrame(), 3);
    frames(1);
    EXPECT_EQ(s->sheetFrame(), 1);
    frames(3);
    // Seven frames have passed by now: frames 1 to 3 showed the first entry, 4 to 6 the second,
    // and the seventh is the first of the third.
    EXPECT_EQ(s->sheetFrame(), 2);

    // Choosing a sequence also stops playback, which is why play() has to follow.
    s->setSequence("bounce");
    EXPECT_FALSE(s->isPlaying());
    s->play();
    std::vector<int> shown;
    for (int i = 0; i < 7; ++i) {
        stage.advance();
        shown.push_back(s->sheetFrame());
    }
    // One bounce pass is 1, 2, 3, 2, 1, with the turning frame shown once. The sixth frame ends it
    // and the sprite stays on 1.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 2, 1, 1, 1}));
    EXPECT_EQ(events.back(), "ended bounce 1/1");
}

TEST_F(Sprites, ListenerMaySwitchOrRemoveTheSpriteAndUnknownNamesAreHarmless) {
    Sprite* s = sprite({{"a", 1, 2}, {"b", 3, 1}});
    s->setListener([s](const SpriteEvent& e) {
        if (e.phase == SpritePhase::loop) {
            // The switch happens inside the sprite's own event call, on the third frame, when "a"
            // starts over. The fourth frame must then carry on with "b".
            s->setSequence("b");
            s->play();
        }
    });
    s->play();
    frames(4);
    EXPECT_EQ(s->sequence(), "b");
    EXPECT_EQ(s->sheetFrame(), 3);

    s->setSequence("no such sequence");
    EXPECT_EQ(s->sequence(), "b");
    s->setFrame(9);  // clamped
    EXPECT_EQ(s->frame(), 1);

    Sprite* doomed = sprite({{"a", 1, 2}});
    int calls = 0;
    doomed->setListener([doomed, &calls](const SpriteEvent& e) {
        ++calls;
        if (e.phase == SpritePhase::next) doomed->removeSelf();
    });
    doomed->play();
    frames(5);
    EXPECT_EQ(calls, 2);  // began, next; nothing after removal
    // The removed sprite is freed only here. The frame after it shows that the stage no longer
    // steps it.
    stage.freeRemoved();
    frames(1);
}

TEST_F(Sprites, SheetDescriptionIsReadFromItsBakedFile) {
    const auto file = assets / "sheet.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read back.
    std::ofstream(file) << R"({"frames": [{"x": 4, "y": 4, "width": 10, "height": 12, "sourceX": 1, "sourceY": 2,
        "sourceWidth": 20, "sourceHeight": 24}], "sheetContentWidth": 64, "sheetContentHeight": 32,
        "frameIndex": {"smile": 1}})";
    const auto d = readSheetDescription(file);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->frames.size(), 1u);
    EXPECT_EQ(d->frames[0].sourceHeight, 24);
    EXPECT_EQ(d->contentWidth, 64);
    EXPECT_EQ(d->frameIndex.at("smile"), 1);

    std::ofstream(assets / "broken.json") << "{\"frames\": 3";
    EXPECT_FALSE(readSheetDescription(assets / "broken.json"));
    EXPECT_FALSE(readSheetDescription(assets / "absent.json"));
}

}  // namespace
}  // namespace platform::testing
