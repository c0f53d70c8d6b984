#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/geometry.hpp"
#include "platform/core/ref.hpp"

namespace platform {

class DisplayObject;
class Body;
class World;

enum class BodyType { fixed, dynamic, kinematic };

// Two shapes collide when each one's category shares a bit with the other's mask, unless they
// share a group: a positive group always collides, a negative one never.
struct CollisionFilter {
    std::uint16_t category = 0x0001;
    std::uint16_t mask = 0xFFFF;
    std::int16_t group = 0;
};

// One shape, in the object's local units about its origin. A polygon has 3 to 8 points (more
// are reduced to their convex hull's 8 most significant corners); with no points and a radius
// it is a circle; with neither it is the object's own box.
struct ShapeDef {
    std::vector<Point> polygon;
    double radius = 0;
    Point center;  // of a circle
    double density = 1;
    double friction = 0.3;
    double bounce = 0;
    CollisionFilter filter;
};

struct BodyDef {
    BodyType type = BodyType::dynamic;
    std::vector<ShapeDef> shapes;  // empty: one box shape with default material
    bool sensor = false;
    bool fixedRotation = false;
    bool active = true;
    bool bullet = false;
    double linearDamping = 0;
    double angularDamping = 0;
};

// Delivered after the step to each object of a pair. Velocities are those from before the step,
// so a bounce does not hide how hard the bodies met.
struct CollisionEvent {
    enum class Phase { began, ended };
    Phase phase = Phase::began;
    Ref<DisplayObject> self;
    Ref<DisplayObject> other;
    Point selfVelocity;   // units a second
    Point otherVelocity;  // units a second
};
using CollisionListener = std::function<void(const CollisionEvent&)>;

// A body tied to one display object. It reads the object's x, y and rotation in its parent's
// frame (scale and ancestors play no part) and writes them back after each step; moving the
// object by hand moves the body. It ends when its object is removed.
class Body {
  public:
    virtual ~Body() = default;
    [[nodiscard]] virtual DisplayObject& object() const = 0;

    [[nodiscard]] virtual BodyType type() const = 0;
    virtual void setType(BodyType type) = 0;
    [[nodiscard]] virtual bool active() const = 0;
    virtual void setActive(bool active) = 0;
    [[nodiscard]] virtual bool sensor() const = 0;
    virtual void setSensor(bool sensor) = 0;
    [[nodiscard]] virtual bool fixedRotation() const = 0;
    virtual void setFixedRotation(bool fixed) = 0;
    [[nodiscard]] virtual double linearDamping() const = 0;
    virtual void setLinearDamping(double damping) = 0;
    [[nodiscard]] virtual double angularDamping() const = 0;
    virtual void setAngularDamping(double damping) = 0;
    virtual void setFilter(CollisionFilter filter) = 0;
    virtual void setAwake(bool awake) = 0;

    // Units a second; degrees a second, clockwise.
    [[nodiscard]] virtual Point linearVelocity() const = 0;
    virtual void setLinearVelocity(Point velocity) = 0;
    [[nodiscard]] virtual double angularVelocity() const = 0;
    virtual void setAngularVelocity(double degreesPerSecond) = 0;

    // Forces in newtons, impulses in newton seconds, torques in newton metres, as given; points
    // in the body's world (its object's parent frame).
    virtual void applyForce(Point force, Point at) = 0;
    virtual void applyLinearImpulse(Point impulse, Point at) = 0;
    virtual void applyTorque(double torque) = 0;
    virtual void applyAngularImpulse(double impulse) = 0;

    virtual void setCollisionListener(CollisionListener listener) = 0;
};

// A joint that pulls a body's anchor point towards a target, as a finger drags it. Harmless once
// its body is gone.
class TouchJoint {
  public:
    TouchJoint() = default;
    [[nodiscard]] bool alive() const;
    explicit operator bool() const { return alive(); }
    void setTarget(Point target) const;
    [[nodiscard]] Point target() const;
    void setMaxForce(double newtons) const;
    void setFrequency(double hertz) const;
    void setDampingRatio(double ratio) const;
    void remove() const;

    struct State;  // the world's own record of the joint

  private:
    friend class Physics;
    friend class World;
    explicit TouchJoint(std::weak_ptr<State> state) : state_(std::move(state)) {}
    std::weak_ptr<State> state_;
};

// The physics world: 380 units a metre, gravity 9.8 m/s^2 downward, one step a frame while
// running. Collision events are gathered during the step and delivered after it, when bodies may
// be changed and objects removed freely.
class Physics {
  public:
    static constexpr double defaultUnitsPerMetre = 380;

    Physics();
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    void start();
    void pause();
    // Removes every body and joint.
    void stop();
    [[nodiscard]] bool running() const { return running_; }

    void setGravity(Point metresPerSecondSquared);
    [[nodiscard]] Point gravity() const;
    void setUnitsPerMetre(double units);
    [[nodiscard]] double unitsPerMetre() const;

    // Gives the object a body, replacing the one it had. Null when no shape is valid (a
    // degenerate polygon is refused here rather than handed to the library).
    Body* addBody(DisplayObject& object, const BodyDef& def);
    [[nodiscard]] Body* bodyOf(const DisplayObject& object) const;
    void removeBody(DisplayObject& object);

    // A touch joint at `anchor` (world units) pulling towards it; 5 Hz, damping 0.7, a maximum
    // force of 1000 times the body's mass unless set.
    TouchJoint addTouchJoint(DisplayObject& object, Point anchor);

    // One frame while running: the step, the write-back to objects, then the collision events.
    void step();

    [[nodiscard]] std::size_t bodyCount() const;
    // The outline of every shape of every body, in content units: a polygon's corners, a circle
    // as a polygon of many.
    [[nodiscard]] std::vector<std::vector<Point>> outlines() const;

  private:
    std::unique_ptr<World> world_;
    bool running_ = false;
};

}  // namespace platform
