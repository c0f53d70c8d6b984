/*
 * Binds one display object to one Box2D body and converts between the display's units and degrees
 * and the library's metres and radians. Moves made by hand come in through objectMoved, and the
 * world calls writeBack after a step to carry the result the other way. Setters drop values that
 * are not finite before the library sees them. The object's link and the body's user data both
 * point here, so this object must keep its address for life.
 */
#include <cmath>

#include "platform/physics/world.hpp"

namespace platform {
namespace {

constexpr double degreesPerRadian = 180.0 / M_PI;

}  // namespace

BodyImpl::BodyImpl(World& world, DisplayObject& object, b2Body* body, bool sensor)
    : world_(world), object_(object), body_(body), sensor_(sensor) {
    body_->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
    object_.setBodyLink(this);
}

BodyImpl::~BodyImpl() {
    // The link is cleared only while it is still ours, so a link to another body survives.
    if (object_.bodyLink() == this) object_.setBodyLink(nullptr);
    world_.raw().DestroyBody(body_);
}

BodyType BodyImpl::type() const {
    switch (body_->GetType()) {
        case b2_staticBody:
            return BodyType::fixed;
        case b2_kinematicBody:
            return BodyType::kinematic;
        default:
            return BodyType::dynamic;
    }
}

void BodyImpl::setType(BodyType type) {
    // Indexed by BodyType, so the order must follow that enum: dynamic is 1 and picks
    // b2_dynamicBody.
    constexpr b2BodyType types[] = {b2_staticBody, b2_dynamicBody, b2_kinematicBody};
    body_->SetType(types[static_cast<int>(type)]);
}

void BodyImpl::setSensor(bool sensor) {
    sensor_ = sensor;
    for (b2Fixture* f = body_->GetFixtureList(); f != nullptr; f = f->GetNext()) f->SetSensor(sensor);
}

// Replaces the filter of every shape, including those that were given different ones in their
// ShapeDef.
void BodyImpl::setFilter(CollisionFilter filter) {
    b2Filter raw;
    raw.categoryBits = filter.category;
    raw.maskBits = filter.mask;
    raw.groupIndex = filter.group;
    for (b2Fixture* f = body_->GetFixtureList(); f != nullptr; f = f->GetNext()) f->SetFilterData(raw);
}

Point BodyImpl::linearVelocity() const {
    return world_.toUnits(body_->GetLinearVelocity());
}

void BodyImpl::setLinearVelocity(Point velocity) {
    if (!finite(velocity)) return;
    body_->SetLinearVelocity(world_.toMetres(velocity));
}

double BodyImpl::angularVelocity() const {
    return body_->GetAngularVelocity() * degreesPerRadian;
}

void BodyImpl::setAngularVelocity(double degreesPerSecond) {
    if (!finite(degreesPerSecond)) return;
    // 90 degrees a second becomes about 1.571 radians a second.
    body_->SetAngularVelocity(static_cast<float>(degreesPerSecond / degreesPerRadian));
}

void BodyImpl::applyForce(Point force, Point at) {
    if (!finite(force) || !finite(at)) return;
    // The force is already in newtons and goes in unscaled; only the point is converted. The last
    // argument wakes a sleeping body, which would otherwise ignore the force.
    body_->ApplyForce({float(force.x), float(force.y)}, world_.toMetres(at), true);
}

void BodyImpl::applyLinearImpulse(Point impulse, Point at) {
    if (!finite(impulse) || !finite(at)) return;
    body_->ApplyLinearImpulse({float(impulse.x), float(impulse.y)}, world_.toMetres(at), true);
}

void BodyImpl::applyTorque(double torque) {
    if (finite(torque)) body_->ApplyTorque(static_cast<float>(torque), true);
}

void BodyImpl::applyAngularImpulse(double impulse) {
    if (finite(impulse)) body_->ApplyAngularImpulse(static_cast<float>(impulse), true);
}

void BodyImpl::objectMoved() {
    if (world_.syncing()) return;  // our own write-back
    // Moved by hand: the body jumps there and keeps its velocity. Bodies resting against it are
    // woken, or they would hang in the air where it used to be.
    // A place that is not a number would abort the library; the body stays where it was.
    if (!finite(Point{object_.x(), object_.y()}) || !finite(object_.rotation())) return;
    const auto angle = static_cast<float>(object_.rotation() / degreesPerRadian);
    body_->SetTransform(world_.toMetres({object_.x(), object_.y()}), angle);
    body_->SetAwake(true);
    // SetTransform leaves the contact list as the last step found it, so the neighbours at the old
    // place can still be reached here.
    for (b2ContactEdge* edge = body_->GetContactList(); edge != nullptr; edge = edge->next)
        if (edge->contact->IsTouching()) edge->other->SetAwake(true);
}

void BodyImpl::objectRemoved() {
    // Destroys this body: nothing may touch a member after the call.
    world_.remove(object_);
}

void BodyImpl::writeBack() {
    // A step never moves a static body, so its object already holds the right place.
    if (body_->GetType() == b2_staticBody) return;
    const Point p = world_.toUnits(body_->GetPosition());
    object_.setPosition(p.x, p.y);
    object_.setRotation(body_->GetAngle() * degreesPerRadian);
}

}  // namespace platform
