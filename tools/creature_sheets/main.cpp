// Pictures of whole creatures, for looking at how the parts join: a contact sheet of the baby and
// random creatures, and a film strip of each part's morph from one row to its neighbour. With
// --pictures it instead redraws the gallery picture of every creature saved in a documents folder
// (the test fixtures' after a change of the rig or the art), as the play scene takes it on leaving:
// settled at rest, on its paper backdrop.
//
//   quillomer-creature-sheets <baked assets> <output folder> [seed]
//   quillomer-creature-sheets --pictures <baked assets> <documents folder>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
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
#include "creature/card_picture.hpp"
#include "creature/creature_store.hpp"
#include "creature/dna_tables.hpp"
#include "creature/rig/character.hpp"
#include "creature/still_pose.hpp"
#include "platform/display/circle.hpp"
#include "platform/display/group.hpp"
#include "platform/display/rect.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/render/offscreen.hpp"
#include "platform/system/random.hpp"

namespace {

namespace dna = creature::dna;
using Rows = std::array<creature::Props, 6>;

// The engine and the shared helpers, as the app owns them.
struct Kit {
    // The engine comes first among the members because the helpers below are built from it, and so
    // it is also destroyed last.
    explicit Kit(platform::Services services) : engine(std::move(services)) {}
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

// One creature standing on the origin of a group: its shadow, then the creature.
struct Standing {
    // Only the rig is owned; `place` belongs to the stage's tree and is gone once the root above
    // it is removed, so the rig's destroy has to come before that.
    std::unique_ptr<creature::character> rig;
    platform::Group* place = nullptr;
};

// Builds a creature whose ground point is (x, y) in the parent. It runs no frames, so the caller
// decides when the engine steps and whether a pose is set first.
Standing stand(Kit& kit, platform::Group& parent, const Rows& rows, double x, double y, double scale) {
    auto& stage = kit.engine.stage();
    Standing s;
    s.place = stage.create<platform::Group>(&parent);
    s.place->setPosition(x, y);
    s.place->setScale(scale);
    auto* shadowGr = stage.create<platform::Group>(s.place);
    // The circle of diameter 735 becomes 110 high here and, with the narrowing below, 735 * 0.4 =
    // 294 wide at scale 1. The rig gets the same height ratio as normalYsc.
    shadowGr->setYScale(110.0 / 735.0);
    auto* shadowImg = stage.create<platform::Circle>(shadowGr, 735.0 / 2);
    shadowImg->setFill({0.55, 0.55, 0.62, 0.45});
    shadowImg->setXScale(0.4);
    kit.slots.initTransitions(*shadowGr);
    kit.slots.initTransitions(*shadowImg);
    s.rig = std::make_unique<creature::character>(
        creature::RigServices{kit.engine, kit.slots, kit.animators, kit.cleanup, kit.log, kit.screen});
    s.rig->init({});
    const creature::CharGroups groups = s.rig->createInitCharacter(
        {.shadow = {.group = shadowGr, .image = shadowImg, .normalYsc = 110.0 / 735.0}, .dnaH = 300});
    s.place->insert(*groups.charGroup);
    // setGlobalPart names the part that the following switchPart changes, so the two calls must
    // stay paired and in this order.
    for (std::size_t i = 0; i < 6; ++i) {
        s.rig->setGlobalPart(dna::partName(dna::validParts[i]));
        s.rig->switchPart(rows[i]);
    }
    s.rig->endOfInitChar("torso");
    // Done after endOfInitChar, so that whatever x the building left, creature and shadow both
    // stand on the origin of `place`, and with it on the x the caller asked for.
    groups.charGroup->setX(0);
    shadowGr->setX(0);
    return s;
}

Rows babyRows() {
    Rows rows;
    for (std::size_t i = 0; i < 6; ++i) rows[i] = dna::getDefaultProperties(dna::validParts[i]);
    return rows;
}

// Draws the parts independently, one after another in the order of validParts. That order is part
// of the result: another order or an extra draw would give other creatures for the same seed.
Rows randomRows(platform::Random& random) {
    Rows rows;
    for (std::size_t i = 0; i < 6; ++i) {
        const dna::BodyPart part = dna::validParts[i];
        rows[i] = dna::getPropertiesFromDna({.bodyPart = part, .dnaIndex = dna::getRandomDnaIndex(part, random)});
    }
    return rows;
}

// Gives the rows as text for the legend, each part as its name and its entries in braces, like
// "head{a,b} ", with a space after each brace.
std::string describe(const Rows& rows) {
    std::string out;
    for (std::size_t i = 0; i < 6; ++i) {
        out += std::string(dna::partName(dna::validParts[i])) + "{";
        for (std::size_t k = 0; k < rows[i].size(); ++k) out += (k ? "," : "") + rows[i][k];
        out += "} ";
    }
    return out;
}

// Has to be called before the creatures are added to the root, so that the sheet lies beneath
// them. The anchor at 0, 0 puts its corner, not its middle, on the root's origin.
void backdrop(Kit& kit, platform::Group& root, double w, double h) {
    auto* back = kit.engine.stage().create<platform::Rect>(&root, w, h);
    back->setAnchor(0, 0);
    back->setFill({0.93, 0.94, 0.96});
}

// `count` includes the baby in the first cell. The defaults make 7 rows of 7, a picture of 2310 by
// 3010 pixels.
struct SheetLayout {
    int columns = 7;
    int count = 49;
    double cellW = 330, cellH = 430, scale = 0.25;
};

// The baby and random creatures in a grid, each on its own shadow, in the pose of a still picture.
bool contactSheet(Kit& kit, const std::filesystem::path& out, platform::Random& random, std::ostream& legend,
                  const SheetLayout& layout) {
    const int kColumns = layout.columns, kCount = layout.count;
    const double kCellW = layout.cellW, kCellH = layout.cellH, kScale = layout.scale;
    // Rounds up, so a last row that is only partly filled still gets its height: 12 creatures in 4
    // columns need 15 / 4 = 3 rows, and 13 would need 4.
    const int rowsN = (kCount + kColumns - 1) / kColumns;
    const double w = kColumns * kCellW, h = rowsN * kCellH;
    auto& stage = kit.engine.stage();
    auto* root = stage.create<platform::Group>(nullptr);
    backdrop(kit, *root, w, h);
    std::vector<Standing> creatures;
    for (int n = 0; n < kCount; ++n) {
        // The baby takes nothing from the generator, so the second cell gets the first random
        // creature.
        const Rows rows = n == 0 ? babyRows() : randomRows(random);
        legend << "cell " << n + 1 << ": " << describe(rows) << "\n";
        const int column = n % kColumns, row = n / kColumns;
        // Middle of the cell, feet 30 above its bottom. With the defaults, n = 8 is column 1, row
        // 1, so x = 1.5 * 330 = 495 and y = 2 * 430 - 30 = 830.
        const double x = (column + 0.5) * kCellW, y = (row + 1) * kCellH - 30;
        creatures.push_back(stand(kit, *root, rows, x, y, kScale));
        // Posed straight after it is built, before the single step below that comes ahead of the
        // picture.
        creature::holdStillPose(*creatures.back().rig);
    }
    kit.engine.step();
    platform::Viewport& view = stage.viewport();
    // The content area is set to the picture's size, so the positions worked out above are pixels.
    view.contentWidth = w, view.contentHeight = h;
    const bool ok = platform::renderStageToPng(stage, static_cast<int>(w), static_cast<int>(h), out);
    // All the rigs end before the root with their groups is removed; the step after it runs before
    // the next sheet is built.
    for (Standing& s : creatures) s.rig->destroy();
    root->removeSelf();
    kit.engine.step();
    return ok;
}

// The first row of a part and the nearest later row of another type: the neighbour it morphs to.
std::pair<creature::Props, creature::Props> neighbours(dna::BodyPart part, int from) {
    // Rows run from 1 to n, both included.
    const int n = dna::getPropertiesLength(part);
    const creature::Props a = dna::getPropertiesFromIndex(part, from);
    for (int i = from + 1; i <= n; ++i) {
        const creature::Props& b = dna::getPropertiesFromIndex(part, i);
        // The first entry of a row is its type. If rows 3, 4 and 5 have types A, A and B, starting
        // from 3 gives rows 3 and 5.
        if (b[0] != a[0]) return {a, b};
    }
    // No later row has another type, so the morph goes to a fixed row that differs from the start
    // by its number: row 2 from row 1, otherwise row 1.
    return {a, dna::getPropertiesFromIndex(part, from == 1 ? 2 : 1)};
}

// One part's morph, a picture every few frames, read left to right and top to bottom. The head's
// parts are shown close up.
bool filmStrip(Kit& kit, std::size_t partIndex, const std::filesystem::path& out, std::ostream& legend) {
    // One picture every 3 frames shows frames 0, 3 and so on to 57 of the morph, in 4 rows of 5,
    // which makes a strip of 2100 by 2080 pixels.
    constexpr int kPictures = 20, kEvery = 3, kColumns = 5;
    constexpr double kCellW = 420, kCellH = 520, kScale = 0.32;
    auto& stage = kit.engine.stage();
    const dna::BodyPart part = dna::validParts[partIndex];
    Rows rows;
    // The other parts stay at row 3 throughout, so only the part on show changes.
    for (std::size_t i = 0; i < 6; ++i) rows[i] = dna::getPropertiesFromIndex(dna::validParts[i], 3);
    const auto [from, to] = neighbours(part, 3);
    rows[partIndex] = from;
    auto* root = stage.create<platform::Group>(nullptr);
    backdrop(kit, *root, kCellW, kCellH);
    Standing s = stand(kit, *root, rows, kCellW / 2, kCellH - 40, kScale);
    legend << dna::partName(part) << ": " << describe(rows) << " -> ";
    for (const std::string& f : to) legend << f << ",";
    legend << "\n";
    const bool closeUp = part == dna::BodyPart::head || part == dna::BodyPart::eyes || part == dna::BodyPart::mouth;
    if (closeUp) {
        // The scale is set before the face is measured, because it changes the bounds that the
        // shift is worked out from. A face reaching from x 100 to 300 has its middle at 200 and
        // moves 10 to the cell's middle at 210.
        s.place->setScale(0.75);
        const platform::Bounds b = s.rig->curParts().face->obj->contentBounds();
        s.place->translate(kCellW / 2 - (b.xMin + b.xMax) / 2, kCellH / 2 - (b.yMin + b.yMax) / 2);
    }
    // Runs a frame with the old row in place, before the morph starts.
    kit.engine.step();
    s.rig->setGlobalPart(dna::partName(part));
    // Starts the morph; it moves on only as the engine steps, so the first picture below still
    // shows its beginning.
    s.rig->switchPart(to);
    platform::Viewport& view = stage.viewport();
    view.contentWidth = kCellW, view.contentHeight = kCellH;
    platform::Texture strip;
    strip.width = static_cast<int>(kCellW) * kColumns;
    strip.height = static_cast<int>(kCellH) * ((kPictures + kColumns - 1) / kColumns);
    strip.pixels.assign(static_cast<std::size_t>(strip.width) * strip.height * 4, 0);
    for (int p = 0; p < kPictures; ++p) {
        const platform::Texture shot = platform::renderStage(stage, static_cast<int>(kCellW), static_cast<int>(kCellH));
        // Picture 7 goes to column 2, row 1, so its corner is at x 840, y 520.
        const int left = (p % kColumns) * shot.width, top = (p / kColumns) * shot.height;
        for (int row = 0; row < shot.height && top + row < strip.height; ++row) {
            const auto* src = shot.pixels.data() + static_cast<std::size_t>(row) * shot.width * 4;
            auto* dst = strip.pixels.data() + (static_cast<std::size_t>(top + row) * strip.width + left) * 4;
            std::copy(src, src + static_cast<std::size_t>(shot.width) * 4, dst);
        }
        for (int f = 0; f < kEvery; ++f) kit.engine.step();
    }
    s.rig->destroy();
    root->removeSelf();
    // These frames run with the creature gone, which gives anything still under way time to finish
    // before the next strip uses the same engine.
    for (int f = 0; f < 90; ++f) kit.engine.step();
    return platform::writePng(strip, out);
}

// Every saved creature of the documents folder, stood at its size in the play scene and its picture
// written in place of the old one; the data files and the order are only read.
bool redrawPictures(Kit& kit) {
    // Returns false if a picture could not be written, but goes on to the remaining creatures.
    auto& stage = kit.engine.stage();
    creature::CreatureStore store(kit.engine.files(), 42, creature::stagePicture(stage));
    store.loadFiles();
    // If the clip does not load, the creatures are pictured without being settled by it.
    const std::optional<creature::AnimClip> rest = code_animations::loadClip("idleSmile");
    bool ok = true;
    for (int id = 1; id <= store.maxCreatures(); ++id) {
        const creature::CreatureSlot& slot = store.slot(id);
        // Embryonic slots are passed over, so their pictures are left alone.
        if (slot.isEmbryonic) continue;
        Rows rows;
        for (std::size_t i = 0; i < 6; ++i) rows[i] = slot.dnaProperties[i];
        auto* root = stage.create<platform::Group>(nullptr);
        // Scale 1 at the origin; the backdrop and the screenshot below are both given the
        // character's own group, not a cell of a sheet.
        Standing s = stand(kit, *root, rows, 0, 0, 1);
        for (int f = 0; f < 30; ++f) kit.engine.step();
        if (rest) creature::settleForPicture(*s.rig, kit.slots, *rest);
        // Kept as a named object so that it still exists while saveScreenshot runs; a temporary
        // would be gone by then.
        const creature::PictureBackdrop backdrop(stage, *s.rig->getChar());
        const bool written = store.saveScreenshot(id, *s.rig->getChar());
        std::cout << (written ? "redrew " : "could not redraw ") << slot.imageName << "\n";
        ok = written && ok;
        s.rig->destroy();
        root->removeSelf();
        kit.engine.step();
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const bool pictures = argc > 1 && std::string(argv[1]) == "--pictures";
    // The flag counts as an argument, so the picture mode needs one more than the sheets do.
    if (argc < 3 + (pictures ? 1 : 0)) {
        std::cerr << "usage: quillomer-creature-sheets <baked assets> <output folder> [seed]\n"
                     "       quillomer-creature-sheets --pictures <baked assets> <documents folder>\n";
        return 2;
    }
    // Drops the flag, so that in both modes argv[1] is the assets and argv[2] the other folder.
    if (pictures) ++argv, --argc;
    const std::filesystem::path assets = argv[1], out = argv[2];
    const std::uint64_t seed = argc > 3 ? std::stoull(argv[3]) : 7;
    std::filesystem::create_directories(out);
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "quillomer-creature-sheets";
    for (const char* sub : {"documents", "temporary", "photos"}) std::filesystem::create_directories(scratch / sub);
    platform::Services services;
    services.assets = assets;
    // The picture mode works on the given folder itself, since the store reads the creatures there
    // and writes their pictures back; the sheets keep the engine's documents in the scratch
    // folder.
    services.documents = pictures ? out : scratch / "documents";
    services.temporary = scratch / "temporary";
    services.photos = scratch / "photos";
    Kit kit(std::move(services));
    if (pictures) {
        const bool ok = redrawPictures(kit);
        std::filesystem::remove_all(scratch);
        return ok ? 0 : 1;
    }
    platform::Random random(seed);

    std::ostringstream legend;
    bool ok = contactSheet(kit, out / "creatures.png", random, legend, {});
    // The first creatures again, close up, for the joints.
    platform::Random again(seed);
    // This legend is not written out: the same seed and order of draws repeat the first 12 cells
    // of the sheet before.
    std::ostringstream closeLegend;
    ok = contactSheet(kit, out / "creatures_close.png", again, closeLegend,
                      {.columns = 4, .count = 12, .cellW = 620, .cellH = 820, .scale = 0.5}) &&
         ok;
    // The baby, which every new creature starts as, large.
    platform::Random none(seed);
    std::ostringstream babyLegend;
    // With a count of 1 only the baby is drawn, and the generator is passed but not used.
    ok = contactSheet(kit, out / "baby.png", none, babyLegend,
                      {.columns = 1, .count = 1, .cellW = 500, .cellH = 680, .scale = 1.5}) &&
         ok;
    for (std::size_t p = 0; p < 6; ++p)
        ok =
            filmStrip(kit, p, out / ("morph_" + std::string(dna::partName(dna::validParts[p])) + ".png"), legend) && ok;
    // Holds the cells of the first sheet, followed by the start and target rows of the six morphs.
    if (FILE* f = std::fopen((out / "creatures.txt").c_str(), "w")) {
        std::fputs(legend.str().c_str(), f);
        std::fclose(f);
    }
    std::filesystem::remove_all(scratch);
    std::cout << (ok ? "wrote " : "failed to write some of ") << out.string() << "\n";
    return ok ? 0 : 1;
}
