/*
 * Simulates a pool of particles around the emitter's origin and draws them with one texture.
 * tick() moves and ages the live particles, drops those whose life is over, then emits new ones
 * while emission is on. render() leaves the pool alone and blends each particle between its start
 * and finish values by age. The random values come from spread(), which advances one seed, so the
 * order of its calls decides how a particle looks.
 */
#include "platform/display/emitter.hpp"

#include <cmath>

#include "platform/display/texture_cache.hpp"
#include "platform/engine.hpp"
#include "platform/render/render_context.hpp"

namespace platform {

namespace {
double mix(double a, double b, double t) {
    return a + (b - a) * t;
}
}  // namespace

Emitter::Emitter(Stage& stage, ParticleSettings settings)
    : DisplayObject(Kind::emitter, stage), settings_(std::move(settings)) {
    if (!settings_.texture.empty()) texture_ = stage.textures().load(settings_.texture);
}

namespace {
ParticleSettings readOrNothing(TextureCache& textures, const std::filesystem::path& file) {
    if (auto settings = readParticleSettings(textures.resolve(file))) {
        // The picture is named beside the description, as the assets name it.
        if (!settings->texture.empty()) settings->texture = file.parent_path() / settings->texture.filename();
        return *settings;
    }
    textures.noteMissing(file);
    ParticleSettings none;
    // With no room in the pool, tick() never reaches emit(), whatever the other settings hold.
    none.maxParticles = 0;
    return none;
}
}  // namespace

Emitter::Emitter(Stage& stage, const std::filesystem::path& file)
    : Emitter(stage, readOrNothing(stage.textures(), file)) {}

// Resets the clock for the duration but keeps the live particles and the owed fraction.
void Emitter::start() {
    emitting_ = true;
    emitted_ = 0;
}

void Emitter::stop() {
    emitting_ = false;
}

double Emitter::spread(const Spread& s) {
    // A small generator of our own: the same emitter gives the same particles everywhere.
    seed_ = seed_ * 1664525u + 1013904223u;
    // The upper 24 bits give a unit from 0 to just under 1. A value of 10 with a variance of 2
    // thus gives 8 up to just under 12.
    const double unit = static_cast<double>(seed_ >> 8) / static_cast<double>(1u << 24);
    return s.value + s.variance * (unit * 2 - 1);
}

void Emitter::emit() {
    const ParticleSettings& s = settings_;
    Particle p;
    // Braced lists evaluate left to right, which fixes the order of the draws; plain function
    // arguments would leave it open.
    p.position = {spread({0, s.positionVariance.x}), spread({0, s.positionVariance.y})};
    const double angle = spread(s.angle) * M_PI / 180;
    const double speed = spread(s.speed);
    p.velocity = {std::cos(angle) * speed, -std::sin(angle) * speed};  // y grows downward
    // The floor keeps the division by life in render() away from zero.
    p.life = std::max(0.01, spread(s.lifespan));
    p.startSize = std::max(0.0, spread(s.startSize));
    p.finishSize = std::max(0.0, spread(s.finishSize));
    p.startRotation = spread(s.rotationStart);
    p.finishRotation = spread(s.rotationEnd);
    p.radial = spread(s.radialAcceleration);
    p.tangential = spread(s.tangentialAcceleration);
    auto color = [&](const ColorSpread& c) {
        return Color{std::clamp(spread({c.value.r, c.variance.r}), 0.0, 1.0),
                     std::clamp(spread({c.value.g, c.variance.g}), 0.0, 1.0),
                     std::clamp(spread({c.value.b, c.variance.b}), 0.0, 1.0),
                     std::clamp(spread({c.value.a, c.variance.a}), 0.0, 1.0)};
    };
    p.startColor = color(s.startColor);
    p.finishColor = color(s.finishColor);
    particles_.push_back(p);
}

void Emitter::tick() {
    const double dt = frameMs / 1000;
    for (Particle& p : particles_) {
        p.age += dt;
        const double distance = std::hypot(p.position.x, p.position.y);
        // A particle exactly at the origin has no outward direction, and dividing by its distance
        // would give NaN.
        const Point radial = distance > 0 ? Point{p.position.x / distance, p.position.y / distance} : Point{};
        const Point tangential{-radial.y, radial.x};
        p.velocity.x += (settings_.gravity.x + radial.x * p.radial + tangential.x * p.tangential) * dt;
        p.velocity.y += (settings_.gravity.y + radial.y * p.radial + tangential.y * p.tangential) * dt;
        p.position.x += p.velocity.x * dt;
        p.position.y += p.velocity.y * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });

    if (!emitting_) return;
    // As many particles a second as keep the pool full over one lifespan.
    const double rate = settings_.maxParticles / std::max(0.01, settings_.lifespan.value);
    // A pool of 100 with a lifespan of 2 s makes 50 a second, so a frame of 20 ms would owe one
    // particle.
    owed_ += rate * dt;
    while (owed_ >= 1 && static_cast<int>(particles_.size()) < settings_.maxParticles) {
        emit();
        owed_ -= 1;
    }
    // A full pool leaves its debt unpaid; the cap prevents a burst once there is room again.
    owed_ = std::min(owed_, 1.0);
    emitted_ += dt;
    // A negative duration emits until stop() is called.
    if (settings_.duration >= 0 && emitted_ >= settings_.duration) emitting_ = false;
}

void Emitter::render(RenderContext& context) const {
    if (!texture_) return;
    const Color& f = fill();
    for (const Particle& p : particles_) {
        const double t = std::clamp(p.age / p.life, 0.0, 1.0);
        const double half = mix(p.startSize, p.finishSize, t) / 2;
        const Color c{mix(p.startColor.r, p.finishColor.r, t) * f.r, mix(p.startColor.g, p.finishColor.g, t) * f.g,
                      mix(p.startColor.b, p.finishColor.b, t) * f.b, mix(p.startColor.a, p.finishColor.a, t) * f.a};
        context.particle(texture_, p.position, half, mix(p.startRotation, p.finishRotation, t), c, settings_.additive);
    }
}

}  // namespace platform
