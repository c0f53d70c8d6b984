/*
 * Builds a three-piece image group on the stage and returns it for the caller to place vertically.
 */
#include "common/logo.hpp"

#include <string>

#include "common/folders.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/stage.hpp"

namespace common {

platform::Group* createLogo(platform::Stage& stage, platform::Group* parent) {
    auto* group = stage.create<platform::Group>(parent);
    group->setName("logo");
    const std::string dir = navImgDir;
    stage.create<platform::Image>(group, dir + "logo_mid.png", 961, 411);
    auto* left = stage.create<platform::Image>(group, dir + "logo_left.png", 375, 128);
    // Half of the middle's 961 plus half of this piece's 375 gives x -668, so the edges meet
    // without overlap.
    left->setX(-480.5 - 375.0 / 2);
    auto* right = stage.create<platform::Image>(group, dir + "logo_right.png", 404, 128);
    right->setX(480.5 + 404.0 / 2);
    group->setX(768);
    return group;
}

}  // namespace common
