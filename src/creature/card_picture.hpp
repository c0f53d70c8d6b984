#pragma once

#include "creature/clip_format.hpp"
#include "creature/rig/character.hpp"
#include "platform/display/group.hpp"
#include "platform/display/stage.hpp"

namespace creature {

// Settles the creature for its gallery picture: every node goes back to frame 1 of `rest` (a clip that
// starts at rest), the root keeping its place, and then into the still pose.
void settleForPicture(character& rig, const common::SlotKeeper& slots, const AnimClip& rest);

// A square of tinted paper with a ground shadow, laid behind the creature inside its own group with a
// margin on every side, so that a picture of the group shows the whole creature in the middle of its
// card, a white one included. Taken away again when it goes out of scope.
class PictureBackdrop {
  public:
    PictureBackdrop(platform::Stage& stage, platform::Group& creature);
    ~PictureBackdrop();
    PictureBackdrop(const PictureBackdrop&) = delete;
    PictureBackdrop& operator=(const PictureBackdrop&) = delete;

  private:
    platform::Ref<platform::Group> group_;
};

}  // namespace creature
