/*
 * Forwards the public physics calls to a World, which owns the bodies and joints, and adds the
 * running switch and checks on input. TouchJoint's methods work through a weak pointer to the
 * world's record of the joint: each locks it first and does nothing once the record is gone.
 */
#include "platform/physics/physics.hpp"

#include "platform/physics/world.hpp"

namespace platform {

Physics::Physics() : world_(std::make_unique<World>()) {}
// Defined here because destroying the unique_ptr needs World's full type, which the header only
// declares.
Physics::~Physics() = default;

void Physics::start() {
    running_ = true;
}
void Physics::pause() {
    running_ = false;
}
// Unlike pause, this empties the world, so a later start begins without bodies; gravity and scale
// stay as set.
void Physics::stop() {
    running_ = false;
    world_->clear();
}

void Physics::setGravity(Point metresPerSecondSquared) {
    if (!finite(metresPerSecondSquared)) return;
    // Gravity is in metres and is not scaled, unlike the velocities of a body.
    world_->raw().SetGravity({float(metresPerSecondSquared.x), float(metresPerSecondSquared.y)});
}
Point Physics::gravity() const {
    const b2Vec2 g = world_->raw().GetGravity();
    return {g.x, g.y};
}
void Physics::setUnitsPerMetre(double units) {
    // Zero is refused because lengths are divided by the scale.
    if (finite(units) && units > 0) world_->setScale(units);
}
double Physics::unitsPerMetre() const {
    return world_->scale();
}

Body* Physics::addBody(DisplayObject& object, const BodyDef& def) {
    return world_->add(object, def);
}
Body* Physics::bodyOf(const DisplayObject& object) const {
    return world_->find(object);
}
void Physics::removeBody(DisplayObject& object) {
    world_->remove(object);
}

TouchJoint Physics::addTouchJoint(DisplayObject& object, Point anchor) {
    BodyImpl* body = world_->find(object);
    if (body == nullptr) return {};
    return world_->addTouchJoint(*body, anchor);
}

void Physics::step() {
    // While paused no collision events are delivered either, as World::step is what hands them
    // out.
    if (running_) world_->step();
}

std::size_t Physics::bodyCount() const {
    return world_->count();
}

std::vector<std::vector<Point>> Physics::outlines() const {
    return world_->outlines();
}

bool TouchJoint::alive() const {
    return !state_.expired();
}

void TouchJoint::setTarget(Point target) const {
    // The world drops the record together with the library's joint, so a successful lock means the
    // joint pointer is still good.
    if (auto s = state_.lock(); s && finite(target)) s->joint->SetTarget(s->world->toMetres(target));
}

Point TouchJoint::target() const {
    if (auto s = state_.lock()) return s->world->toUnits(s->joint->GetTarget());
    return {};
}

void TouchJoint::setMaxForce(double newtons) const {
    if (auto s = state_.lock()) s->joint->SetMaxForce(amount(newtons));
}

namespace {
void applySpring(TouchJoint::State& s) {
    float stiffness = 0, damping = 0;
    // The library wants stiffness and damping, which depend on the body's mass. For 1 kg at 5 Hz
    // and ratio 0.7 they come to about 987 N/m and 44 N s/m. Both follow from the frequency, so
    // either setter recomputes the pair.
    b2LinearStiffness(stiffness, damping, static_cast<float>(s.frequency), static_cast<float>(s.dampingRatio),
                      s.joint->GetBodyA(), s.joint->GetBodyB());
    s.joint->SetStiffness(stiffness);
    s.joint->SetDamping(damping);
}
}  // namespace

void TouchJoint::setFrequency(double hertz) const {
    if (auto s = state_.lock()) {
        s->frequency = amount(hertz);
        applySpring(*s);
    }
}

void TouchJoint::setDampingRatio(double ratio) const {
    if (auto s = state_.lock()) {
        s->dampingRatio = amount(ratio);
        applySpring(*s);
    }
}

void TouchJoint::remove() const {
    if (auto s = state_.lock()) s->world->removeJoint(*s);
}

}  // namespace platform
