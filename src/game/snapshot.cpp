/*
 * Runs the camera from the icon's tap to the removal of the polaroid card. tap captures the screen
 * and plays a flash, whose end calls buildPolaroid; the card's buttons then lead to cancelTap or
 * saveTap, and both finish in removePolaroid. The steps are chained through animation callbacks,
 * so each later step looks its objects up again and stops if they are gone. active_ spans the
 * whole visit: it blocks a second photo and is cleared by removePolaroid, which can also be called
 * from outside at any stage. The scene supplies its side through the callbacks in p_, most of
 * which may be left empty.
 */
#include "game/snapshot.hpp"

#include "common/animators.hpp"
#include "common/cleanup.hpp"
#include "common/folders.hpp"
#include "common/listeners.hpp"
#include "common/screen_metrics.hpp"
#include "common/touch.hpp"
#include "common/transition_slots.hpp"
#include "platform/display/rect.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/files/files.hpp"
#include "platform/render/offscreen.hpp"
#include "platform/system/random.hpp"

namespace game {
namespace {

// Sizes in the card's own units, before the card is scaled. The photo covers x 147 to 826 of a
// frame 1000 wide.
constexpr double iconSide = 175;
constexpr double frameW = 1000;
constexpr double stripH = 150;
constexpr double photoW = 679;
constexpr double photoLeft = 147;
// Widths of a stamp cell as drawn: 31 * 0.45 = 13.95 for a letter and 28 * 0.45 = 12.6 for an
// empty one. The factor must stay equal to cellSc, which scales the pictures themselves.
constexpr double cellW = 31 * 0.45;
constexpr double emptyW = 28 * 0.45;
constexpr double cellSc = 0.45;
constexpr double partGap = 26;
constexpr double buttonSide = 175;

platform::Ref<platform::DisplayObject> objRef(platform::DisplayObject* obj) {
    return {obj};
}

}  // namespace

Snapshot::~Snapshot() = default;

// The sounds belong to the icon, so without an icon this is silent. A sound already playing is
// stopped first.
void Snapshot::play(const std::string& id) {
    platform::Image* icon = icon_.get();
    if (icon == nullptr) return;
    auto& owned = icon->attached<common::OwnedResources>();
    if (owned.soundsTable) s_.sounds.playSound({.soundsTable = owned.soundsTable.get(), .id = id, .stopCurrent = true});
}

// Must run before tap can work, since it stores the callbacks that tap and the card rely on. The
// caller gets a plain pointer, while the class keeps its own reference for sounds and feedback.
platform::Image* Snapshot::init(snapshotInitParams params) {
    p_ = std::move(params);
    active_ = false;
    const common::ScreenMetrics& s = s_.screen;
    auto* icon = s_.engine.stage().create<platform::Image>(nullptr, cameraDir + "camera_icon.png", iconSide, iconSide);
    icon->setName("camera_icon");
    // The icon's centre sits half its side plus a margin from the right edge: 87.5 + 17 = 104.5,
    // or 87.5 + 40 = 127.5 when the notch zone exceeds 20.
    icon->setPosition(s.rightEdge - iconSide / 2 - (s.notchZoneY > 20 ? 40 : 17), s.topIconsY);
    icon->setAlpha(common::iconAlphaForGame);
    s_.slots.initTransitions(*icon);
    icon_ = icon;
    s_.touch.addTouchFeedback({.obj = icon, .sc = 1.3, .beganCondition = [this] { return !active_; }});
    auto& listener = icon->attached<common::ListenerObject>();
    listener.tap = [this](const platform::TapEvent&) {
        // While a photo is in progress the tap is still consumed, but starts nothing.
        if (!active_) tap();
        return true;
    };
    s_.listeners.addTapListener(icon);
    auto& owned = icon->attached<common::OwnedResources>();
    owned.soundsTable = std::make_unique<common::SoundsTable>();
    std::vector<common::SoundDef> defs;
    // The ids double as file names and must match those passed to play() in this class.
    for (const char* id : {"camera-snap", "char_creation", "delete_char"})
        defs.push_back({.id = id, .fileName = std::string(id) + ".mp3"});
    s_.sounds.loadSounds(*owned.soundsTable, defs, common::navSndDir);
    return icon;
}

// Brings the icon back to normal size if the touch feedback has left it enlarged to as much as
// 1.3.
void Snapshot::forceRelease() {
    if (platform::Image* icon = icon_.get())
        s_.animators.scaleObj({.obj = objRef(icon), .sc = 1, .dur = 100, .transIndex = common::Slot::scale});
}

// Leaves everything untouched when the scene is gone or offers no group to build in. From there on
// active_ is set, and it stays set until removePolaroid.
void Snapshot::tap() {
    if (p_.sceneExists && !p_.sceneExists()) return;
    platform::Group* gr = p_.getSnapshotGr ? p_.getSnapshotGr() : nullptr;
    if (gr == nullptr) return;
    play("camera-snap");
    active_ = true;
    // The controls are hidden only around the capture, and the flash is created after it, so
    // neither appears in the photo.
    if (p_.showHideForSnapshot) p_.showHideForSnapshot(false);
    tempCapture_ = s_.engine.stage().captureScreen();
    if (p_.showHideForSnapshot) p_.showHideForSnapshot(true);
    if (p_.stopTouchesDuringSnapshot) p_.stopTouchesDuringSnapshot();

    const common::ScreenMetrics& s = s_.screen;
    auto* flash = s_.engine.stage().create<platform::Rect>(gr, s.screenW, s.screenH);
    flash->setAnchor(0, 0);
    flash->setPosition(s.leftEdge, s.topEdge);
    flash->setFill({1, 1, 1, 1});
    flash->setAlpha(0);
    flash->setName("camera_flash");
    s_.slots.initTransitions(*flash);
    // The flash rises to 0.9 in 60, holds for 40 and fades in 110, so the card is built 210 after
    // the tap. The second step is started from the first one's callback because both use the alpha
    // slot.
    s_.animators.gradualAlpha({.obj = objRef(flash),
                               .v1 = 0.9,
                               .dur = 60,
                               .func =
                                   [this, flash = objRef(flash)] {
                                       s_.animators.gradualAlpha({.obj = flash,
                                                                  .v1 = 0,
                                                                  .dur = 110,
                                                                  .del = 40,
                                                                  .func = [this] { buildPolaroid(); },
                                                                  .transIndex = common::Slot::alpha});
                                   },
                               .transIndex = common::Slot::alpha});
}

// Builds a button as a child of card_, which therefore has to be set before the call. The action
// is moved into the tap listener and lives as long as that listener.
platform::Image* Snapshot::button(const std::string& file, double x, double y, std::function<void()> action) {
    auto* b = s_.engine.stage().create<platform::Image>(card_.get(), std::string(common::gameDir) + file, buttonSide,
                                                        buttonSide);
    b->setScale(0.85);
    b->setPosition(x, y);
    s_.slots.initTransitions(*b);
    // The button rests at 0.85 and grows to 1.2 * 0.85 = 1.02 under a finger; normalSc has to
    // repeat the resting scale so that it returns there.
    s_.touch.addTouchFeedback({.obj = b, .sc = 1.2 * 0.85, .normalSc = 0.85, .disableTouchesBelow = true});
    auto& listener = b->attached<common::ListenerObject>();
    listener.tap = [action = std::move(action)](const platform::TapEvent&) {
        action();
        return true;
    };
    s_.listeners.addTapListener(b);
    return b;
}

void Snapshot::buildPolaroid() {
    platform::Group* gr = p_.getSnapshotGr ? p_.getSnapshotGr() : nullptr;
    // The photo may have been removed during the flash, for instance by a back request; then no
    // card may appear.
    if (gr == nullptr || !active_) return;
    platform::Stage& stage = s_.engine.stage();
    const common::ScreenMetrics& s = s_.screen;

    // Nothing else in the scene reacts while the card is up.
    platform::Rect* blocker = s_.listeners.createDummyTouchBut();
    gr->insert(*blocker);
    blocker->setName("polaroid_blocker");

    auto* card = stage.create<platform::Group>(gr);
    card->setName("polaroid");
    s_.slots.initTransitions(*card);
    card_ = card;

    // Without a capture, or with an empty side, 1 stands in, so the division below is always
    // defined. With no capture at all the photo area is square, 679 by 679.
    double texW = 1, texH = 1;
    if (tempCapture_) {
        texW = tempCapture_->width > 0 ? tempCapture_->width : 1;
        texH = tempCapture_->height > 0 ? tempCapture_->height : 1;
    }
    // Keeps the capture's proportions: 1600 by 900 gives a height of 679 * 900 / 1600, about 382.
    // The frame is then 382 + 450 = 832 high and runs from -416 to 416, so the card's origin lies
    // on the frame's left edge at mid height.
    const double h = photoW * texH / texW;
    // Kept for saveTap, which works out the photo's centre from it later.
    photoH_ = h;
    const double frameH = h + 3 * stripH;
    const double frameTop = -frameH / 2;

    auto* top = stage.create<platform::Image>(card, cameraDir + "polaroidTop.png", frameW, stripH);
    // Anchored at its bottom edge, the strip stands on top of the frame and overlaps it by 5,
    // which leaves no gap between them.
    top->setAnchor(0, 1);
    top->setPosition(0, frameTop + 5);
    auto* frame = stage.create<platform::Image>(card, cameraDir + "polaroid.png", frameW, frameH);
    frame->setAnchor(0, 0);
    frame->setPosition(0, frameTop);
    frame->setName("polaroid_frame");
    if (tempCapture_) {
        auto* photo = stage.create<platform::Image>(card, tempCapture_, photoW, h);
        photo->setAnchor(0, 0);
        photo->setPosition(photoLeft, frameTop);
        photo->setName("polaroid_photo");
    }

    // The DNA stamp: six cells per part across the top of the photo.
    auto* stamp = stage.create<platform::Group>(card);
    stamp->setName("polaroid_stamp");
    stamp_ = stamp;
    const auto codes = p_.getDnaCodes ? p_.getDnaCodes() : creature::PerPart<creature::dna::DnaCode>{};
    const std::vector<creature::BodyPart> parts =
        p_.getValidParts
            ? p_.getValidParts()
            : std::vector<creature::BodyPart>(creature::dna::validParts.begin(), creature::dna::validParts.end());
    // Each cell stands its own drawn width right of the one before; a part's first cell 26 more.
    double x = 0;
    bool firstCell = true;
    for (creature::BodyPart part : parts) {
        const creature::dna::DnaCode& code = creature::ofPart(codes, part);
        double thirdCentre = 0;
        for (int i = 1; i <= 6; ++i) {
            // A code shorter than six letters is filled up with empty cells, so a part takes six
            // places whatever its length.
            const bool has = static_cast<int>(code.size()) >= i;
            const char letter = has ? code[static_cast<std::size_t>(i - 1)] : ' ';
            const double w = has ? cellW : emptyW;
            // With full codes the first part's cells stand at 0, 13.95 and so on to 69.75, and the
            // next part begins at 69.75 + 13.95 + 26 = 109.7. The very first cell stays at 0.
            if (!firstCell) x += i == 1 ? w + partGap : w;
            firstCell = false;
            std::string file;
            double rot = 0;
            switch (letter) {
                case 'A':
                    file = "dna_a_b.png";
                    break;
                case 'B':
                    // B is A's picture turned by 180 degrees, and D below is C's in the same way,
                    // so two files serve four letters.
                    file = "dna_a_b.png", rot = 180;
                    break;
                case 'C':
                    file = "dna_c_d.png";
                    break;
                case 'D':
                    file = "dna_c_d.png", rot = 180;
                    break;
                default:
                    // Empty cells alternate their rotation by position, so neighbours face
                    // opposite ways.
                    file = "dna_empty.png", rot = i % 2 == 0 ? 180 : 0;
                    break;
            }
            auto* cell = stage.create<platform::Image>(stamp, cameraDir + file, has ? 31.0 : 28.0, 168.0);
            cell->setScale(cellSc);
            cell->setRotation(rot);
            cell->setPosition(x, 0);
            cell->setName(has ? "stamp_cell" : "stamp_empty");
            if (i == 3) thirdCentre = x;
        }
        auto* label = stage.create<platform::Image>(
            stamp, cameraDir + std::string(creature::dna::partName(part)) + ".png", 70.0, 80.0);
        label->setScale(cellSc);
        // Half a cell right of the third centre is the middle of six full cells: 27.9 + 6.975 =
        // 34.875, half of 69.75.
        label->setPosition(thirdCentre + cellW / 2, -71);
    }
    // Measured only now, when all cells and labels are in, and while the card is still unscaled
    // and unturned.
    const platform::Bounds sb = stamp->contentBounds();
    const double stampW = sb.xMax - sb.xMin, stampH = sb.yMax - sb.yMin;
    // The stamp's origin is the centre of its first cell, not its left edge; the added cellW / 2
    // makes up for that, so the stamp is centred on the photo.
    stamp->setPosition(photoLeft + photoW / 2 - stampW / 2 + cellW / 2, frameTop + 50 + stampH / 2);

    // The buttons.
    const double photoBot = frameTop + h;
    const double frameBot = frameTop + frameH;
    // The space below the photo is always 3 * 150 = 450 high, so the buttons sit 202.5 under the
    // photo's bottom edge.
    const double by = photoBot + 0.45 * (frameBot - photoBot);
    const bool withSave = p_.savePhotoSetting;
    // With saving allowed the two buttons stand 175 / 1.2, about 146, to either side of the
    // middle, at 354 and 646. Otherwise cancel stands alone at 500 and save_ stays empty.
    cancel_ =
        button("b_cancel.png", withSave ? frameW / 2 + buttonSide / 1.2 : frameW / 2, by, [this] { cancelTap(); });
    cancel_->setName("polaroid_cancel");
    if (withSave) {
        save_ = button("b_save.png", frameW / 2 - buttonSide / 1.2, by, [this] { saveTap(); });
        save_->setName("polaroid_save");
    }

    // The entrance: from above the screen, turning, to just below the middle.
    const platform::Bounds cb = card->contentBounds();
    const double cardW = cb.xMax - cb.xMin, cardH = cb.yMax - cb.yMin;
    card->setScale(1.48);
    // Half the scaled height plus 30 above the top edge puts the card out of sight. Only y is
    // animated, so x already has its final value here.
    card->setPosition(30 + (s.fullW - cardW * 1.48) / 2, s.topEdge - cardH * 1.48 / 2 - 30);
    card->setRotation(200);
    // A coin toss decides which way the card leans when it lands.
    const double endRot = s_.engine.random().between(1, 2) == 1 ? 3 : -3;
    s_.animators.moveXY({.obj = objRef(card),
                         .y = s.halfH + 110,
                         .dur = 700,
                         .ease = platform::Ease::outQuad,
                         .transIndex = common::Slot::move});
    s_.animators.rotateObj({.obj = objRef(card),
                            .v1 = endRot,
                            .dur = 700,
                            .ease = platform::Ease::outQuad,
                            .transIndex = common::Slot::rotation});
}

// Throws the card away: it turns, shrinks, fades and drifts for 450, each in its own slot so that
// all four run together.
void Snapshot::cancelTap() {
    play("delete_char");
    if (platform::Image* save = save_.get()) {
        s_.slots.cancelAllTrans(save);
        // Both buttons lose their listeners at once, so a second tap during the animation cannot
        // start another ending.
        s_.listeners.removeTouchTapListener(save);
    }
    if (platform::Image* cancel = cancel_.get()) s_.listeners.removeTouchTapListener(cancel);
    platform::Group* card = card_.get();
    if (card == nullptr) return;
    const auto rot = static_cast<double>(s_.engine.random().between(-35, 35));
    const auto c = objRef(card);
    s_.animators.rotateObj(
        {.obj = c, .v1 = rot, .dur = 450, .ease = platform::Ease::outQuad, .transIndex = common::Slot::rotation});
    s_.animators.scaleObj(
        {.obj = c, .sc = 0.5, .dur = 450, .ease = platform::Ease::outQuad, .transIndex = common::Slot::scale});
    s_.animators.gradualAlpha(
        {.obj = c, .v1 = 0, .dur = 450, .ease = platform::Ease::outQuad, .transIndex = common::Slot::alpha});
    // All four animations last equally long, and only this one carries the callback, so
    // removePolaroid is called once.
    s_.animators.moveXY({.obj = c,
                         .x = 500,
                         .dur = 450,
                         .ease = platform::Ease::outQuad,
                         .func = [this] { removePolaroid(); },
                         .transIndex = common::Slot::move});
}

// Enlarges the card until the photo fills the screen's width, captures it, adds the picture to the
// photos and fades the card out.
void Snapshot::saveTap() {
    play("char_creation");
    for (platform::Image* b : {save_.get(), cancel_.get()})
        if (b != nullptr) s_.listeners.removeTouchTapListener(b);
    if (platform::Image* cancel = cancel_.get()) s_.slots.cancelAllTrans(cancel);
    platform::Group* card = card_.get();
    if (card == nullptr) return;
    const auto c = objRef(card);
    // A pause held by the card, so that it dies with the card.
    s_.animators.gradualAlpha(
        {.obj = c,
         .v1 = card->alpha(),
         .dur = 0,
         .del = 150,
         .func =
             [this] {
                 platform::Group* cardNow = card_.get();
                 if (cardNow == nullptr) return;
                 const common::ScreenMetrics& s = s_.screen;
                 // A screen 1358 wide gives a scale of 1358 / 679 = 2.
                 const double sc = s.screenW / photoW;
                 // Must follow the same formula as in buildPolaroid, or the photo will not end up
                 // centred.
                 const double frameTop = -(photoH_ + 3 * stripH) / 2;
                 const double cx = photoLeft + photoW / 2, cy = frameTop + photoH_ / 2;
                 const auto cr = objRef(cardNow);
                 s_.animators.rotateObj({.obj = cr,
                                         .v1 = 0,
                                         .dur = 200,
                                         .ease = platform::Ease::outQuad,
                                         .transIndex = common::Slot::rotation});
                 s_.animators.scaleObj({.obj = cr,
                                        .sc = sc,
                                        .dur = 200,
                                        .ease = platform::Ease::outQuad,
                                        .transIndex = common::Slot::scale});
                 // The card is placed by its origin, so the photo's centre, scaled, is subtracted
                 // from the screen's. At scale 2 the horizontal offset is 2 * 486.5 = 973. This
                 // holds only because the card also turns back to 0.
                 s_.animators.moveXY({.obj = cr,
                                      .x = s.halfW - sc * cx,
                                      .y = s.halfH - sc * cy,
                                      .dur = 200,
                                      .ease = platform::Ease::outQuad,
                                      .func =
                                          [this] {
                                              platform::Group* done = card_.get();
                                              if (done == nullptr) return;
                                              // The card and then its parent come to the front, so
                                              // that nothing lies over them when the capture is
                                              // taken.
                                              done->toFront();
                                              if (platform::Group* parent = done->parent()) parent->toFront();
                                              // The capture has to come before the fade starts. If
                                              // it yields nothing, no photo is added, but the card
                                              // still goes away.
                                              if (platform::TextureRef shot = s_.engine.stage().captureObject(*done))
                                                  s_.engine.files().addPhoto(platform::encodeJpeg(*shot, 90));
                                              s_.animators.gradualAlpha({.obj = objRef(done),
                                                                         .v1 = 0,
                                                                         .dur = 200,
                                                                         .func = [this] { removePolaroid(); },
                                                                         .transIndex = common::Slot::alpha});
                                          },
                                      .transIndex = common::Slot::move});
             },
         .transIndex = common::Slot::custom1});
}

// Ends the visit from any stage, and a repeated call does nothing. When the scene reports itself
// gone it returns early and changes no state.
void Snapshot::removePolaroid(bool keepDnaHidden) {
    if (!active_) return;
    if (p_.sceneExists && !p_.sceneExists()) return;
    if (!keepDnaHidden && p_.toggleDnaVisible) p_.toggleDnaVisible(true);
    active_ = false;
    if (platform::Group* card = card_.get()) s_.cleanup.cleanUpDisplayObjects(card);
    // The flash and the blocker are children of this group rather than of the card, so cleaning
    // the card alone would leave the scene blocked.
    if (platform::Group* gr = p_.getSnapshotGr ? p_.getSnapshotGr() : nullptr)
        s_.cleanup.cleanUpDisplayObjects(gr, true);
    card_ = {};
    stamp_ = {};
    cancel_ = {};
    save_ = {};
    // Gives up this class's hold on the captured texture.
    tempCapture_.reset();
}

void Snapshot::destroy() {
    // Has to come before p_ is emptied, because the removal uses its callbacks. Passing true
    // leaves the DNA's visibility alone.
    removePolaroid(true);
    // Only the reference is dropped; the icon image itself is not removed here.
    icon_ = {};
    p_ = {};
}

}  // namespace game
