/*
 * Builds small trees of groups and shapes and checks their geometry, their order, their lifetime
 * and what they report to a linked body. Expected bounds are worked out by hand in content units,
 * where y grows downwards. The lifetime tests rely on removal in two steps: removeSelf() takes a
 * subtree out of the stage at once, and freeRemoved() destroys it later. The last test checks by
 * itself how a viewport fits the content to a screen.
 */
#include <gtest/gtest.h>

#include "display_fixture.hpp"
#include "platform/display/circle.hpp"
#include "platform/display/image.hpp"
#include "platform/display/rect.hpp"

namespace platform::testing {
namespace {

using Tree = DisplayFixture;

// Compares within a tiny tolerance, since rotation goes through sines and cosines that do not come
// out exact.
void expectBounds(const Bounds& b, double xMin, double yMin, double xMax, double yMax) {
    EXPECT_NEAR(b.xMin, xMin, 1e-9);
    EXPECT_NEAR(b.yMin, yMin, 1e-9);
    EXPECT_NEAR(b.xMax, xMax, 1e-9);
    EXPECT_NEAR(b.yMax, yMax, 1e-9);
}

TEST_F(Tree, BoundsFollowAnchorsScaleAndRotation) {
    struct Case {
        double anchorX, anchorY, xScale, yScale, rotation;
        Bounds expected;
    };
    // A 100 x 50 box at (200, 300).
    const Case cases[] = {
        {0.5, 0.5, 1, 1, 0, {150, 275, 250, 325}},
        {0, 0, 1, 1, 0, {200, 300, 300, 350}},
        {1, 1, 1, 1, 0, {100, 250, 200, 300}},
        {0, 0, 2, 3, 0, {200, 300, 400, 450}},
        {0, 0, -1, 1, 0, {100, 300, 200, 350}},  // a negative scale mirrors about the origin
        {0.5, 0.5, 1, 1, 90, {175, 250, 225, 350}},
        {0, 0, 1, 1, 90, {150, 300, 200, 400}},  // clockwise: +x turns to +y
    };
    // For the last case the corners run from (0, 0) to (100, 50) about the origin. A quarter turn
    // takes (x, y) to (-y, x), giving x from -50 to 0 and y from 0 to 100, and adding (200, 300)
    // gives [150, 300, 200, 400].
    for (const Case& c : cases) {
        Rect* r = stage.create<Rect>(nullptr, 100, 50);
        r->setPosition(200, 300);
        r->setAnchor(c.anchorX, c.anchorY);
        r->setScale(c.xScale, c.yScale);
        r->setRotation(c.rotation);
        SCOPED_TRACE(::testing::Message() << "anchor " << c.anchorX << "," << c.anchorY << " scale " << c.xScale << ","
                                          << c.yScale << " rotation " << c.rotation);
        const Bounds& e = c.expected;
        expectBounds(r->contentBounds(), e.xMin, e.yMin, e.xMax, e.yMax);
        r->removeSelf();
    }
}

TEST_F(Tree, GroupsTurnAboutTheirOriginIgnoringAnchorsAndCountHiddenChildren) {
    Group* g = stage.create<Group>(nullptr);
    g->setAnchor(0, 0);  // no effect on groups
    Rect* a = stage.create<Rect>(g, 100, 100);
    a->setPosition(50, 50);
    Rect* b = stage.create<Rect>(g, 100, 100);
    b->setPosition(250, 50);
    b->setVisible(false);
    Rect* c = stage.create<Rect>(g, 10, 10);
    c->setPosition(5, 300);
    c->setAlpha(0);
    // In the group's own coordinates a spans 0 to 100, the hidden b reaches x = 300, and the fully
    // transparent c reaches y = 305.
    expectBounds(g->childrenBounds(), 0, 0, 300, 305);
    EXPECT_DOUBLE_EQ(g->width(), 300);
    EXPECT_DOUBLE_EQ(g->height(), 305);

    g->setPosition(1000, 1000);
    g->setScale(2);
    // Scaling by 2 about the origin turns 300 x 305 into 600 x 610, starting at (1000, 1000).
    expectBounds(g->contentBounds(), 1000, 1000, 1600, 1610);
    // Right at once after a change.
    b->setX(450);
    expectBounds(g->contentBounds(), 1000, 1000, 2000, 1610);
    g->setRotation(180);
    g->setScale(1);
    // With b at 450 the children reach x = 500. Half a turn puts them up and to the left of the
    // origin: 1000 - 500 = 500 and 1000 - 305 = 695.
    expectBounds(g->contentBounds(), 500, 695, 1000, 1000);

    // An empty group has no extent and a size of zero.
    Group* empty = stage.create<Group>(nullptr);
    EXPECT_TRUE(empty->contentBounds().empty());
    EXPECT_EQ(empty->width(), 0);
}

TEST_F(Tree, ContentAndLocalPointsRoundTripThroughNestedGroups) {
    Group* outer = stage.create<Group>(nullptr);
    outer->setPosition(100, 200);
    outer->setRotation(30);
    Group* inner = stage.create<Group>(outer);
    // The mirrored, uneven scale under a rotated parent makes a wrong order of transforms show up
    // in the result.
    inner->setScale(-2, 0.5);
    inner->setPosition(10, 20);
    Rect* r = stage.create<Rect>(inner, 10, 10);
    r->setPosition(7, 9);
    const Point p = r->localToContent({3, 4});
    const Point back = r->contentToLocal(p);
    EXPECT_NEAR(back.x, 3, 1e-9);
    EXPECT_NEAR(back.y, 4, 1e-9);
    EXPECT_TRUE(r->hits(r->localToContent({0, 0})));
    // Local coordinates start at the anchor, here the centre, so the 10 x 10 box spans -5 to 5 and
    // 6 lies outside.
    EXPECT_FALSE(r->hits(r->localToContent({6, 0})));
}

TEST_F(Tree, InsertKeepsLocalCoordinatesReparentsAndRaises) {
    Group* left = stage.create<Group>(nullptr);
    left->setPosition(100, 0);
    Group* right = stage.create<Group>(nullptr);
    right->setPosition(500, 0);
    Rect* a = stage.create<Rect>(left, 10, 10);
    a->setPosition(20, 30);
    Rect* b = stage.create<Rect>(left, 10, 10);

    right->insert(*a);
    EXPECT_EQ(a->parent(), right);
    EXPECT_EQ(left->numChildren(), 1u);
    EXPECT_EQ(a->x(), 20);
    // x stays 20 inside the new parent, so on the stage the rectangle jumps from 120 to 520.
    EXPECT_EQ(a->localToContent({0, 0}), (Point{520, 30}));

    // Inserting a child again raises it to the front.
    right->insert(*b);
    right->insert(*a);
    // Indices count from 0 and the front is the last one. With two children, a in front is at
    // index 1.
    EXPECT_EQ(right->indexOf(*a), 1u);
    right->insert(0, *a);
    EXPECT_EQ(right->indexOf(*a), 0u);
    a->toFront();
    EXPECT_EQ(right->indexOf(*a), 1u);
    a->toBack();
    EXPECT_EQ(right->indexOf(*a), 0u);
    right->insert(99, *a);  // clamped
    EXPECT_EQ(right->indexOf(*a), 1u);

    // A group never goes inside its own subtree.
    Group* child = stage.create<Group>(right);
    // The insert is refused and both parents stay as they were. Accepting it would make a loop of
    // parents, cut off from the root.
    child->insert(*right);
    EXPECT_EQ(right->parent(), &stage.root());
    EXPECT_EQ(child->parent(), right);
}

// Counts the frees, to tell removal from freeing.
struct Counted : Rect {
    Counted(Stage& stage, int& frees) : Rect(stage, 10, 10), frees_(frees) {}
    // Writes through a reference to the test's counter, so the object has to be destroyed while
    // that counter still exists.
    ~Counted() override { ++frees_; }
    int& frees_;
};

struct RecordingBody : BodyLink {
    // Counts the calls instead of acting on them, so a test can tell one notice from several.
    int moved = 0, removed = 0;
    void objectMoved() override { ++moved; }
    void objectRemoved() override { ++removed; }
};

TEST_F(Tree, RemovalKillsTheSubtreeAtOnceAndFreesItAtTheEndOfTheFrame) {
    int frees = 0;
    Group* g = stage.create<Group>(nullptr);
    Group* inner = stage.create<Group>(g);
    auto* leaf = stage.create<Counted>(inner, frees);
    Ref<DisplayObject> groupRef(g), leafRef(leaf);
    const LifeToken token = leaf->token();
    RecordingBody body;
    leaf->setBodyLink(&body);
    const std::size_t before = stage.objectCount();

    g->removeSelf();
    EXPECT_FALSE(groupRef);
    EXPECT_FALSE(leafRef);
    EXPECT_FALSE(token.alive());
    EXPECT_EQ(body.removed, 1);
    // The group, its inner group and the leaf leave the count together, although none of them has
    // been destroyed yet.
    EXPECT_EQ(stage.objectCount(), before - 3);
    EXPECT_EQ(frees, 0);
    // The pointer stays usable until the frame ends: a callback may still read its own object.
    EXPECT_EQ(leaf->x(), 0);
    g->removeSelf();  // twice is harmless
    stage.freeRemoved();
    // Only the leaf counts its destruction, so 1 is the whole subtree freed, and freed once
    // despite the second removal.
    EXPECT_EQ(frees, 1);
}

TEST_F(Tree, MovingByHandTellsTheBody) {
    Rect* r = stage.create<Rect>(nullptr, 10, 10);
    RecordingBody body;
    r->setBodyLink(&body);
    r->setX(1);
    r->setY(2);
    r->setPosition(3, 4);
    r->translate(1, 1);
    r->setRotation(10);
    r->set(Prop::x, 5);
    // One notice for each of the six calls above. setPosition() and translate() change two
    // coordinates but report once, and setting x as a property reports just as setX() does.
    EXPECT_EQ(body.moved, 6);
    r->setScale(2);  // bodies ignore scale
    EXPECT_EQ(body.moved, 6);
    // The rectangle is still on the stage when the local body goes out of scope, so the link is
    // cut first.
    r->setBodyLink(nullptr);
}

TEST_F(Tree, PropertiesForTransitionsReachTheMaskAndTheFill) {
    Image* image = stage.create<Image>(nullptr, textures.adopt(solid(4, 4, 255, 255, 255)), 40, 40);
    // The mask has to be in place before its properties are set below.
    image->setMask(Mask{textures.adopt(solid(8, 8, 255, 255, 255))});
    image->set(Prop::maskX, 12);
    image->set(Prop::maskXScale, -1);
    image->set(Prop::fillG, 0.25);
    image->set(Prop::width, 80);
    EXPECT_EQ(image->mask()->x, 12);
    EXPECT_EQ(image->get(Prop::maskXScale), -1);
    EXPECT_EQ(image->fill().g, 0.25);
    EXPECT_EQ(image->width(), 80);
}

TEST_F(Tree, ViewportLetterboxesTheContent) {
    struct Case {
        int width, height;
        double scale, originX, originY;
        Bounds visible;
    };
    const Case cases[] = {
        {768, 1024, 0.5, 0, 0, {0, 0, 1536, 2048}},
        {1536, 1024, 0.5, 384, 0, {-768, 0, 2304, 2048}},  // wide: spare edges left and right
        {768, 2048, 0.5, 0, 512, {0, -1024, 1536, 3072}},  // tall: above and below
    };
    // The content is 1536 x 2048 units and the smaller of the two ratios sets the scale. For 1536
    // x 1024 pixels they are 1 and 0.5, so the content takes 768 pixels of the width. The other
    // 768 are split into 384 on each side, which at 0.5 pixels to a unit shows 768 more units left
    // and right.
    for (const Case& c : cases) {
        Viewport v;
        v.pixelWidth = c.width;
        v.pixelHeight = c.height;
        EXPECT_DOUBLE_EQ(v.scale(), c.scale);
        EXPECT_DOUBLE_EQ(v.originX(), c.originX);
        EXPECT_DOUBLE_EQ(v.originY(), c.originY);
        EXPECT_EQ(v.visibleContent(), c.visible);
    }
}

}  // namespace
}  // namespace platform::testing
