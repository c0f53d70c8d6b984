/*
 * Builds the whole player in the constructor, from the backdrop up to the close control, and then
 * only reacts to events. A tick fits the view once the first picture is known, while the end of
 * the video, a failure and a tap on the control all lead to close. Closing happens once, and the
 * player is removed before the callback hears of it.
 */
#include "platform/player/full_screen_player.hpp"

#include <algorithm>
#include <utility>

#include "platform/display/circle.hpp"
#include "platform/display/rect.hpp"
#include "platform/display/stage.hpp"
#include "platform/net/network.hpp"

namespace platform {

FullScreenPlayer* FullScreenPlayer::open(Stage& stage, Videos& videos, FullScreenOptions options) {
    auto* player = stage.create<FullScreenPlayer>(nullptr, videos, std::move(options));
    // Without this the tick never comes and the view keeps the full size it was created with.
    stage.addTicking(Ref<DisplayObject>(player), player);
    return player;
}

FullScreenPlayer::FullScreenPlayer(Stage& stage, Videos& videos, FullScreenOptions options)
    : Group(stage), options_(std::move(options)) {
    const Bounds screen = stage.viewport().visibleContent();
    auto* backdrop = stage.create<Rect>(this, screen.width(), screen.height());
    backdrop->setPosition((screen.xMin + screen.xMax) / 2, (screen.yMin + screen.yMax) / 2);
    backdrop->setFill({0, 0, 0, 1});
    backdrop->setTouchListener([](const TouchEvent&) { return true; });
    backdrop->setTapListener([](const TapEvent&) { return true; });

    // The picture leaves the top bar free: a video is drawn above everything, the control too.
    const double top = screen.yMin + barHeight;
    area_ = {screen.xMin, top, screen.xMax, screen.yMax};
    auto* view = videos.create(this, screen.width(), screen.yMax - top);
    view->setPosition((screen.xMin + screen.xMax) / 2, (top + screen.yMax) / 2);
    video_ = view;

    auto* control = stage.create<Circle>(this, barHeight * 0.35);
    control->setFill({0.25, 0.25, 0.25, 1});
    control->setPosition(screen.xMax - barHeight / 2, screen.yMin + barHeight / 2);
    for (double angle : {45.0, -45.0}) {
        auto* stroke = stage.create<Rect>(this, barHeight * 0.45, 8);
        stroke->setPosition(control->x(), control->y());
        stroke->setRotation(angle);
    }
    control->setTapListener([this](const TapEvent&) {
        close(PlayerEnd::closed);
        return true;
    });
    control->setTouchListener([](const TouchEvent&) { return true; });
    closeControl_ = control;

    // Set before loading, so that an event raised by the load itself is not missed. The callback
    // holds a bare this, and the token ties it to the player's life.
    view->setListener(
        [this](const VideoEvent& event) {
            if (event.phase == VideoPhase::ended) close(PlayerEnd::ended);
            if (event.phase == VideoPhase::failed) close(PlayerEnd::failed);
        },
        token());
    if (isWebAddress(options_.source)) {
        view->loadRemote(options_.source);
    } else {
        view->load(options_.source);
    }
    view->play();
}

void FullScreenPlayer::tick() {
    VideoView* view = video_.get();
    if (fitted_ || view == nullptr || !view->picture()) return;
    fitted_ = true;
    const auto& picture = *view->picture();
    if (picture.width <= 0 || picture.height <= 0) return;
    // The smaller ratio makes both sides fit: a 1920 by 1080 picture in an area of 1000 by 1800
    // gets min(0.52, 1.67), so it shows at 1000 by 562.5.
    const double scale = std::min(area_.width() / picture.width, area_.height() / picture.height);
    view->setSize(picture.width * scale, picture.height * scale);
}

void FullScreenPlayer::close(PlayerEnd why) {
    // A second event, or a close from inside removeSelf, ends here, so the callback cannot run
    // twice.
    if (closing_ || !alive()) return;
    closing_ = true;
    // The callback and its owner are taken out of the members first, because nothing may touch the
    // player once removeSelf has run.
    auto onClosed = std::move(options_.onClosed);
    const auto owner = options_.owner;
    removeSelf();
    // Without an owner the callback is called regardless; with one, only while that owner lives.
    if (onClosed && (!owner || owner->alive())) onClosed(why);
}

}  // namespace platform
