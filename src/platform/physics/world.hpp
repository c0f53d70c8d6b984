/*
 * Ties Box2D bodies to display objects, with a single scale turning display units into metres and
 * back. World owns the b2World and one BodyImpl for each object, found by the object's address.
 * Contacts that the library reports are kept by a ContactRecorder as pending events, which World
 * then delivers as collision events. Touch joints share their state between World and the handles
 * given out.
 */
#pragma once

#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/display/object.hpp"
#include "platform/physics/physics.hpp"

namespace platform {

class World;

// The library asserts on numbers that are not finite, and aborts: everything handed to it passes here.
inline bool finite(double v) {
    return std::isfinite(v);
}
inline bool finite(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}
// A non-negative finite amount, else the fallback.
inline float amount(double v, double fallback = 0) {
    // A comparison with NaN is false and infinity is not finite, so both take the fallback:
    // amount(-3) gives 0, amount(NaN, 1) gives 1, and amount(0) stays 0.
    return static_cast<float>(finite(v) && v >= 0 ? v : fallback);
}

// A body tied to its display object through the object's body link.
class BodyImpl final : public Body, public BodyLink {
  public:
    BodyImpl(World& world, DisplayObject& object, b2Body* body, bool sensor);
    ~BodyImpl() override;

    [[nodiscard]] DisplayObject& object() const override { return object_; }
    [[nodiscard]] b2Body* raw() const { return body_; }

    [[nodiscard]] BodyType type() const override;
    void setType(BodyType type) override;
    [[nodiscard]] bool active() const override { return body_->IsEnabled(); }
    void setActive(bool active) override { body_->SetEnabled(active); }
    [[nodiscard]] bool sensor() const override { return sensor_; }
    void setSensor(bool sensor) override;
    [[nodiscard]] bool fixedRotation() const override { return body_->IsFixedRotation(); }
    void setFixedRotation(bool fixed) override { body_->SetFixedRotation(fixed); }
    [[nodiscard]] double linearDamping() const override { return body_->GetLinearDamping(); }
    // A negative damping would speed the body up, so it becomes 0, which leaves the body undamped.
    void setLinearDamping(double d) override { body_->SetLinearDamping(amount(d)); }
    [[nodiscard]] double angularDamping() const override { return body_->GetAngularDamping(); }
    void setAngularDamping(double d) override { body_->SetAngularDamping(amount(d)); }
    void setFilter(CollisionFilter filter) override;
    void setAwake(bool awake) override { body_->SetAwake(awake); }

    [[nodiscard]] Point linearVelocity() const override;
    void setLinearVelocity(Point velocity) override;
    [[nodiscard]] double angularVelocity() const override;
    // Box2D itself works in radians a second: 180 here corresponds to about 3.14 there.
    void setAngularVelocity(double degreesPerSecond) override;

    void applyForce(Point force, Point at) override;
    void applyLinearImpulse(Point impulse, Point at) override;
    void applyTorque(double torque) override;
    void applyAngularImpulse(double impulse) override;

    void setCollisionListener(CollisionListener listener) override { listener_ = std::move(listener); }
    // Refers to the stored function, not a copy: a later setCollisionListener changes what the
    // reference shows.
    [[nodiscard]] const CollisionListener& listener() const { return listener_; }

    void objectMoved() override;
    void objectRemoved() override;

    // The velocity at the start of the current step, in units a second.
    Point velocityBeforeStep;
    // Writes the body's place back to its object.
    void writeBack();

  private:
    World& world_;
    DisplayObject& object_;
    // The b2World owns this memory and frees its bodies when it is destroyed, so the pointer must
    // not be used after that.
    b2Body* body_;
    // Kept here because Box2D holds the sensor flag on each fixture, not on the body.
    bool sensor_;
    CollisionListener listener_;
};

struct TouchJoint::State {
    World* world = nullptr;
    BodyImpl* body = nullptr;
    b2MouseJoint* joint = nullptr;
    double frequency = 5;
    // At 1 the spring would settle without overshoot; below 1 it swings a little past its target
    // first.
    double dampingRatio = 0.7;
};

// Gathers contacts during the step, for delivery after it.
class ContactRecorder final : public b2ContactListener {
  public:
    // Box2D locks its world while it reports contacts, so bodies cannot be made or destroyed at
    // that moment. Copying what a listener needs into this record lets it run once the lock is
    // gone.
    struct Pending {
        CollisionEvent::Phase phase = CollisionEvent::Phase::began;
        Ref<DisplayObject> a, b;
        Point velocityA, velocityB;
    };
    void BeginContact(b2Contact* contact) override { record(contact, CollisionEvent::Phase::began); }
    // Box2D also calls this outside a step, when a touching body is destroyed or disabled, so
    // record must not count on a step being under way.
    void EndContact(b2Contact* contact) override { record(contact, CollisionEvent::Phase::ended); }
    // Leaves an empty list behind, so each event is handed out once, and contacts recorded during
    // delivery go into the new list instead of growing the one being walked.
    std::vector<Pending> take() { return std::exchange(pending_, {}); }

  private:
    void record(b2Contact* contact, CollisionEvent::Phase phase);
    std::vector<Pending> pending_;
};

class World {
  public:
    World();
    ~World();

    [[nodiscard]] double scale() const { return scale_; }
    // toMetres divides by this, so it must not be zero. Existing bodies are not touched: their
    // places stay the same in metres and read as other units afterwards.
    void setScale(double unitsPerMetre) { scale_ = unitsPerMetre; }
    // With a scale of 30, 60 units become 2 metres, and toUnits turns 2 metres back into 60. The
    // narrowing to float can lose the last digits on the way.
    [[nodiscard]] b2Vec2 toMetres(Point p) const { return {float(p.x / scale_), float(p.y / scale_)}; }
    [[nodiscard]] Point toUnits(const b2Vec2& v) const { return {double(v.x) * scale_, double(v.y) * scale_}; }

    BodyImpl* add(DisplayObject& object, const BodyDef& def);
    [[nodiscard]] BodyImpl* find(const DisplayObject& object) const;
    void remove(const DisplayObject& object);
    void clear();

    TouchJoint addTouchJoint(BodyImpl& body, Point anchor);
    void removeJoint(TouchJoint::State& state);

    void step();
    [[nodiscard]] std::size_t count() const { return bodies_.size(); }
    [[nodiscard]] std::vector<std::vector<Point>> outlines() const;
    [[nodiscard]] bool syncing() const { return syncing_; }

    b2World& raw() { return *world_; }

  private:
    void deliver(const std::vector<ContactRecorder::Pending>& events);
    bool addShape(b2Body* body, const DisplayObject& object, const ShapeDef& shape, bool sensor);

    double scale_ = Physics::defaultUnitsPerMetre;
    ContactRecorder contacts_;  // outlives the library's world, which points to it
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;  // the fixed end of touch joints
    // The unique_ptr keeps a BodyImpl at one address when the map grows, so pointers from add and
    // find stay valid until removal. Declared after world_, entries still left at the end are
    // destroyed before it.
    std::unordered_map<const DisplayObject*, std::unique_ptr<BodyImpl>> bodies_;
    std::vector<std::shared_ptr<TouchJoint::State>> joints_;
    bool syncing_ = false;
};

}  // namespace platform
