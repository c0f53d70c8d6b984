#pragma once

#include "platform/display/font_library.hpp"
#include "platform/display/rect.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"

namespace platform::testing {

// A stage of its own, for tests that need a tree but no engine.
struct TestStage {
    TextureCache textures;
    FontLibrary fonts;
    Stage stage{textures, fonts};

    // A square centred on (x, y): something to move, hit and remove.
    Rect* box(double x, double y, double size = 100, Group* parent = nullptr) {
        Rect* r = stage.create<Rect>(parent, size, size);
        r->setPosition(x, y);
        return r;
    }
};

}  // namespace platform::testing
