/*
 * Owns the Box2D world and keeps one BodyImpl for each display object that has a body, found by
 * the object's address. A step records velocities, runs the library, writes positions back to the
 * objects and only then delivers the contacts gathered on the way. Touch joints are held here by
 * shared records, while callers hold weak ones. Joint records must go before the bodies they refer
 * to, and bodies before the library's world.
 */
#include "platform/physics/world.hpp"

#include <algorithm>
#include <cmath>

#include "platform/display/group.hpp"
#include "platform/engine.hpp"
#include "platform/physics/shapes.hpp"

namespace platform {
namespace {

// Positive because y grows downward on the display.
constexpr float earthGravity = 9.8f;
constexpr int velocityIterations = 8;
constexpr int positionIterations = 3;
// A touch joint that may pull with a thousand times its body's weight follows the finger
// closely without flinging light bodies through walls.
constexpr float touchForcePerKilogram = 1000.0f;

// Reads the pointer that BodyImpl's constructor stored; it is null for a body without one, such as
// the ground.
BodyImpl* bodyOfFixture(b2Fixture* fixture) {
    return reinterpret_cast<BodyImpl*>(fixture->GetBody()->GetUserData().pointer);
}

// The object's own box in local units; a group's is its children's.
Bounds ownBox(const DisplayObject& object) {
    if (object.kind() == DisplayObject::Kind::group) return static_cast<const Group&>(object).childrenBounds();
    return object.localBounds();
}

}  // namespace

void ContactRecorder::record(b2Contact* contact, CollisionEvent::Phase phase) {
    BodyImpl* a = bodyOfFixture(contact->GetFixtureA());
    BodyImpl* b = bodyOfFixture(contact->GetFixtureB());
    if (a == nullptr || b == nullptr || a == b) return;
    // Only noted here: the library is locked during a step, so listeners must wait. The velocities
    // are the saved ones, as the solver may already have changed the current ones.
    pending_.push_back({phase, &a->object(), &b->object(), a->velocityBeforeStep, b->velocityBeforeStep});
}

World::World() : world_(std::make_unique<b2World>(b2Vec2(0, earthGravity))) {
    world_->SetContactListener(&contacts_);
    b2BodyDef ground;
    // A static body without shapes, used as the fixed end of touch joints. It is not in bodies_,
    // so clear leaves it in place.
    ground_ = world_->CreateBody(&ground);
}

World::~World() {
    // Dropping the records first makes the callers' handles expire before the bodies take their
    // library joints with them. The bodies are cleared here, while the world their destructors
    // call still exists.
    joints_.clear();
    bodies_.clear();
}

bool World::addShape(b2Body* body, const DisplayObject& object, const ShapeDef& shape, bool sensor) {
    b2FixtureDef fixture;
    const ShapeDef defaults;
    fixture.density = amount(shape.density, defaults.density);
    fixture.friction = amount(shape.friction, defaults.friction);
    fixture.restitution = amount(shape.bounce, defaults.bounce);
    fixture.isSensor = sensor;
    fixture.filter.categoryBits = shape.filter.category;
    fixture.filter.maskBits = shape.filter.mask;
    fixture.filter.groupIndex = shape.filter.group;

    // A polygon wins over a radius when both are given. A radius of zero or less falls through to
    // the object's box.
    if (shape.polygon.empty() && shape.radius > 0) {
        if (!finite(shape.center)) return false;
        b2CircleShape circle;
        circle.m_p = toMetres(shape.center);
        circle.m_radius = static_cast<float>(shape.radius / scale_);
        // At 380 units a metre a slop of 0.005 m is 1.9 units, so a circle must have a larger
        // radius than that.
        if (!(circle.m_radius > b2_linearSlop)) return false;
        fixture.shape = &circle;
        body->CreateFixture(&fixture);
        return true;
    }
    std::vector<b2Vec2> points;
    if (shape.polygon.empty()) {
        const Bounds box = ownBox(object);
        if (box.empty()) return false;
        for (const Point p : {Point{box.xMin, box.yMin}, Point{box.xMax, box.yMin}, Point{box.xMax, box.yMax},
                              Point{box.xMin, box.yMax}})
            points.push_back(toMetres(p));
    } else {
        // No finite check is needed here, as validatePolygon refuses the whole shape if one point
        // is not finite.
        for (const Point& p : shape.polygon) points.push_back(toMetres(p));
    }
    const auto valid = validatePolygon(points);
    if (!valid) return false;
    b2PolygonShape polygon;
    polygon.Set(valid->corners.data(), static_cast<int>(valid->corners.size()));
    fixture.shape = &polygon;
    body->CreateFixture(&fixture);
    return true;
}

BodyImpl* World::add(DisplayObject& object, const BodyDef& def) {
    // The old body goes before anything is checked, so a call that returns null leaves the object
    // with no body at all.
    remove(object);
    if (!finite(Point{object.x(), object.y()}) || !finite(object.rotation())) return nullptr;
    b2BodyDef raw;
    constexpr b2BodyType types[] = {b2_staticBody, b2_dynamicBody, b2_kinematicBody};
    raw.type = types[static_cast<int>(def.type)];
    raw.position = toMetres({object.x(), object.y()});
    raw.angle = static_cast<float>(object.rotation() * M_PI / 180.0);
    raw.fixedRotation = def.fixedRotation;
    raw.bullet = def.bullet;
    raw.enabled = def.active;
    raw.linearDamping = amount(def.linearDamping);
    raw.angularDamping = amount(def.angularDamping);
    b2Body* body = world_->CreateBody(&raw);
    int made = 0;
    const std::vector<ShapeDef> box(1);
    for (const ShapeDef& shape : def.shapes.empty() ? box : def.shapes)
        made += addShape(body, object, shape, def.sensor) ? 1 : 0;
    // Invalid shapes are skipped one by one: with three shapes of which one is refused, the body
    // is kept with two.
    if (made == 0) {
        world_->DestroyBody(body);
        return nullptr;
    }
    auto impl = std::make_unique<BodyImpl>(*this, object, body, def.sensor);
    BodyImpl* result = impl.get();
    bodies_[&object] = std::move(impl);
    return result;
}

std::vector<std::vector<Point>> World::outlines() const {
    constexpr int circleCorners = 24;
    std::vector<std::vector<Point>> out;
    for (const auto& [object, impl] : bodies_) {
        const b2Body& body = *impl->raw();
        // The body's world is its object's parent.
        const DisplayObject* parent = object->parent();
        auto toContent = [&](const b2Vec2& local) {
            // Goes from the body's frame to its world in metres, then to units, then through the
            // parent to content coordinates. An object without a parent needs no last step.
            const Point p = toUnits(body.GetWorldPoint(local));
            return parent != nullptr ? parent->localToContent(p) : p;
        };
        for (const b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) {
            std::vector<Point> outline;
            if (f->GetType() == b2Shape::e_polygon) {
                const auto* polygon = static_cast<const b2PolygonShape*>(f->GetShape());
                for (int i = 0; i < polygon->m_count; ++i) outline.push_back(toContent(polygon->m_vertices[i]));
            } else if (f->GetType() == b2Shape::e_circle) {
                const auto* circle = static_cast<const b2CircleShape*>(f->GetShape());
                for (int i = 0; i < circleCorners; ++i) {
                    // Corners lie 15 degrees apart, so i = 6 is a quarter turn.
                    const float angle = 2 * b2_pi * static_cast<float>(i) / circleCorners;
                    outline.push_back(
                        toContent(circle->m_p + circle->m_radius * b2Vec2(std::cos(angle), std::sin(angle))));
                }
            }
            out.push_back(std::move(outline));
        }
    }
    return out;
}

BodyImpl* World::find(const DisplayObject& object) const {
    const auto it = bodies_.find(&object);
    return it == bodies_.end() ? nullptr : it->second.get();
}

void World::remove(const DisplayObject& object) {
    const auto it = bodies_.find(&object);
    if (it == bodies_.end()) return;
    // Joints go before the body they hang on.
    std::erase_if(joints_, [&](const std::shared_ptr<TouchJoint::State>& joint) {
        // The library's joint is destroyed as its record is erased, which also expires the
        // caller's TouchJoint.
        if (joint->body != it->second.get()) return false;
        world_->DestroyJoint(joint->joint);
        return true;
    });
    // Runs BodyImpl's destructor, which destroys the library's body; `it` and the BodyImpl are
    // invalid afterwards.
    bodies_.erase(it);
}

void World::clear() {
    for (auto& joint : joints_) world_->DestroyJoint(joint->joint);
    joints_.clear();
    bodies_.clear();
    // Destroying touching bodies can record ended contacts; they are discarded so that the next
    // step does not report them.
    contacts_.take();
}

TouchJoint World::addTouchJoint(BodyImpl& body, Point anchor) {
    if (!finite(anchor)) return {};
    b2MouseJointDef def;
    def.bodyA = ground_;
    def.bodyB = body.raw();
    // The target at creation also fixes which point of the body is held; later targets pull that
    // same point.
    def.target = toMetres(anchor);
    // A body of 2 kg gets a limit of 2000 N. The mass is read once, here.
    def.maxForce = touchForcePerKilogram * body.raw()->GetMass();
    auto state = std::make_shared<TouchJoint::State>();
    b2LinearStiffness(def.stiffness, def.damping, static_cast<float>(state->frequency),
                      static_cast<float>(state->dampingRatio), def.bodyA, def.bodyB);
    state->world = this;
    state->body = &body;
    state->joint = static_cast<b2MouseJoint*>(world_->CreateJoint(&def));
    // A sleeping body would not respond to the new joint.
    body.raw()->SetAwake(true);
    joints_.push_back(state);
    return TouchJoint(state);
}

// The caller must hold its own shared pointer to the state, as TouchJoint::remove does, because
// erasing drops the world's.
void World::removeJoint(TouchJoint::State& state) {
    std::erase_if(joints_, [&](const std::shared_ptr<TouchJoint::State>& joint) {
        if (joint.get() != &state) return false;
        world_->DestroyJoint(joint->joint);
        return true;
    });
}

void World::step() {
    // Must run before the step, since contacts recorded during it copy these values.
    for (auto& [object, body] : bodies_) body->velocityBeforeStep = body->linearVelocity();
    world_->Step(static_cast<float>(frameMs / 1000.0), velocityIterations, positionIterations);
    // While this is set, objectMoved ignores the changes writeBack makes. Otherwise each write
    // would set the body's transform again and wake it, and no body could stay asleep.
    syncing_ = true;
    for (auto& [object, body] : bodies_) body->writeBack();
    syncing_ = false;
    deliver(contacts_.take());
}

void World::deliver(const std::vector<ContactRecorder::Pending>& events) {
    // Listeners may change bodies and remove objects: every turn looks its body up afresh.
    auto tell = [&](CollisionEvent::Phase phase, const Ref<DisplayObject>& self, const Ref<DisplayObject>& other,
                    Point selfVelocity, Point otherVelocity) {
        // An earlier listener may have removed either object, and then this side is not told.
        if (!self || !other) return;
        BodyImpl* body = find(*self);
        if (body == nullptr || !body->listener()) return;
        // Copied, because the listener may remove its own body or replace itself while it runs.
        const CollisionListener listener = body->listener();
        listener({phase, self, other, selfVelocity, otherVelocity});
    };
    for (const auto& e : events) {
        // Each side hears of the contact as `self`, with the velocities swapped to match. If the
        // first listener removes the second object's body, the second turn finds none and is
        // skipped.
        tell(e.phase, e.a, e.b, e.velocityA, e.velocityB);
        tell(e.phase, e.b, e.a, e.velocityB, e.velocityA);
    }
}

}  // namespace platform
