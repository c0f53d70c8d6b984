/*
 * Steps a physics world by hand and checks how bodies and display objects drive each other. A step
 * covers a thirtieth of a second and moves the objects; a change made to an object is taken over
 * by its body in a later step. Lengths are in content units, 380 to the metre, with y growing
 * downwards, and many expected values follow from these two numbers. The stage holds the objects
 * and the world holds the bodies, so several tests remove one side and check that the other lets
 * go. The last test renders the outlines and looks at single pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/display/font_library.hpp"
#include "platform/display/group.hpp"
#include "platform/display/rect.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"
#include "platform/physics/body_outlines.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/offscreen.hpp"

namespace platform {
namespace {

struct PhysicsTest : ::testing::Test {
    TextureCache textures;
    FontLibrary fonts;
    Stage stage{textures, fonts};
    Physics physics;  // after the stage: bodies go before their objects

    PhysicsTest() { physics.start(); }

    // The position is the centre of the box: with the default size, x = 0 covers -50 to 50. A null
    // parent puts it directly on the stage.
    Rect* box(double x, double y, double w = 100, double h = 100) {
        auto* r = stage.create<Rect>(nullptr, w, h);
        r->setPosition(x, y);
        return r;
    }
    // A shape with neither polygon nor radius takes the object's own box. The result is null when
    // the body is refused.
    Body* dynamicBox(double x, double y, ShapeDef shape = {}) {
        return physics.addBody(*box(x, y), {.shapes = {shape}});
    }
    // The floor is 20 high around y, so its top lies at y - 10, and it reaches from x = -1000 to
    // 1000. A default box comes to rest with its centre at y - 60.
    Body* floorAt(double y, ShapeDef shape = {}) {
        return physics.addBody(*box(0, y, 2000, 20), {.type = BodyType::fixed, .shapes = {shape}});
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) physics.step();
    }
};

TEST_F(PhysicsTest, BodiesFallAtNinePointEightMetresASecondSquared) {
    Body* body = dynamicBox(0, 0);
    ASSERT_NE(body, nullptr);
    steps(30);
    // One second of 30 steps at 380 units a metre (the stepper sums velocities frame by frame).
    EXPECT_NEAR(body->object().y(), 9.8 / 900 * 465 * 380, 1);
    EXPECT_NEAR(body->linearVelocity().y, 9.8 * 380, 1);
    EXPECT_EQ(body->object().x(), 0);
    EXPECT_EQ(physics.bodyCount(), 1u);
}

TEST_F(PhysicsTest, MovingTheObjectMovesTheBodyAndKeepsItsVelocity) {
    physics.setGravity({0, 0});
    Body* body = dynamicBox(0, 0);
    body->setLinearVelocity({300, 0});
    steps(3);
    // 300 units a second for three steps, a tenth of a second, is 30 units.
    EXPECT_NEAR(body->object().x(), 30, 1e-3);
    body->object().setPosition(500, 700);
    body->object().setRotation(45);
    steps(3);
    // The velocity is not turned with the object: it still moves 30 units along x, and y stays at
    // 700.
    EXPECT_NEAR(body->object().x(), 530, 1e-3);
    EXPECT_NEAR(body->object().y(), 700, 1e-3);
    EXPECT_NEAR(body->object().rotation(), 45, 1e-3);
    EXPECT_NEAR(body->linearVelocity().x, 300, 1e-3);
}

TEST_F(PhysicsTest, MovingAnObjectWakesWhatRestsOnIt) {
    Body* floor = floorAt(1000);
    // The box starts 10 units above its resting place at 940, so it settles early and has most of
    // the four seconds to fall asleep.
    Body* resting = dynamicBox(0, 930);
    steps(120);  // long enough to fall asleep on the floor
    const double settled = resting->object().y();
    floor->object().setY(1500);
    steps(10);
    // A sleeping body would hang in the air once its floor is gone. Awake, it falls about 228
    // units in ten steps, far beyond the 20 asked for.
    EXPECT_GT(resting->object().y(), settled + 20);
}

TEST_F(PhysicsTest, ABodyUsesItsPlaceInTheParentAndSurvivesReparenting) {
    physics.setGravity({0, 0});
    auto* far = stage.create<Group>(nullptr);
    far->setPosition(1000, 500);
    // Neither scale nor rotation of the parent may show in the result. Motion is counted in the
    // parent's coordinates, so 30 units a second adds 1 to x in one step and leaves y alone.
    far->setScale(3);
    far->setRotation(30);
    Rect* r = stage.create<Rect>(far, 100, 100);
    r->setPosition(10, 20);
    Body* body = physics.addBody(*r, {});
    body->setLinearVelocity({30, 0});
    steps(1);
    EXPECT_NEAR(r->x(), 11, 1e-3);
    EXPECT_NEAR(r->y(), 20, 1e-3);
    auto* other = stage.create<Group>(nullptr);
    // The object keeps its local position of 11 in the new parent, and its body keeps the
    // velocity, so the next step brings it to 12.
    other->insert(*r);
    steps(1);
    EXPECT_EQ(physics.bodyOf(*r), body);
    EXPECT_NEAR(r->x(), 12, 1e-3);
}

TEST_F(PhysicsTest, CollisionsArriveAfterTheStepWithTheVelocityFromBeforeTheBounce) {
    // The circle's radius is half the width of the box it belongs to. It falls 440 units before it
    // touches the floor's top at 490, which makes it about 1800 units a second fast.
    const ShapeDef bouncy{.radius = 50, .bounce = 1};
    Body* floor = floorAt(500, {.bounce = 1});
    Body* ball = physics.addBody(*box(0, 0), {.shapes = {bouncy}});
    struct Seen {
        CollisionEvent::Phase phase;
        double velocityBefore, velocityNow;
        bool otherIsFloor;
    };
    std::vector<Seen> seen;
    int floorHeard = 0;
    ball->setCollisionListener([&](const CollisionEvent& e) {
        // The event carries the speed from before the contact, while the body already has the new
        // one. Storing both shows that the listener runs after the step.
        seen.push_back({e.phase, e.selfVelocity.y, ball->linearVelocity().y, e.other.get() == &floor->object()});
    });
    floor->setCollisionListener([&](const CollisionEvent& e) {
        ++floorHeard;
        EXPECT_EQ(e.other.get(), &ball->object());
    });
    steps(60);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].phase, CollisionEvent::Phase::began);
    EXPECT_GT(seen[0].velocityBefore, 1000);  // falling when it met the floor
    EXPECT_LT(seen[0].velocityNow, 0);        // and already bounced back when told
    EXPECT_TRUE(seen[0].otherIsFloor);
    EXPECT_EQ(seen[1].phase, CollisionEvent::Phase::ended);
    // Each contact event is told to both partners, so the two counts must agree.
    EXPECT_EQ(floorHeard, static_cast<int>(seen.size()));
}

TEST_F(PhysicsTest, AListenerMayRemoveItsObjectAndTheBodyEndsWithIt) {
    Body* floor = floorAt(300);
    Body* falling = dynamicBox(0, 0);
    // The reference does not keep the object alive. It turns false once the object is removed,
    // even before freeRemoved releases it.
    Ref<DisplayObject> object = &falling->object();
    int heard = 0;
    falling->setCollisionListener([&](const CollisionEvent& e) {
        ++heard;
        e.self->removeSelf();
    });
    floor->setCollisionListener([&](const CollisionEvent&) { ++heard; });
    steps(60);
    EXPECT_FALSE(object);
    EXPECT_EQ(physics.bodyCount(), 1u);
    // The floor heard "began" once; "ended" for a removed partner is dropped.
    EXPECT_EQ(heard, 2);
    // Stepping on after the object is freed shows that the world no longer reaches for it.
    stage.freeRemoved();
    steps(5);
}

TEST_F(PhysicsTest, DegeneratePolygonsAreRefusedBeforeTheLibrarySeesThem) {
    const double nan = std::nan("");
    // The sizes are in content units. In the welded case the close corners are 0.1 apart, about
    // 0.00026 m, so merging them leaves two points and no area. The sliver covers just 0.125
    // square units.
    const std::vector<std::pair<const char*, ShapeDef>> refused = {
        {"two points", {.polygon = {{0, 0}, {50, 0}}}},
        {"collinear", {.polygon = {{0, 0}, {50, 0}, {100, 0}}}},
        {"welded together", {.polygon = {{0, 0}, {0.1, 0}, {50, 50}, {50.1, 50}}}},
        {"a sliver", {.polygon = {{0, 0}, {0.5, 0}, {0, 0.5}}}},
        {"not a number", {.polygon = {{0, 0}, {nan, 0}, {0, 50}}}},
        {"a dot of a circle", {.radius = 0.5}},
    };
    for (const auto& [name, shape] : refused) {
        SCOPED_TRACE(name);
        EXPECT_EQ(physics.addBody(*box(0, 0), {.shapes = {shape}}), nullptr);
    }
    auto* empty = stage.create<Group>(nullptr);
    EXPECT_EQ(physics.addBody(*empty, {}), nullptr);  // no box to take
    EXPECT_EQ(physics.bodyCount(), 0u);

    // Many corners are reduced to eight; a bad shape among good ones is left out.
    ShapeDef round;
    // Twenty corners, 18 degrees apart, on a circle of radius 100.
    for (int i = 0; i < 20; ++i)
        round.polygon.push_back({100 * std::cos(i * M_PI / 10), 100 * std::sin(i * M_PI / 10)});
    EXPECT_NE(physics.addBody(*box(0, 0), {.shapes = {round}}), nullptr);
    // The two-point polygon is dropped, and the empty definition beside it supplies the object's
    // box, so the body is still made.
    EXPECT_NE(physics.addBody(*box(0, 0), {.shapes = {refused[0].second, {}}}), nullptr);
}

TEST_F(PhysicsTest, NumbersThatAreNotFiniteNeverReachTheLibrary) {
    const double nan = std::nan(""), inf = INFINITY;
    Rect* lost = box(nan, 0);
    EXPECT_EQ(physics.addBody(*lost, {}), nullptr);

    floorAt(500);
    // Bad values in a definition don't refuse the body, unlike the bad position above.
    Body* body =
        physics.addBody(*box(0, 0), {.shapes = {{.density = -1, .friction = nan, .bounce = -2}}, .linearDamping = -5});
    ASSERT_NE(body, nullptr);
    body->object().setX(nan);
    body->object().setRotation(inf);
    body->setLinearVelocity({nan, 0});
    body->setAngularVelocity(inf);
    body->applyForce({inf, 0}, {0, 0});
    body->applyLinearImpulse({0, 0}, {nan, 0});
    body->applyTorque(nan);
    body->setLinearDamping(nan);
    // A joint with a bad target is not made, and the handle that comes back tests false.
    EXPECT_FALSE(physics.addTouchJoint(body->object(), {nan, 0}));
    TouchJoint joint = physics.addTouchJoint(body->object(), {0, 0});
    joint.setTarget({inf, inf});
    joint.setFrequency(-5);
    physics.setGravity({nan, 9.8});
    steps(60);
    // The bad numbers were dropped: the body landed on the floor as if nothing had happened.
    EXPECT_NEAR(body->linearVelocity().y, 0, 1);
    EXPECT_GE(body->linearDamping(), 0);
    // Finds the body again through its object, so the link between the two must have survived as
    // well.
    EXPECT_TRUE(std::isfinite(physics.bodyOf(body->object())->linearVelocity().x));
}

// Each alone, so that no other call of the same frame can hide a number that went through.
TEST_F(PhysicsTest, EachNumberThatIsNotFiniteIsDroppedOnItsOwn) {
    const double nan = std::nan("");
    const std::vector<std::pair<const char*, std::function<void(Body&)>>> pokes = {
        {"velocity",
         [&](Body& b) {
             b.setLinearVelocity({nan, 0});
         }},
        {"torque", [&](Body& b) { b.applyTorque(nan); }},
        {"angular impulse", [&](Body& b) { b.applyAngularImpulse(nan); }},
        {"gravity",
         [&](Body&) {
             physics.setGravity({0, nan});
         }},
    };
    for (const auto& [name, poke] : pokes) {
        Body* body = dynamicBox(0, 0);
        poke(*body);
        steps(3);
        const DisplayObject& o = body->object();
        EXPECT_TRUE(std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.rotation())) << name;
        // Three steps of normal gravity move it about 25 units down, so a dropped number must also
        // leave gravity as it was.
        EXPECT_GT(o.y(), 0) << name << ": it falls as before";
        // Removing the object takes its body along, so the next case starts at the same place
        // without touching this one.
        body->object().removeSelf();
    }
}

TEST_F(PhysicsTest, BodySettingsChangeWhileRunning) {
    floorAt(500);
    Body* sensor = dynamicBox(-500, 300);
    Body* frozen = dynamicBox(0, 0);
    Body* parked = dynamicBox(500, 0);
    int sensed = 0;
    sensor->setSensor(true);
    // Adds one for each contact that begins and nothing for one that ends.
    sensor->setCollisionListener([&](const CollisionEvent& e) { sensed += e.phase == CollisionEvent::Phase::began; });
    frozen->setType(BodyType::fixed);
    parked->setActive(false);
    steps(60);
    // The floor's lower edge is at 510 and the box reaches 50 above its centre, so beyond 600 it
    // is wholly through.
    EXPECT_GT(sensor->object().y(), 600);  // fell through the floor, but felt it
    EXPECT_EQ(sensed, 1);
    EXPECT_EQ(frozen->object().y(), 0);
    EXPECT_EQ(parked->object().y(), 0);
    EXPECT_EQ(frozen->type(), BodyType::fixed);
    EXPECT_FALSE(parked->active());

    parked->setActive(true);
    parked->setLinearDamping(50);
    steps(10);
    EXPECT_GT(parked->object().y(), 0);
    // Without damping, ten steps would bring it to about 1241 units a second.
    EXPECT_LT(parked->linearVelocity().y, 100);  // heavily damped

    physics.setGravity({0, 0});
    // Placed beyond the floor's end at x = 1000, so no contact can turn it.
    Body* spinner = dynamicBox(2000, 0);
    spinner->setFixedRotation(true);
    spinner->applyAngularImpulse(10);
    steps(5);
    EXPECT_EQ(spinner->object().rotation(), 0);
    spinner->setFixedRotation(false);
    // A second impulse is given because the first was spent while rotation was locked.
    spinner->applyAngularImpulse(10);
    steps(5);
    EXPECT_GT(spinner->object().rotation(), 0);  // clockwise, as drawn
}

TEST_F(PhysicsTest, FiltersDecideWhoCollides) {
    struct Case {
        const char* name;
        CollisionFilter floor, falling;
        bool collide;
    };
    // Both masks have to admit the other's category: 6 is 2 + 4 and so includes category 2, while
    // 4 does not. A shared group overrides the masks, negative to keep apart, positive to collide
    // even with masks of 0.
    const std::vector<Case> cases = {
        {"defaults", {}, {}, true},
        {"masks agree", {.category = 1, .mask = 6}, {.category = 2, .mask = 1}, true},
        {"the floor ignores it", {.category = 1, .mask = 4}, {.category = 2, .mask = 1}, false},
        {"it ignores the floor", {.category = 1, .mask = 6}, {.category = 2, .mask = 4}, false},
        {"a negative group never", {.group = -3}, {.group = -3}, false},
        {"a positive group always",
         {.category = 1, .mask = 0, .group = 2},
         {.category = 2, .mask = 0, .group = 2},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarting ends the bodies of the case before, so each pair is alone in the world.
        physics.stop();
        physics.start();
        floorAt(500, {.filter = c.floor});
        Body* falling = dynamicBox(0, 300, {.filter = c.falling});
        steps(60);
        // Held by the floor, the box rests at 440; otherwise two seconds of falling take it far
        // past 500.
        EXPECT_EQ(falling->object().y() < 500, c.collide);
    }
}

TEST_F(PhysicsTest, ATouchJointPullsItsBodyToTheTarget) {
    physics.setGravity({0, 0});
    Body* body = dynamicBox(0, 0);
    TouchJoint joint = physics.addTouchJoint(body->object(), {0, 0});
    ASSERT_TRUE(joint);
    joint.setTarget({300, -200});
    steps(60);
    EXPECT_NEAR(body->object().x(), 300, 5);
    EXPECT_NEAR(body->object().y(), -200, 5);
    EXPECT_NEAR(joint.target().x, 300, 1e-3);

    body->object().removeSelf();
    // No step lies between the removal and this check: the joint ends together with the body, and
    // the handle notices at once.
    EXPECT_FALSE(joint);
    joint.setTarget({0, 0});  // harmless once its body is gone
    EXPECT_EQ(physics.bodyCount(), 0u);
}

TEST_F(PhysicsTest, StoppingTheWorldEndsEveryBody) {
    Rect* r = box(0, 0);
    physics.addBody(*r, {});
    floorAt(500);
    physics.stop();
    EXPECT_EQ(physics.bodyCount(), 0u);
    // The object outlives its body and must not keep a link to it.
    EXPECT_EQ(r->bodyLink(), nullptr);
    r->setX(5);  // an object without a body moves freely
    // Stepping a stopped world is allowed and changes nothing.
    physics.step();
    EXPECT_EQ(r->x(), 5);
}

// The debug drawing: every shape's outline in content units, through its body's parent, drawn over
// the whole picture.
TEST_F(PhysicsTest, OutlinesOfEveryShapeAreDrawnOverThePicture) {
    auto* group = stage.create<Group>(nullptr);
    group->setPosition(100, 50);
    auto* r = stage.create<Rect>(group, 40, 20);
    r->setPosition(10, 10);
    physics.addBody(*r, {.type = BodyType::fixed});
    physics.addBody(*box(600, 600), {.type = BodyType::fixed, .shapes = {{.radius = 50}}});
    auto outlines = physics.outlines();
    ASSERT_EQ(outlines.size(), 2u);
    // The test does not depend on the order of the outlines. The box has four points and the
    // circle more, so sorting by size puts the box first.
    std::sort(outlines.begin(), outlines.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
    Bounds box, round;
    for (const Point& p : outlines[0]) box.add(p);
    for (const Point& p : outlines[1]) round.add(p);
    EXPECT_EQ(outlines[0].size(), 4u);
    // The parent's offset is added: 100 + 10 - 20 for the left edge, and 50 + 10 + 10 for the
    // bottom.
    EXPECT_NEAR(box.xMin, 90, 1e-3);
    EXPECT_NEAR(box.yMax, 70, 1e-3);
    EXPECT_NEAR(round.xMax, 650, 1e-3);
    EXPECT_NEAR(round.yMin, 550, 1e-3);

    // A white cover over everything: the outline still shows, inside it the cover does.
    stage.create<Rect>(nullptr, 4000, 4000)->setFill({1, 1, 1});
    // Created after the cover, so it is drawn on top of it.
    stage.create<BodyOutlines>(nullptr, physics);
    const Texture picture = renderStage(stage, 768, 1024);  // one pixel to two units
    auto at = [&](int x, int y) {
        // Pixels lie row by row with four bytes each; the fourth is left out of the result.
        const auto i = (static_cast<std::size_t>(y) * picture.width + x) * 4;
        return std::array<int, 3>{picture.pixels[i], picture.pixels[i + 1], picture.pixels[i + 2]};
    };
    // Pixel (45, 30) is the point (90, 60), halfway down the box's left edge. Strong red with
    // little blue tells the outline from the white cover.
    EXPECT_GT(at(45, 30)[0], 200);
    EXPECT_LT(at(45, 30)[2], 120) << "the outline on the box's left edge";
    // This is the point (110, 60), the middle of the box, which must be pure white because only
    // the outline is drawn.
    EXPECT_EQ(at(55, 30), (std::array<int, 3>{255, 255, 255}));
    EXPECT_LT(at(325, 300)[2], 120) << "the outline on the circle's right edge";
}

}  // namespace
}  // namespace platform
