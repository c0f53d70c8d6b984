#pragma once

#include <array>
#include <optional>
#include <string>

#include "code_interactions/toy.hpp"
#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"
#include "platform/input/events.hpp"
#include "platform/physics/physics.hpp"
#include "platform/time/timers.hpp"

namespace common {
struct SoundDef;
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
class DanceToy : public Toy {
  public:
    // Where the toy is in its story: the player falling in (or the ball coming down), waiting for a
    // tap, the tune playing, stopped by a tap or played to its end, going away, gone.
    enum class State { arriving, waiting, dancing, stopped, finished, leaving, ended };

    // `only` plays that dance (an index into `dances`) instead of drawing one.
    explicit DanceToy(const ToyServices& services, std::optional<std::size_t> only = {}) : Toy(services), only_(only) {}
    ~DanceToy() override;

    [[nodiscard]] bool hasCheckFrame() const override { return true; }
    void checkFrame() override;
    void destroy() override;

    // What tests read.
    [[nodiscard]] State state() const { return state_; }
    // Between a tap on the player and its tune: the click sounds, and touches are not taken.
    [[nodiscard]] bool clicking() const { return clicking_; }
    [[nodiscard]] const DanceInfo& dance() const { return dances[danceIndex_]; }
    [[nodiscard]] bool disco() const { return danceIndex_ == 3; }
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
    void begin() override;
    [[nodiscard]] std::vector<common::SoundDef> soundDefs() const;
    void buildPlayer();
    void buildBall();
    void watchFall();
    void lowerBall();
    void land();
    void ballDown();
    bool playerTouch(const platform::TouchEvent& e);
    void playerHit(const platform::CollisionEvent& e);
    void startMusic();
    void musicStopped(State next);
    void react();
    void leave();
    void play(const std::string& id, bool stopFirst = true);
    [[nodiscard]] bool dragged() const;
    [[nodiscard]] bool gramophone() const;

    std::optional<std::size_t> only_;
    platform::Lifetime life_;
    std::size_t danceIndex_ = 0;
    State state_ = State::arriving;
    bool clicking_ = false;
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
