#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/group.hpp"
#include "platform/display/stage.hpp"
#include "platform/video/video.hpp"

namespace platform {

class Rect;

// Why a full-screen player closed.
enum class PlayerEnd { closed, ended, failed };

struct FullScreenOptions {
    std::string source;  // an http(s) address, or a file of the baked resources
    std::function<void(PlayerEnd)> onClosed;
    std::optional<LifeToken> owner;  // the callback dies with it
};

// A video over the whole visible screen on a black backdrop that swallows every touch, with a
// close control above the picture, which keeps its shape in the space it has. It starts playing at once and closes
// itself when the video ends or fails, or when the control is tapped; it then removes itself and says why, once.
class FullScreenPlayer final : public Group, private Stage::Ticking {
  public:
    FullScreenPlayer(Stage& stage, Videos& videos, FullScreenOptions options);

    // Opens one on top of everything (the stage's root); players are made this way.
    static FullScreenPlayer* open(Stage& stage, Videos& videos, FullScreenOptions options);

    void close(PlayerEnd why = PlayerEnd::closed);
    [[nodiscard]] VideoView* video() const { return video_.get(); }
    // The close control, for the driver and tests.
    [[nodiscard]] DisplayObject* closeControl() const { return closeControl_.get(); }

    static constexpr double barHeight = 140;

  private:
    // Once the first picture shows, the view takes its shape.
    void tick() override;

    FullScreenOptions options_;
    Bounds area_;  // where the picture may go, in the player's frame
    bool fitted_ = false;
    Ref<VideoView> video_;
    Ref<DisplayObject> closeControl_;
    bool closing_ = false;
};

}  // namespace platform
