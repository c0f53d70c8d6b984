/*
 * Assembles the strip, blocks, puzzle, hints and intro around one shared context, and takes them
 * down again. The constructor first links the parts by reference and then builds them in a fixed
 * order. destroy() ends touches, timers and the shared lifetime but leaves the display objects
 * under the root; the destructor calls it and then removes those.
 */
#include "game/dna/dna_editor.hpp"

#include "common/folders.hpp"
#include "common/sounds.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"

namespace game::dna {

namespace {

const char* const editorSounds[] = {"block_attaches_on_menu",
                                    "block_falls1",
                                    "block_falls2",
                                    "block_falls3",
                                    "block_falls4",
                                    "block_touch",
                                    "dna_unfolds",
                                    "menu_pos1",
                                    "menu_pos2",
                                    "menu_pos3",
                                    "menu_pos4",
                                    "menu_pos5",
                                    "menu_pos6"};

}  // namespace

// Some parts receive references to members constructed after them. These may be stored but not
// used until the constructor's body, where the building is done.
DnaEditor::DnaEditor(DnaEditServices services, DnaEditInitParams params, platform::Group* parent)
    : c_(services, std::move(params)),
      strip_(c_, blocks_, puzzle_, help_),
      blocks_(c_, strip_, help_),
      puzzle_(c_, strip_, blocks_, help_),
      help_(c_, strip_, puzzle_),
      intro_(c_, strip_, puzzle_) {
    root_ = c_.s.engine.stage().create<platform::Group>(parent);
    root_->setName("dnaRoot");
    // Built back to front: the strip's touch area, the spiral, the pages, the hand, the walls.
    strip_.build(root_.get());
    intro_.build();
    strip_.buildPages();
    strip_.listen();
    // The hand is created inside the strip's group and its counters start from the solved count,
    // so the strip must be built before it.
    help_.build();
    puzzle_.build(root_.get());
    // Without the skip the pages wait for startSpiralAnim.
    if (c_.introSkipped) {
        strip_.showPages();
        strip_.openFirstPage();
    }

    c_.sounds = std::make_unique<common::SoundsTable>();
    std::vector<common::SoundDef> defs;
    for (const char* id : editorSounds) defs.push_back({.id = id, .fileName = std::string(id) + ".mp3"});
    c_.s.sounds.loadSounds(*c_.sounds, defs, common::navSndDir);
}

DnaEditor::~DnaEditor() {
    // Does nothing if the scene has already called destroy() itself.
    destroy();
    if (c_.sounds) c_.s.sounds.unloadSounds(*c_.sounds);
    // What still shows answers touches and collisions through this editor: it goes with it.
    for (LowerBlock* piece : strip_.loosePieces()) piece->group->removeSelf();
    if (root_) root_->removeSelf();
}

void DnaEditor::showHideForSnapshot(bool visible) {
    if (root_) root_->setVisible(visible);
    // Loose pieces and the hand of a puzzle hint live outside the root, so they are switched
    // separately.
    if (c_.p.phPartsGlobalGr) c_.p.phPartsGlobalGr->setVisible(visible);
}

bool DnaEditor::getPuzzleComplete(const std::string& part) const {
    const auto which = creature::dna::partFromName(part);
    if (!which) return false;
    return strip_.page(static_cast<int>(*which) + 1).isPuzzleComplete;
}

bool DnaEditor::getPuzzleComplete() const {
    const std::optional<int> current = strip_.current();
    return current && strip_.page(*current).isPuzzleComplete;
}

void DnaEditor::adjustStageYOnStart() {
    if (!c_.p.moveStageY) return;
    // The page that decides is the one of the puzzle's stage part; test mode counts as settled
    // whatever its state.
    const bool settled = strip_.page(static_cast<int>(puzzle_.stagePart()) + 1).isPuzzleComplete || c_.p.isInTestMode;
    c_.p.moveStageY({.finalPos = settled, .anim = false});
    // While the last page is unsolved the border moves by the negated bar height, -90 by default,
    // and the bar is shown.
    if (!strip_.page(pageCount).isPuzzleComplete && c_.p.moveBotBorder)
        c_.p.moveBotBorder(-c_.p.defaultBottomBarH, true);
}

void DnaEditor::destroy() {
    if (c_.destroyed) return;
    // Set before the teardown, so a repeated call returns at once and randMutate refuses from here
    // on.
    c_.destroyed = true;
    intro_.stop();
    strip_.stopTouch();
    puzzle_.letGoOfPieces();
    blocks_.stop();
    help_.stop();
    puzzle_.stop();
    strip_.stopTimers();
    // Ended last, after the parts have cancelled the timers they hold themselves.
    c_.life.end();
}

}  // namespace game::dna
