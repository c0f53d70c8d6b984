#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "code_interactions/skate/board_poses.hpp"
#include "code_interactions/toy.hpp"
#include "platform/core/ref.hpp"

namespace platform {
class DisplayObject;
class Group;
class Image;
class Sprite;
}  // namespace platform

namespace code_interactions::skate {

// The skateboard: a board slides in at the left, a tap brings it under the creature, which hops on
// and rides while the street scrolls by behind it and passers-by and obstacles come along; after
// fifteen clips, or a drag to the right or down, it hops off. A board left alone slides away and
// the toy ends.
class SkateToy : public Toy {
  public:
    enum class State { idle, slideToCenter, skate, jumpingOff };
    enum class Scroll { none, accel, run, deccel };

    explicit SkateToy(const ToyServices& services) : Toy(services) {}
    ~SkateToy() override;

    [[nodiscard]] bool hasCheckFrame() const override { return true; }
    void checkFrame() override;
    void destroy() override;
    [[nodiscard]] bool hasInterCharDrag() const override { return true; }
    bool interCharDrag(const std::string& defaultAnim) override;

    // What tests read.
    [[nodiscard]] State state() const { return state_; }
    [[nodiscard]] Scroll scroll() const { return scroll_; }
    [[nodiscard]] double speedFactor() const { return factor_; }
    [[nodiscard]] int rideClipCount() const { return rideClips_; }
    [[nodiscard]] int idleCount() const { return idleCount_; }
    [[nodiscard]] platform::DisplayObject* board() const;
    [[nodiscard]] platform::DisplayObject* passing() const;
    [[nodiscard]] const std::vector<std::string>& clipsStarted() const { return started_; }
    // The tap on the board, as its touch handler runs it.
    void tapBoard();

    static constexpr int clipsPerRide = 15;
    static constexpr int idleLookFrame = 200;
    static constexpr double dragGuardMs = 600;

  private:
    void begin() override;

    struct Passer {
        platform::Ref<platform::DisplayObject> obj;
        double speed = 0;
        bool isFront = false;
        std::string myName;
    };

    void resetRide();
    void buildBoard();
    void buildScenery();
    platform::Group* figure(platform::Group* parent, const std::string& type, double shX, double shY, double offX,
                            double offY, double alpha);
    void lookAtBoard();
    void clipStep(std::optional<std::string> requested = {}, bool force = false);
    void sendObject(const std::string& clip);
    void addClipEvents(const std::string& clip);
    void playSound(const std::string& id);
    void fadeOutSound(const std::string& id, double ms);
    void startAccel();
    void startDeccel();
    void startChickenRun();
    void detachChicken();
    void applyBoardPose();
    void scrollStep();
    void endStep();
    [[nodiscard]] std::string legsType() const;
    [[nodiscard]] double objWidth(const platform::DisplayObject& o) const;

    bool started_flag_ = false;
    bool destroyed_ = false;
    int idleLimitLong_ = 340;
    int idleLimitShort_ = 204;

    State state_ = State::idle;
    int idleCount_ = 0;
    int frameCount_ = 0;
    bool ending_ = false;
    double factor_ = 0;
    Scroll scroll_ = Scroll::none;
    int rideClips_ = 0;
    int totalClips_ = 0;
    std::deque<std::string> history_;
    std::optional<BoardPoseTable> coord_;
    int lastObstacle_ = -1;
    int lastPasser_ = -1;
    std::optional<Passer> passing_;
    double lastDrag_ = 0;
    bool chickenListener_ = false;
    std::vector<std::string> started_;

    platform::Ref<platform::Image> board_;
    platform::Ref<platform::Image> shadow_;
    platform::Ref<platform::Group> scenery_;
    std::vector<platform::Ref<platform::Image>> city_;
    double cityW_ = 0;
    std::vector<platform::Ref<platform::Image>> columns_;
    std::vector<platform::Ref<platform::Image>> roadLines_;
    std::vector<Passer> obstacles_;
    std::vector<Passer> passers_;
    platform::Ref<platform::Sprite> chicken_;
    double hideX_ = 0;
};

}  // namespace code_interactions::skate
