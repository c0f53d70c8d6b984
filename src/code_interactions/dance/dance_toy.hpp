#pragma once

#include <array>
#include <optional>
#include <string>

#include "code_interactions/legacy_toy.hpp"
#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"
#include "platform/input/events.hpp"
#include "platform/physics/physics.hpp"
#include "platform/time/timers.hpp"

namespace app {
class App;
}
namespace creature {
class Animations;
}
namespace common {
class SoundsTable;
}
namespace platform {
class DisplayObject;
class Emitter;
class Group;
class Image;
class Rect;
class Sprite;
}  // namespace platform

namespace code_interactions::dance {

// One of the four dances: the creature's clip, its tune and what plays it.
struct DanceInfo {
    const char* clip = nullptr;
    const char* music = nullptr;
    const char* image = nullptr;  // empty for the mirror ball
    double w = 0, h = 0;
    double xFromHalf = 0;
    const char* style = "";
};

inline constexpr std::array<DanceInfo, 4> dances{{
    {"danceFlamenco", "dance_flamenco.mp3", "stereo.png", 636, 291, 420, "stereo"},
    {"danceBallet", "dance_ballet.mp3", "gramophone.png", 562, 716, 420, "gramophone"},
    {"danceHindi", "dance_hindi.mp3", "retro_stereo.png", 425, 301, 500, "stereo"},
    {"danceDisco", "dance_disco.mp3", "", 0, 0, 0, ""},
}};

// The weighted list the dance is drawn from: each dance once, and twice more each one that
// differs from the dance played last.
std::vector<int> danceDrawList(const std::optional<std::string>& lastDance);

// The mirror ball on its sheet, sequence "flash" looping through its four phases, at full
// content size under either image size.
platform::Sprite* createDiscoBall(platform::Stage& stage, platform::Group* parent, const std::string& dir);

// The dance toy: a music player falls in behind the creature (or a mirror ball comes down on a
// cord), a tap plays its tune and the creature dances to it, another tap stops it; left alone long
// enough it goes away by itself.
class DanceToy : public game::LegacyToy {
  public:
    // `only` plays that dance (an index into `dances`) instead of drawing one.
    explicit DanceToy(app::App& app, std::optional<std::size_t> only = {}) : app_(app), only_(only) {}
    ~DanceToy() override;

    void start(const game::interParams& params) override;
    [[nodiscard]] bool hasCheckFrame() const override { return true; }
    void checkFrame() override;
    void destroy() override;

    // What tests read.
    [[nodiscard]] const DanceInfo& dance() const { return dances[danceIndex_]; }
    [[nodiscard]] bool disco() const { return danceIndex_ == 3; }
    [[nodiscard]] bool leaving() const { return leaving_; }
    [[nodiscard]] bool playing() const { return playing_; }
    [[nodiscard]] bool finished() const { return finished_; }
    [[nodiscard]] bool danced() const { return danced_; }
    [[nodiscard]] bool landed() const { return landed_; }
    [[nodiscard]] bool enabled() const { return enabled_; }
    [[nodiscard]] int idleCount() const { return idleCount_; }
    [[nodiscard]] int idleLimit() const;
    [[nodiscard]] platform::Group* player() const;
    [[nodiscard]] platform::Group* ball() const;
    [[nodiscard]] platform::Emitter* emitter() const;
    // The tap, as the touch handlers run it; true for the player, false for the ball.
    void tap(bool onPlayer);

    static constexpr double fallWatchMs = 50;
    static constexpr double landBelowY = 800;
    static constexpr double tapMaxDist = 150;
    static constexpr double clickToMusicMs = 600;
    static constexpr double cordH = 840;
    static constexpr double cordLength = 700;
    static constexpr int idleFramesStopped = 200;

  private:
    void buildPlayer();
    void buildBall();
    void watchFall();
    void land();
    bool playerTouch(const platform::TouchEvent& e);
    void playerHit(const platform::CollisionEvent& e);
    void startMusic();
    void musicStopped();
    void react();
    void leave();
    void play(const std::string& id, bool stopFirst = true);
    [[nodiscard]] common::SoundsTable* sounds() const;
    [[nodiscard]] creature::Animations* anim() const;
    [[nodiscard]] bool dragged() const;
    long pick(long n);

    app::App& app_;
    std::optional<std::size_t> only_;
    game::interParams p_;
    platform::Lifetime life_;
    std::size_t danceIndex_ = 0;
    bool started_ = false;
    bool leaving_ = false;
    bool destroyed_ = false;
    bool playing_ = false;
    bool finished_ = false;
    bool danced_ = false;
    bool landed_ = false;
    bool enabled_ = true;
    int idleCount_ = 0;
    int frameCount_ = 0;
    std::optional<double> lastHitSound_;
    std::optional<platform::Point> touchStart_;
    platform::TimerHandle fallWatch_;

    platform::Ref<platform::Group> player_;
    platform::Ref<platform::Image> playerImage_;
    platform::Ref<platform::Image> shadow_;
    platform::Ref<platform::Group> ball_;
    platform::Ref<platform::Sprite> ballSprite_;
    platform::Ref<platform::Emitter> emitter_;
    platform::Ref<platform::Rect> dark_;
    double finalY_ = 0;
    double initY_ = 0;
};

}  // namespace code_interactions::dance
