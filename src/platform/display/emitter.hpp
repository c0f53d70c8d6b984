#pragma once

#include <cstdint>
#include <vector>

#include "platform/display/particle_settings.hpp"
#include "platform/display/stage.hpp"

namespace platform {

// Particles in the emitter's own frame, so that they move with it and its group. Emission
// starts at once and advances with the logic frames; the same settings always give the same
// particles. The emitter's own box is a point at its origin.
class Emitter : public DisplayObject, public Stage::Ticking {
  public:
    Emitter(Stage& stage, ParticleSettings settings);
    // From a description file among the assets; a file that cannot be read emits nothing.
    Emitter(Stage& stage, const std::filesystem::path& file);

    void start();
    void stop();  // no new particles; the live ones run out
    [[nodiscard]] bool emitting() const { return emitting_; }
    [[nodiscard]] std::size_t particleCount() const { return particles_.size(); }

    [[nodiscard]] Bounds localBounds() const override { return {0, 0, 0, 0}; }
    void render(RenderContext& context) const override;
    void tick() override;

  private:
    struct Particle {
        Point position, velocity;
        double age = 0, life = 1;
        double startSize = 0, finishSize = 0;
        double startRotation = 0, finishRotation = 0;
        double radial = 0, tangential = 0;
        Color startColor, finishColor;
    };

    double spread(const Spread& s);
    void emit();

    ParticleSettings settings_;
    TextureRef texture_;
    std::vector<Particle> particles_;
    bool emitting_ = true;
    double emitted_ = 0;  // seconds emitting
    double owed_ = 0;     // fractions of a particle not yet emitted
    std::uint32_t seed_ = 1;
};

}  // namespace platform
