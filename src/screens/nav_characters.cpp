/*
 * Shows the creature gallery: pages of frames, one per creature slot, that are dragged or turned
 * with arrows, and a bin that switches to deleting. `onCreate` builds it hidden behind a curtain,
 * `onShow` connects the handlers and fades the curtain, and a choice or a step back fades it in
 * again before navigation goes on. A frame's `position`, not its place in `frames_`, says which
 * slot it fills; deleting shifts the positions, slides the groups and then sorts the list.
 * `touchesEnabled_` holds taps back while such a change is under way.
 */
#include "screens/nav_characters.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "common/folders.hpp"
#include "common/geometry.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"

namespace screens {
namespace {

using platform::ScenePhase;
using platform::TouchPhase;

const std::string galleryDir = std::string(common::navImgDir) + "navCharacters/";
constexpr double pictureSide = 0.9 * NavCharacters::frameSide;
// A frame under a finger swells to this.
constexpr double pressedScale = 1.1;

}  // namespace

NavCharacters::NavCharacters(app::App& app) : NavScene(app.navigation()), app_(app) {}

// Builds from back to front, and the order matters: the frames need `pages_` and `framesGroup_`,
// the decoding needs the frames, and the bin looks at the frames to decide whether it shows. The
// content stays invisible until `onShow` starts to lift the curtain.
void NavCharacters::onCreate() {
    const common::ScreenMetrics& s = app_.screen();
    platform::Stage& stage = app_.engine().stage();
    slotCount_ = app_.settings().profile.max_num_creatures;
    // The play scene stays until the next scene has entered, so it is still there when it was the one left.
    cameFromPlay_ = app_.engine().scenes().find("game") != nullptr;

    auto* background = stage.create<platform::Rect>(&view(), s.screenW, s.screenH);
    background->setAnchor(0, 0);
    background->setPosition(s.leftEdge, s.topEdge);
    background->setFill(common::backColor);
    background->setName("gallery_background");

    auto* content = stage.create<platform::Group>(&view());
    content->setName("gallery_content");
    content->setVisible(false);
    content_ = content;

    auto* pages = stage.create<platform::Group>(content);
    pages->setName("gallery_pages");
    app_.slots().initTransitions(*pages);
    pages_ = pages;
    // Rounds up, so a partly filled last page counts: with six frames to a page, 14 slots make (14
    // + 5) / 6 = 3 pages.
    pageCount_ = (slotCount_ + framesPerPage - 1) / framesPerPage;
    // An invisible sheet as high as the pages together, still open to touches, so a drag can also
    // begin between the frames.
    auto* pagesBack = stage.create<platform::Rect>(pages, s.screenW, pageCount_ * s.screenH);
    pagesBack->setAnchor(0, 0);
    pagesBack->setPosition(s.leftEdge, 0);
    pagesBack->setVisible(false);
    pagesBack->setHitTestable(true);
    pagesBack->setName("gallery_page_back");
    auto* framesGroup = stage.create<platform::Group>(pages);
    framesGroup_ = framesGroup;
    pages->setY(s.topEdge);

    // The sounds table belongs to the pages' group, and `playSound` looks it up there, so it is
    // filled under the same attachment.
    auto& owned = pages->attached<common::OwnedResources>();
    owned.soundsTable = std::make_unique<common::SoundsTable>();
    std::vector<common::SoundDef> sounds;
    for (const char* id :
         {"bin_select", "char_creation", "delete_char", "selection_screen_down", "selection_screen_up"})
        sounds.push_back({.id = id, .fileName = std::string(id) + ".mp3"});
    app_.sounds().loadSounds(*owned.soundsTable, sounds, common::navSndDir);

    buildFrames();
    decodeNear(navigation().lastPageOnCharacters.value_or(1));

    auto& hooks = pages->attached<common::DragHooks>();
    // Keeps the latest drag step, because `pagesDragEnded` judges by it whether the finger was
    // still moving fast at the end.
    hooks.touchMoved = [this](platform::DisplayObject&) {
        if (platform::Group* p = pages_.get()) lastDragStep_ = p->attached<common::DragHooks>().dragMoveY.value_or(0);
    };
    hooks.touchEnd = [this](platform::DisplayObject&, std::optional<bool>) { pagesDragEnded(); };
    auto& listener = pages->attached<common::ListenerObject>();
    listener.touch = [this](const platform::TouchEvent& e) { return pagesTouch(e); };
    // In delete mode, a tap that reaches the pages rather than a creature's frame ends that mode.
    listener.tap = [this](const platform::TapEvent&) {
        if (deleteMode_ && touchesEnabled_) toggleDeleteMode();
        return true;
    };

    botArrow_ = createPageArrow(false);
    topArrow_ = createPageArrow(true);
    buildBin();

    // Made last in the view, so it lies over the content, and opaque from the start: nothing of
    // the building shows before the fade in `onShow`.
    auto* curtain = stage.create<platform::Rect>(&view(), s.screenW, s.screenH);
    curtain->setAnchor(0, 0);
    curtain->setPosition(s.leftEdge, s.topEdge);
    curtain->setFill(common::backColor);
    curtain->setName("gallery_curtain");
    app_.slots().initTransitions(*curtain);
    curtain_ = curtain;
}

// Gives the centre of a slot within the pages' group, positions counting from 1. Three rows fill a
// screen height, and a page lies one `screenH` below the one before. With six to a page, position
// 9 has index 8: page 1 counted from 0, row 1, left column.
platform::Point NavCharacters::gridPoint(int position) const {
    const common::ScreenMetrics& s = app_.screen();
    const double free = s.screenH - 3 * frameSide;
    const double r = common::twoDistMatch(-s.topEdge, 0, 340, 0.4, 0.6);
    // The height left over is split into two outer margins m and two gaps g = m * r, so 2m + 2g =
    // free. With 300 free and r = 0.5, m is 100 and g is 50.
    const double m = free / (2 * r + 2);
    const double g = m * r;
    // The columns stand as far apart as the rows, but not more than 190.
    const double c = std::min(g, 190.0);
    const int index = position - 1;
    const int page = index / framesPerPage;
    const int row = (index % framesPerPage) / 2;
    const double y = m + frameSide / 2 + page * s.screenH + row * (frameSide + g);
    const double x = position % 2 == 1 ? s.halfW - frameSide / 2 - c / 2 : s.halfW + frameSide / 2 + c / 2;
    return {x, y};
}

// Makes one frame per slot and deals the stored creatures out in their order. The first frame left
// without a creature becomes the plus, and those after it stay dark and empty; with the slots full
// there is no plus. Without a store the order is empty, so the plus comes first.
void NavCharacters::buildFrames() {
    platform::Stage& stage = app_.engine().stage();
    creature::CreatureStore* store = app_.store();
    std::vector<int> order;
    if (store != nullptr) {
        store->checkSelectionPositions();
        order = store->getSelectionPositions();
    }
    std::size_t cursor = 0;
    bool parked = false;
    frames_.clear();
    slotPositions_.clear();
    for (int i = 1; i <= slotCount_; ++i) {
        GalleryFrame frame;
        frame.position = i;
        auto* group = stage.create<platform::Group>(framesGroup_.get());
        group->setName("gallery_frame");
        app_.slots().initTransitions(*group);
        frame.group = group;
        auto* white = stage.create<platform::Image>(group, galleryDir + "frame_back_white.png", frameSide, frameSide);
        auto* dark = stage.create<platform::Image>(group, galleryDir + "frame_back_dark.png", frameSide, frameSide);
        frame.whiteBack = white;
        frame.darkBack = dark;

        platform::Image* picture = nullptr;
        std::optional<int> id;
        // Passes over ids whose screenshot does not load, so they leave no hole. With the order 4,
        // 7, 9 and no picture for 7, the frames show 4 and 9, and the third is the plus.
        while (!parked && cursor < order.size() && picture == nullptr) {
            id = order[cursor++];
            picture = store->loadScreenshot(*id, stage, group);
        }
        if (picture != nullptr) {
            frame.creatureID = id;
            addPicture(frame, *picture);
            group->setName("gallery_creature_" + std::to_string(*id));
            dark->setVisible(false);
        } else if (!parked && cursor >= order.size()) {
            parked = true;
            frame.isPlus = true;
            auto* plus = stage.create<platform::Image>(group, galleryDir + "frame_plus.png", frameSide, frameSide);
            frame.main = platform::Ref<platform::DisplayObject>(plus);
            group->setName("gallery_plus");
            dark->setVisible(false);
        } else {
            white->setVisible(false);
        }

        const platform::Point point = gridPoint(i);
        group->setPosition(point.x, point.y);
        frame.newPos = point;
        slotPositions_.push_back(point);

        // The listener holds the group and searches for its frame at the tap. A position or a
        // pointer into `frames_` would go stale, since deleting renumbers the frames and sorting
        // moves them about in the list.
        const platform::Ref<platform::Group> ref(group);
        group->attached<common::ListenerObject>().tap = [this, ref](const platform::TapEvent&) {
            if (platform::Group* g = ref.get(); g != nullptr && touchesEnabled_) {
                for (const GalleryFrame& f : frames_)
                    if (f.group.get() == g) {
                        frameTap(f.position);
                        break;
                    }
            }
            return true;
        };
        app_.listeners().addTapListener(group);
        // Swells under a finger only where a tap would act on the frame itself: on a creature in
        // either mode, on the plus only outside delete mode, and not on an empty frame.
        app_.touch().addTouchFeedback({.obj = group, .sc = pressedScale, .beganCondition = [this, ref] {
                                           if (!touchesEnabled_) return false;
                                           for (const GalleryFrame& f : frames_)
                                               if (f.group.get() == ref.get())
                                                   return f.creatureID.has_value() || (f.isPlus && !deleteMode_);
                                           return false;
                                       }});
        frames_.push_back(std::move(frame));
    }
}

void NavCharacters::addPicture(GalleryFrame& frame, platform::Image& picture) {
    platform::Stage& stage = app_.engine().stage();
    const double longer = std::max(picture.width(), picture.height());
    // Fits the longer side to `pictureSide` and keeps the proportions; a picture without a size
    // keeps scale 1 instead of dividing by zero.
    const double sc = longer > 0 ? pictureSide / longer : 1;
    picture.setScale(sc);
    // Decoded at the pixels it is drawn at when the frame swells under a finger, the most it is ever shown.
    if (platform::LateTexture* late = picture.late()) {
        const double pixels = sc * stage.viewport().scale() * pressedScale;
        late->fitWithin(static_cast<int>(std::ceil(picture.width() * pixels)),
                        static_cast<int>(std::ceil(picture.height() * pixels)));
    }
    const bool half = stage.imageSuffix() == "-x05";
    if (platform::TextureRef mask = stage.textures().load(galleryDir + (half ? "mask-x05.jpg" : "mask.jpg"))) {
        // The mask is scaled along with its picture, so dividing by `sc` cancels that and keeps
        // the mask at the frame's size. At `sc` 0.5 the full mask gets 2 and the half-size one 4.
        const double maskScale = (half ? 2 : 1) / sc;
        picture.setMask(platform::Mask{.texture = std::move(mask), .xScale = maskScale, .yScale = maskScale});
    }
    picture.setName("gallery_picture");
    frame.main = platform::Ref<platform::DisplayObject>(&picture);
    // A hidden plus waits in each creature's frame. When the creature is deleted it takes over as
    // `main`, so the emptied frame can become the plus without a new image.
    auto* plus = stage.create<platform::Image>(frame.group.get(), galleryDir + "frame_plus.png", frameSide, frameSide);
    plus->setVisible(false);
    frame.sparePlus = plus;
    auto* overlay =
        stage.create<platform::Image>(frame.group.get(), galleryDir + "frame_delete.png", frameSide, frameSide);
    overlay->setVisible(false);
    overlay->setName("gallery_delete");
    frame.deleteOverlay = overlay;
}

// The pictures of a page and then of its neighbours are decoded ahead, off the frame; the others' pixels are let go
// (a picture shown all the same, in the middle of a long drag, is decoded when drawn).
void NavCharacters::decodeNear(int page) {
    // Gives null for a frame without a creature, so the plus images are left out of both the
    // dropping and the decoding.
    const auto late = [](const GalleryFrame& f) {
        auto* picture = f.creatureID ? dynamic_cast<platform::Image*>(f.main.get()) : nullptr;
        return picture != nullptr ? picture->late() : nullptr;
    };
    const auto distance = [page](const GalleryFrame& f) {
        return std::abs((f.position - 1) / framesPerPage + 1 - page);
    };
    // Far pages are dropped before anything is asked for, so their pixels do not add to the new
    // ones. Then distance 0 goes before distance 1: for page 3 that is 3 first, then 2 and 4.
    for (const GalleryFrame& f : frames_)
        if (platform::LateTexture* l = late(f); l != nullptr && distance(f) > 1) l->drop();
    for (const int away : {0, 1})
        for (const GalleryFrame& f : frames_)
            if (platform::LateTexture* l = late(f); l != nullptr && distance(f) == away) l->ahead();
}

platform::Group* NavCharacters::createPageArrow(bool top) {
    const common::ScreenMetrics& s = app_.screen();
    platform::Stage& stage = app_.engine().stage();
    auto* arrow = stage.create<platform::Group>(content_.get());
    arrow->setName(top ? "gallery_arrow_top" : "gallery_arrow_bot");
    // The touch area is larger than the 340 by 155 picture, so a finger that lands beside the
    // arrow still counts. It is invisible and so has to be made hit-testable.
    auto* area = stage.create<platform::Rect>(arrow, 560, 270);
    area->setVisible(false);
    area->setHitTestable(true);
    stage.create<platform::Image>(arrow, galleryDir + "arrow.png", 340, 155);
    // The top arrow is the bottom one turned over by a negative y scale; whatever animates its
    // scale must keep that sign, as `arrowTouch` does.
    arrow->setYScale(top ? -1 : 1);
    arrow->setX(s.halfW);
    if (top)
        arrow->setY(s.notched() ? s.topEdge + s.notchZoneY + 75 : s.topEdge + 105);
    else
        arrow->setY(s.botEdge - 105);
    // Starts transparent; `gotoPage` brings it in when there is a page in its direction.
    arrow->setAlpha(0);
    app_.slots().initTransitions(*arrow);
    auto& listener = arrow->attached<common::ListenerObject>();
    listener.touch = [this, top](const platform::TouchEvent& e) { return arrowTouch(top, e); };
    listener.tap = [](const platform::TapEvent&) { return true; };
    app_.listeners().addTapListener(arrow);
    return arrow;
}

// Needs the finished frames, since the bin shows only when there is a creature to delete. The cap
// is an image of its own so that it can bob while the base stands still.
void NavCharacters::buildBin() {
    const common::ScreenMetrics& s = app_.screen();
    platform::Stage& stage = app_.engine().stage();
    auto* bin = stage.create<platform::Group>(content_.get());
    bin->setName("gallery_bin");
    stage.create<platform::Image>(bin, galleryDir + "binBase.png", 175, 175);
    auto* cap = stage.create<platform::Image>(bin, galleryDir + "binCap.png", 82, 27);
    cap->setY(capClosedY);
    app_.slots().initTransitions(*cap);
    cap_ = cap;
    bin->setPosition(s.rightEdge - 110.5, s.topIconsY);
    app_.slots().initTransitions(*bin);
    app_.touch().addTouchFeedback({.obj = bin, .beganCondition = [this] { return touchesEnabled_; }});
    bin->attached<common::ListenerObject>().tap = [this](const platform::TapEvent&) { return toggleDeleteMode(); };
    bin->setVisible(hasCreatureFrame());
    bin_ = bin;
}

// The y of the pages' group at the last page: with 3 pages, a screen height of 1000 and the top
// edge at 0 it is -2000. Together with `topEdge` it bounds the drag.
double NavCharacters::lowestPageY() const {
    return app_.screen().topEdge - (pageCount_ - 1) * app_.screen().screenH;
}

// Takes a page counted from 1, and callers may ask for one past either end, as it is clamped here.
// The arrows are set first, so with a single page both fade out although nothing moves. `done`
// runs only when the pages are really placed or moved, not after the early returns.
void NavCharacters::gotoPage(int page, bool instant, std::function<void()> done) {
    // The inner `max` keeps the upper bound at 1 or more, which `std::clamp` needs when there are
    // no pages.
    page = std::clamp(page, 1, std::max(pageCount_, 1));
    const common::Animators& a = app_.animators();
    a.gradualAlpha(
        {.obj = topArrow_.get(), .v1 = page == 1 ? 0.0 : 1.0, .dur = 120, .transIndex = common::Slot::alpha});
    a.gradualAlpha(
        {.obj = botArrow_.get(), .v1 = page == pageCount_ ? 0.0 : 1.0, .dur = 120, .transIndex = common::Slot::alpha});
    platform::Group* pages = pages_.get();
    if (pages == nullptr) return;
    // A drag or slide still going on would fight over the same y, so both are ended before the new
    // place is set.
    app_.touch().forceStopTouch(pages);
    app_.slots().cancelTrans(pages, common::Slot::moveY);
    if (pageCount_ < 2) return;
    const double y = app_.screen().topEdge - (page - 1) * app_.screen().screenH;
    // Set when the slide begins, not when it ends, so an arrow pressed during the slide counts on
    // from the page it is heading for.
    currentPage_ = page;
    decodeNear(page);
    if (instant) {
        pages->setY(y);
        if (done) done();
        return;
    }
    a.moveXY({.obj = pages,
              .y = y,
              .dur = pageTimeMs,
              .ease = platform::Ease::outExpo,
              .func = std::move(done),
              .transIndex = common::Slot::moveY});
}

bool NavCharacters::pagesTouch(const platform::TouchEvent& event) {
    platform::Group* pages = pages_.get();
    if (pages == nullptr) return true;
    // Notes where the pages stand when the finger comes down; `pagesDragEnded` measures the whole
    // drag from there, and the step of an earlier drag is forgotten.
    if (event.phase == TouchPhase::began) {
        dragStartY_ = pages->y();
        lastDragStep_ = 0;
    }
    app_.touch().onTouchDragSimple(
        event, {.allowTouchesBelow = true,
                .touchParams = {.axis = common::DragAxis::y, .yMin = lowestPageY(), .yMax = app_.screen().topEdge}});
    return true;
}

void NavCharacters::pagesDragEnded() {
    platform::Group* pages = pages_.get();
    if (pages == nullptr || pageCount_ < 2) return;
    app_.slots().cancelTrans(pages, common::Slot::moveY);
    // A release with a last step of 20 or more needs only 200 of travel to turn the page, a slower
    // one 300. Moved by -250, the pages go on to the next page after a step of 25, but slide back
    // to the current one after a step of 5.
    const double threshold = std::abs(lastDragStep_) < 20 ? 300 : 200;
    const double d = pages->y() - dragStartY_;
    int page = currentPage_;
    if (d < 0 && -d > threshold)
        page = currentPage_ + 1;
    else if (d > 0 && d > threshold)
        page = currentPage_ - 1;
    // Called even when the page stays the same, since the pages then have to slide back into
    // place.
    gotoPage(page, false);
}

// Pages turn when the touch begins, not on the tap; the other phases are merely answered.
bool NavCharacters::arrowTouch(bool top, const platform::TouchEvent& event) {
    platform::Group* arrow = (top ? topArrow_ : botArrow_).get();
    if (arrow == nullptr || event.phase != TouchPhase::began) return true;
    const double now = app_.engine().now();
    // Both arrows share one time, so pressing them in quick turn is held back too. A press that is
    // ignored does not restart the wait.
    if (lastArrowPress_ && now - *lastArrowPress_ <= arrowDebounceMs) return true;
    lastArrowPress_ = now;
    // Keeps the top arrow upside down through the squeeze: its y scale goes to -0.82 and back to
    // -1.
    const double sign = top ? -1 : 1;
    const platform::Ref<platform::Group> ref(arrow);
    app_.animators().scaleObj(
        {.obj = arrow,
         .xSc = 0.82,
         .ySc = 0.82 * sign,
         .dur = 50,
         .func =
             [this, ref, sign] {
                 app_.animators().scaleObj(
                     {.obj = ref.get(), .xSc = 1, .ySc = sign, .dur = 50, .transIndex = common::Slot::scale});
             },
         .transIndex = common::Slot::scale});
    playSound(top ? "selection_screen_up" : "selection_screen_down");
    gotoPage(currentPage_ + (top ? -1 : 1), false);
    return true;
}

// Searches by `position` because the list is out of order from the renumbering until `sortFrames`
// has run. The pointer is good only until the next sort.
GalleryFrame* NavCharacters::frameAt(int position) {
    for (GalleryFrame& f : frames_)
        if (f.position == position) return &f;
    return nullptr;
}

bool NavCharacters::hasCreatureFrame() const {
    return std::any_of(frames_.begin(), frames_.end(), [](const GalleryFrame& f) { return f.creatureID.has_value(); });
}

// In delete mode a creature's frame is deleted and a tap on another frame ends the mode. Otherwise
// a creature is chosen, the plus starts a new one, and an empty frame does nothing.
void NavCharacters::frameTap(int position) {
    GalleryFrame* frame = frameAt(position);
    if (frame == nullptr || !touchesEnabled_) return;
    if (deleteMode_) {
        if (frame->creatureID)
            deleteFrame(*frame);
        else
            toggleDeleteMode();
        return;
    }
    if (!frame->creatureID && !frame->isPlus) return;
    playSound("char_creation");
    navigation().enableBackButton(false);
    // Stays off while the gallery is leaving, so a second tap cannot choose again during the fade;
    // `onShow` turns it back on.
    touchesEnabled_ = false;
    std::optional<int> id = frame->creatureID;
    // The plus has no creature of its own and takes the first embryonic id from the store. If
    // there is none, the id stays empty and `leaveGallery` goes home.
    if (!id && app_.store() != nullptr) id = app_.store()->getFirstEmbryonicID();
    leaveGallery(id);
}

// Waits until the curtain is opaque before it hides the content and navigates. With an id it
// passes on the current page as well; without one it forgets the remembered page and goes home.
void NavCharacters::leaveGallery(std::optional<int> creatureID) {
    app_.animators().gradualAlpha({.obj = curtain_.get(),
                                   .v1 = 1,
                                   .dur = 350,
                                   .func =
                                       [this, creatureID] {
                                           if (platform::Group* c = content_.get()) c->setVisible(false);
                                           if (creatureID) {
                                               navigation().onChooseCharacter(
                                                   {.creatureID = *creatureID, .lastPage = currentPage_});
                                           } else {
                                               navigation().lastPageOnCharacters.reset();
                                               navigation().backToHome();
                                           }
                                       },
                                   .transIndex = common::Slot::alpha});
}

std::optional<bool> NavCharacters::backFunction(std::optional<app::BackRequest>) {
    leaveGallery(std::nullopt);
    return true;
}

// `force` is for `deleteFrame`, which has already turned touches off and must still be able to end
// the mode once the last creature is gone.
bool NavCharacters::toggleDeleteMode(bool force) {
    if (!touchesEnabled_ && !force) return true;
    platform::Image* cap = cap_.get();
    if (deleteMode_) {
        deleteMode_ = false;
        app_.animators().moveXY({.obj = cap, .y = capClosedY, .dur = 200, .transIndex = common::Slot::move});
        setDeleteLook(false);
    } else {
        deleteMode_ = true;
        playSound("bin_select");
        auto bob = std::make_shared<common::AnimatorParams>();
        bob->obj = platform::Ref<platform::DisplayObject>(cap);
        bob->v1 = capOpenY;
        bob->v2 = capClosedY;
        bob->startValue = 1;
        bob->dur = 430;
        bob->transIndex = common::Slot::move;
        app_.animators().moveYLoop(bob);
        setDeleteLook(true);
    }
    return true;
}

// Creatures get the delete overlay, while the plus turns into a dark frame without its sign. Empty
// frames look the same in both modes and are left alone.
void NavCharacters::setDeleteLook(bool on) {
    for (GalleryFrame& f : frames_) {
        if (f.creatureID) {
            if (platform::Image* o = f.deleteOverlay.get()) o->setVisible(on);
        } else if (f.isPlus) {
            if (platform::Image* w = f.whiteBack.get()) w->setVisible(!on);
            if (platform::Image* d = f.darkBack.get()) d->setVisible(on);
            if (platform::DisplayObject* m = f.main.get()) m->setVisible(!on);
        }
    }
}

// Empties the frame, has the store reset the creature and closes the gap. Touches stay off from
// here until `slideFramesBack` has the frames in order again.
void NavCharacters::deleteFrame(GalleryFrame& frame) {
    touchesEnabled_ = false;
    playSound("delete_char");
    if (platform::Image* w = frame.whiteBack.get()) w->setVisible(false);
    if (platform::Image* d = frame.darkBack.get()) d->setVisible(true);
    if (platform::Image* o = frame.deleteOverlay.get()) o->removeSelf();
    if (platform::DisplayObject* m = frame.main.get()) m->removeSelf();
    frame.deleteOverlay = {};
    // The spare plus takes over but stays hidden; `updatePlusFrame` shows it if this frame turns
    // out to be the plus.
    frame.main = platform::Ref<platform::DisplayObject>(frame.sparePlus.get());
    frame.sparePlus = {};
    // Has to come before `creatureID` is cleared, as the store is told the id from the frame.
    if (app_.store() != nullptr) app_.store()->resetCreature({.id = frame.creatureID, .keepImageFile = true});
    frame.creatureID.reset();
    if (platform::Group* g = frame.group.get()) g->setName("gallery_frame");
    // `frame` must not be used after this call: when the last slot was emptied the list is sorted
    // at once, and the reference may then name another frame.
    slideFramesBack(frame.position);
    if (!hasCreatureFrame()) {
        if (deleteMode_) toggleDeleteMode(true);
        if (platform::Group* bin = bin_.get()) bin->setVisible(false);
    }
}

// Moves the frames behind the deleted one up a slot and puts the emptied one last. With 6 slots
// and position 3 deleted, 4, 5 and 6 become 3, 4 and 5, and the deleted frame becomes 6.
void NavCharacters::slideFramesBack(int deletedPosition) {
    // Brings the creatures in front of the other frames, so they pass over the empty ones as they
    // slide.
    for (GalleryFrame& f : frames_)
        if (f.creatureID)
            if (platform::Group* g = f.group.get()) g->toFront();
    // Nothing stands behind the last slot, so there is no slide to wait for and the gallery is
    // ready at once.
    if (deletedPosition >= slotCount_) {
        updatePlusFrame();
        touchesEnabled_ = true;
        return;
    }
    GalleryFrame* deleted = nullptr;
    for (GalleryFrame& f : frames_) {
        if (f.position == deletedPosition) {
            deleted = &f;
            continue;
        }
        if (f.position < deletedPosition) continue;
        f.position -= 1;
        f.newPos = slotPositions_[static_cast<std::size_t>(f.position - 1)];
        platform::Group* g = f.group.get();
        if (g == nullptr) continue;
        // Only creatures are seen sliding; the plus and the empty frames jump to their new slots.
        if (f.creatureID)
            app_.animators().moveXY({.obj = g,
                                     .x = f.newPos.x,
                                     .y = f.newPos.y,
                                     .dur = slideMs,
                                     .ease = platform::Ease::outCirc,
                                     .transIndex = common::Slot::move});
        else
            g->setPosition(f.newPos.x, f.newPos.y);
    }
    if (deleted == nullptr) return;
    deleted->position = slotCount_;
    deleted->newPos = slotPositions_.back();
    platform::Group* g = deleted->group.get();
    if (g == nullptr) return;
    g->setPosition(deleted->newPos.x, deleted->newPos.y);
    // The frame is already there, so this move changes nothing on screen. It lasts as long as the
    // slides, and its end is the moment to sort, choose the plus and allow touches again.
    app_.animators().moveXY({.obj = g,
                             .x = deleted->newPos.x,
                             .y = deleted->newPos.y,
                             .dur = slideMs,
                             .ease = platform::Ease::outCirc,
                             .func =
                                 [this] {
                                     sortFrames();
                                     updatePlusFrame();
                                     touchesEnabled_ = true;
                                 },
                             .transIndex = common::Slot::move});
}

void NavCharacters::sortFrames() {
    std::sort(frames_.begin(), frames_.end(),
              [](const GalleryFrame& a, const GalleryFrame& b) { return a.position < b.position; });
}

// Picks the frame right after the last creature as the plus and dresses it for the current mode.
// When a full gallery loses a creature, this is the emptied frame, now in the last slot.
void NavCharacters::updatePlusFrame() {
    sortFrames();
    int lastCreature = 0;
    for (GalleryFrame& f : frames_) {
        f.isPlus = false;
        if (f.creatureID) lastCreature = f.position;
    }
    // With the last slot taken there is no room for a plus, and the index below would run past the
    // list.
    if (lastCreature >= slotCount_) return;
    // A position counted from 1 serves as an index counted from 0, which lands one frame further:
    // after a last creature at 4, `frames_[4]` is position 5. That holds only because the list was
    // just sorted.
    GalleryFrame& plus = frames_[static_cast<std::size_t>(lastCreature)];
    plus.isPlus = true;
    if (platform::Group* g = plus.group.get()) g->setName("gallery_plus");
    if (platform::Image* w = plus.whiteBack.get()) w->setVisible(!deleteMode_);
    if (platform::Image* d = plus.darkBack.get()) d->setVisible(deleteMode_);
    if (platform::DisplayObject* m = plus.main.get()) m->setVisible(!deleteMode_);
    for (GalleryFrame& f : frames_)
        if (!f.isPlus && !f.creatureID)
            if (platform::Group* g = f.group.get()) g->setName("gallery_frame");
}

void NavCharacters::playSound(const char* id) {
    platform::Group* pages = pages_.get();
    if (pages == nullptr) return;
    app_.sounds().playSound(
        {.soundsTable = pages->attached<common::OwnedResources>().soundsTable.get(), .id = id, .stopCurrent = true});
}

// Connected once the scene has entered and taken off when it starts to leave. The taps on the
// frames are connected in `buildFrames` instead and rely on `touchesEnabled_`.
void NavCharacters::addHandlers() {
    app_.listeners().addTouchListener(pages_.get());
    app_.listeners().addTapListener(pages_.get());
    app_.listeners().addTouchListener(topArrow_.get());
    app_.listeners().addTouchListener(botArrow_.get());
    app_.listeners().addTapListener(bin_.get());
}

void NavCharacters::removeHandlers() {
    app_.listeners().removeTouchTapListener(pages_.get(), true);
    app_.listeners().removeTouchListener(topArrow_.get(), true);
    app_.listeners().removeTouchListener(botArrow_.get(), true);
    app_.listeners().removeTapListener(bin_.get(), true);
}

void NavCharacters::onShow(ScenePhase phase) {
    if (phase != ScenePhase::did) return;
    touchesEnabled_ = true;
    addHandlers();
    app_.animators().gradualAlpha(
        {.obj = curtain_.get(),
         .v1 = 0,
         .dur = 350,
         .del = 10,
         .start =
             [this] {
                 // The content appears when the fade starts, still under the curtain, so the
                 // sliding page is uncovered as it moves.
                 platform::Group* content = content_.get();
                 if (content == nullptr) return;
                 content->setVisible(true);
                 int page = navigation().lastPageOnCharacters.value_or(1);
                 // The remembered page may no longer exist; one out of range falls back to the
                 // first.
                 if (page < 1 || page > pageCount_) page = 1;
                 // Jumps to a neighbouring page and slides from there, so the gallery comes in
                 // moving: page 1 from page 2, page 3 from page 2. With a single page `gotoPage`
                 // moves nothing.
                 if (page == 1) {
                     gotoPage(2, true);
                     gotoPage(1, false);
                 } else {
                     gotoPage(page - 1, true);
                     gotoPage(page, false);
                 }
                 app_.engine().timers().start(
                     content->token(), {.delay = 0.4 * pageTimeMs, .onTick = [this](const platform::TimerEvent&) {
                                            platform::Group* c = content_.get();
                                            // The content is hidden again once `leaveGallery` has
                                            // closed the curtain, so nothing is asked after that.
                                            if (c == nullptr || !c->visible()) return;
                                            if (cameFromPlay_ && app_.store() != nullptr &&
                                                app_.store()->getSelectionPositions().size() > 4)
                                                app_.alerts().askForReview();
                                        }});
             },
         .transIndex = common::Slot::alpha});
}

void NavCharacters::onHide(ScenePhase phase) {
    if (phase != ScenePhase::will) return;
    // Turned off before the touch is stopped and the handlers go, so whatever that sets off finds
    // the gallery already closed to taps.
    touchesEnabled_ = false;
    app_.touch().forceStopTouch(pages_.get(), true);
    removeHandlers();
}

// Clears the frames and the page and drag values, so a later `onCreate` on the same object does
// not start from the old page or positions.
void NavCharacters::onDestroy() {
    app_.cleanup().cleanUpDisplayObjects(&view(), true);
    frames_.clear();
    slotPositions_.clear();
    currentPage_ = 1;
    pageCount_ = 0;
    dragStartY_ = 0;
    lastDragStep_ = 0;
}

}  // namespace screens
