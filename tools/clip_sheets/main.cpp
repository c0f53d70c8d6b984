// Film strips of the clips: each row one creature (the baby, then two very different bodies), each
// column a frame spread evenly over the clip, posed as the clip poses it frame after frame.
//
//   quillomer-clip-sheets <baked assets> <output folder> [--close] [clip name...]
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "code_animations/clip_table.hpp"
#include "common/animators.hpp"
#include "common/cleanup.hpp"
#include "common/improved_trans.hpp"
#include "common/listeners.hpp"
#include "common/log.hpp"
#include "common/screen_metrics.hpp"
#include "common/sounds.hpp"
#include "common/transition_slots.hpp"
#include "creature/dna_tables.hpp"
#include "creature/pose_player.hpp"
#include "creature/rig/character.hpp"
#include "platform/display/circle.hpp"
#include "platform/display/group.hpp"
#include "platform/display/rect.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/render/offscreen.hpp"

namespace {

namespace dna = creature::dna;
using Rows = std::array<creature::Props, 6>;

// The whole creature standing `lift` above the cell's bottom, or with --close at twice the size with
// its top `top` below the cell's top: the upper half of a grown creature, a small one whole.
struct Layout {
    // A strip has one row per body, so the three bodies at the default cell size give 3600 by 1140
    // pixels.
    int columns = 12;
    double cellW = 300, cellH = 380, scale = 0.22, lift = 40;
    // While empty, the creature stays on `lift`; once set, build shifts it after it has settled.
    std::optional<double> top;
};

// The members are built in this order and torn down in reverse, and later ones are constructed
// from earlier ones, such as slots from log and tweens. Moving one above what it is built from
// would use an object that does not exist yet.
struct Helpers {
    explicit Helpers(platform::Services services) : engine(std::move(services)) {}
    Layout layout;
    platform::Engine engine;
    std::ostringstream logText;
    common::Log log{true, logText};
    common::TweenEngine tweens{engine.frameEvents(), [this] { return engine.now(); }};
    common::SlotKeeper slots{log, tweens};
    common::ScreenMetrics screen;
    common::Animators animators{engine.transitions(), slots, log, engine.random(), screen};
    common::Sounds sounds{engine.audio(), engine.timers()};
    common::Listeners listeners{engine, log, screen};
    common::Cleanup cleanup{listeners, slots, sounds, engine.physics(), log};
};

// The three bodies: the baby, a middle row of every part, and a late one.
std::vector<Rows> bodies() {
    std::vector<Rows> out;
    for (int pick : {0, 7, 41}) {
        Rows rows;
        for (std::size_t i = 0; i < 6; ++i) {
            const dna::BodyPart part = dna::validParts[i];
            // Rows are counted from 1, so the pick is wrapped into 1..length: in a table of 10
            // rows, pick 7 stays row 7 and pick 41 becomes 40 % 10 + 1 = 1. Pick 0 means the
            // default row.
            rows[i] = pick == 0 ? dna::getDefaultProperties(part)
                                : dna::getPropertiesFromIndex(part, (pick - 1) % dna::getPropertiesLength(part) + 1);
        }
        out.push_back(rows);
    }
    return out;
}

// The rig is owned here, while `place` only points at a group that the stage created under the
// creature's root, and goes with that root.
struct Creature {
    std::unique_ptr<creature::character> rig;
    platform::Group* place = nullptr;
};

// Builds the shadow first, because the rig is handed it on creation, then the rig, then the six
// parts. It steps the engine itself, so the creature it returns has already settled.
Creature build(Helpers& h, platform::Group& parent, const Rows& rows) {
    auto& stage = h.engine.stage();
    Creature c;
    c.place = stage.create<platform::Group>(&parent);
    c.place->setPosition(h.layout.cellW / 2, h.layout.cellH - h.layout.lift);
    c.place->setScale(h.layout.scale);
    auto* shadowGr = stage.create<platform::Group>(c.place);
    // Flattens the circle of diameter 735 to a height of 110, before the scale of `place`;
    // normalYsc below gives the rig the same ratio, and the two must agree.
    shadowGr->setYScale(110.0 / 735.0);
    auto* shadow = stage.create<platform::Circle>(shadowGr, 735.0 / 2);
    shadow->setFill({0.55, 0.55, 0.62, 0.45});
    h.slots.initTransitions(*shadowGr);
    h.slots.initTransitions(*shadow);
    c.rig = std::make_unique<creature::character>(
        creature::RigServices{h.engine, h.slots, h.animators, h.cleanup, h.log, h.screen});
    c.rig->init({});
    const auto groups = c.rig->createInitCharacter(
        {.shadow = {.group = shadowGr, .image = shadow, .normalYsc = 110.0 / 735.0}, .dnaH = 300});
    c.place->insert(*groups.charGroup);
    // switchPart is given only a row, so the part it belongs to has to be set just before each
    // call.
    for (std::size_t i = 0; i < 6; ++i) {
        c.rig->setGlobalPart(dna::partName(dna::validParts[i]));
        c.rig->switchPart(rows[i]);
    }
    c.rig->endOfInitChar("torso");
    // A part change plays out over frames, so these 60 let the body come to rest before it is
    // measured or posed.
    for (int f = 0; f < 60; ++f) h.engine.step();
    // Measured only now, since the top depends on the settled parts. With the creature's top at
    // 150 and `top` at 12, `place` moves up by 138.
    if (h.layout.top) c.place->setY(c.place->y() + *h.layout.top - groups.charGroup->contentBounds().yMin);
    return c;
}

// Copies one picture into its cell, four bytes a pixel. Rows past the strip's bottom are dropped,
// but columns are not checked, so the caller must keep `column` within the strip. Column 2, row 1
// of 300 by 380 cells starts at x 600, y 380.
void paste(platform::Texture& strip, const platform::Texture& shot, int column, int row) {
    const int left = column * shot.width, top = row * shot.height;
    for (int y = 0; y < shot.height && top + y < strip.height; ++y) {
        const auto* src = shot.pixels.data() + static_cast<std::size_t>(y) * shot.width * 4;
        auto* dst = strip.pixels.data() + (static_cast<std::size_t>(top + y) * strip.width + left) * 4;
        std::copy(src, src + static_cast<std::size_t>(shot.width) * 4, dst);
    }
}

// Draws the bodies one after another on the same stage, each under a root of its own that is gone
// before the next is built, so a picture shows a single creature.
bool filmStrip(Helpers& h, const creature::AnimClip& clip, const std::filesystem::path& out) {
    auto& stage = h.engine.stage();
    const int length = creature::clipLength(clip);
    const auto all = bodies();
    platform::Texture strip;
    strip.width = static_cast<int>(h.layout.cellW) * h.layout.columns;
    strip.height = static_cast<int>(h.layout.cellH) * static_cast<int>(all.size());
    strip.pixels.assign(static_cast<std::size_t>(strip.width) * strip.height * 4, 0);
    platform::Viewport& view = stage.viewport();
    // The content area equals the picture's size, so one content unit is one pixel.
    view.contentWidth = h.layout.cellW, view.contentHeight = h.layout.cellH;
    for (std::size_t b = 0; b < all.size(); ++b) {
        auto* root = stage.create<platform::Group>(nullptr);
        auto* back = stage.create<platform::Rect>(root, h.layout.cellW, h.layout.cellH);
        back->setAnchor(0, 0);
        back->setFill({0.93, 0.94, 0.96});
        Creature c = build(h, *root, all[b]);
        // Declared after the creature whose rig it was given, so it is destroyed before that rig.
        creature::PosePlayer player(*c.rig, h.slots);
        int column = 0;
        // Each frame is applied, also those not pictured, because the clip is played through in
        // order; `lookup` is set on the first frame alone.
        for (int f = 1; f <= length; ++f) {
            // Centred on the cell: the clips' resting x stands on the cell's middle.
            player.applyFrame(clip, {.frame = f, .charOffsetX = -creature::restCharX, .lookup = f == 1});
            player.moveShadow();
            // Spreads the columns from the first frame to the last: with 100 frames and 12
            // columns, column 0 takes frame 1, column 1 takes 1 + 99 / 11 = 10 and column 11 takes
            // 100.
            const int wanted = 1 + (length - 1) * column / (h.layout.columns - 1);
            if (f == wanted && column < h.layout.columns) {
                paste(strip,
                      platform::renderStage(stage, static_cast<int>(h.layout.cellW), static_cast<int>(h.layout.cellH)),
                      column, static_cast<int>(b));
                ++column;
            }
        }
        // The rig is ended while its groups are still on the stage; the frames after that run
        // before the next body is built.
        c.rig->destroy();
        root->removeSelf();
        for (int f = 0; f < 30; ++f) h.engine.step();
    }
    return platform::writePng(strip, out);
}

}  // namespace

// Returns 2 for a wrong call, 1 when a clip is unknown or a strip could not be written, and 0
// otherwise.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: quillomer-clip-sheets <baked assets> <output folder> [clip name...]\n";
        return 2;
    }
    const std::filesystem::path assets = argv[1], out = argv[2];
    std::filesystem::create_directories(out);
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "quillomer-clip-sheets";
    for (const char* sub : {"documents", "temporary", "photos"}) std::filesystem::create_directories(scratch / sub);
    platform::Services services;
    services.assets = assets;
    services.documents = scratch / "documents";
    services.temporary = scratch / "temporary";
    services.photos = scratch / "photos";
    Helpers h(std::move(services));
    std::vector<std::string> names;
    for (int i = 3; i < argc; ++i) {
        // The flag may stand anywhere among the names and holds for all strips, since drawing
        // starts after the arguments are read.
        if (std::string(argv[i]) == "--close") {
            h.layout = {.columns = 8, .cellW = 360, .cellH = 420, .scale = 0.45, .lift = 40, .top = 12};
            continue;
        }
        names.emplace_back(argv[i]);
    }
    if (names.empty())
        for (const auto& e : code_animations::clipTable()) names.emplace_back(e.name);
    bool ok = true;
    for (const auto& name : names) {
        const auto clip = code_animations::loadClip(name);
        if (!clip) {
            std::cerr << "no clip " << name << "\n";
            ok = false;
            continue;
        }
        // filmStrip stands left of && so that a failure before it does not skip this clip.
        ok = filmStrip(h, *clip, out / (clip->name + ".png")) && ok;
    }
    std::filesystem::remove_all(scratch);
    std::cout << (ok ? "wrote " : "failed to write some of ") << out.string() << "\n";
    return ok ? 0 : 1;
}
