#pragma once

namespace platform {

// The time of day, in seconds since 1970. The engine tells it of every frame, so that the
// driver's virtual clock moves with the frames and a replay sees the same times.
class WallClock {
  public:
    virtual ~WallClock() = default;
    [[nodiscard]] virtual double seconds() const = 0;
    [[nodiscard]] double milliseconds() const { return seconds() * 1000.0; }
    virtual void frameAdvanced() {}
};

class SystemWallClock final : public WallClock {
  public:
    [[nodiscard]] double seconds() const override;
};

// Starts at a given second and moves one frame (1/30 s) each engine frame.
class VirtualWallClock final : public WallClock {
  public:
    explicit VirtualWallClock(double startSeconds) : start_(startSeconds) {}
    [[nodiscard]] double seconds() const override;
    void frameAdvanced() override { ++frames_; }

  private:
    double start_;
    long frames_ = 0;
};

}  // namespace platform
