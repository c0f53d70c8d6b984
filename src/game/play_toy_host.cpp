// The play scene as the host of the running toy: each operation passes the toy's request on to the
// module of the scene that owns what it touches.
#include "game/play_scene.hpp"

namespace game {

const ToyInfo& PlayScene::info() const {
    return inter_->toyInfo();
}

// Null means either that no animation module exists or that the module itself has no current clip
// to give; a caller can't tell the two apart.
const creature::CurAnim* PlayScene::getCurAnim() const {
    return anim_ ? anim_->getCurAnim() : nullptr;
}

// The options are moved into the animation module. Without that module nothing starts and the
// result is null, so a toy must check it before use.
const creature::CurAnim* PlayScene::initAnim(std::string_view name, creature::AnimOptions options) {
    return anim_ ? anim_->initAnim(name, std::move(options)) : nullptr;
}

// With no animation module the action is dropped and never called.
void PlayScene::addCustomEvent(std::optional<int> frame, std::function<void()> action) {
    if (anim_) anim_->addCustomEvent(frame, std::move(action));
}

// This goes to the library shared by every visit, not to the visit's animation module, so it works
// whether or not that module exists.
void PlayScene::prepareClips(const std::vector<std::string>& names) {
    clips_->prepare(names);
}

void PlayScene::growEyes() {
    if (rig_) rig_->growEyes();
}

void PlayScene::overrideDefMouth(bool on) {
    if (anim_) anim_->overrideDefMouth(on);
}

// False covers both an override that is off and a missing animation module.
bool PlayScene::getOverrideDefMouth() const {
    return anim_ && anim_->getOverrideDefMouth();
}

void PlayScene::openMouth() {
    if (anim_) anim_->openMouth();
}

void PlayScene::closeMouth() {
    if (anim_) anim_->closeMouth();
}

// The sound calls have no null check, unlike the animation ones, so they need `sounds_` to be made
// already.
std::string PlayScene::getVoiceType() const {
    return sounds_->getVoiceType();
}

void PlayScene::setOtherMusicPlays(bool on) {
    sounds_->setOtherMusicPlays(on);
}

void PlayScene::playVoiceSound(const std::string& name) {
    sounds_->playVoiceSound(name);
}

// From here on the rig is used unchecked, so these calls are valid only while `rig_` exists.
characters::PartSlot PlayScene::getCurPart(const creature::CurPartQuery& query) const {
    return rig_->getCurPart(query);
}

creature::PartPos PlayScene::getCurPartPos(const creature::CurPartQuery& query, bool bounds) const {
    return rig_->getCurPartPos(query, bounds);
}

platform::DisplayObject* PlayScene::getFollowObj() const {
    return rig_->getFollowObj();
}

void PlayScene::setFollowData(std::optional<creature::FollowRequest> request) {
    rig_->setFollowData(std::move(request));
}

platform::Group* PlayScene::getChar() const {
    return rig_->getChar();
}

void PlayScene::toggleCharVisible(bool visible) {
    rig_->toggleCharVisible(visible);
}

void PlayScene::setLastDanceId(const std::string& id) {
    inter_->setLastDanceId(id);
}

void PlayScene::interEnded() {
    inter_->interEnded();
}

}  // namespace game
