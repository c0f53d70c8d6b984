/*
 * Puts the game behind the App interface, so that the driver and the random player can run it
 * without knowing its scenes. start builds the game on the given engine and stop destroys it; the
 * play scene is looked up afresh on each call, so no pointer to it outlives a change of scene
 * here. monkeyView reads the display tree and the puzzle state and turns them into finger paths,
 * one point per frame, that get something done: holding the number the gate asks for, carrying a
 * letter piece to its slot, or swiping to an unsolved page. It also names the first letter slot
 * that no piece can serve, which the random player uses to notice a stuck puzzle.
 */
#include "drive/game_app.hpp"

#include <iostream>

#include "app/app.hpp"
#include "code_interactions/food/food_toy.hpp"
#include "creature/dna_tables.hpp"
#include "drive/tree.hpp"
#include "game/dna/dna_editor.hpp"
#include "game/play_scene.hpp"
#include "game/snapshot.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/text.hpp"
#include "platform/engine.hpp"
#include "platform/input/hit_list.hpp"
#include "wiring/game_scenes.hpp"

namespace drive {
namespace {

using platform::DisplayObject;
using platform::Point;

// Searches depth first, the object itself before its children, and gives the first match. With
// duplicate names the one met earliest in child order wins; null means the name is nowhere in this
// subtree.
DisplayObject* findNamed(DisplayObject& object, const std::string& name) {
    if (object.name() == name) return &object;
    if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
        for (std::size_t i = 0; i < group->numChildren(); ++i)
            if (DisplayObject* found = findNamed(group->child(i), name)) return found;
    }
    return nullptr;
}

// The middle of the content bounds, which serves as the touch point: bounds from 10 to 30 across
// give x = 20.
Point centreOf(const DisplayObject& object) {
    const platform::Bounds b = object.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// Walks up the parents, so an object counts as within itself.
bool within(const DisplayObject& object, const DisplayObject& ancestor) {
    for (const DisplayObject* o = &object; o != nullptr; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// The front object at a point that would take a touch there.
DisplayObject* frontListener(platform::Stage& stage, Point at) {
    // The stage root is passed over: a listener there hears touches anywhere and would make every
    // point look covered by something that listens.
    for (const auto& ref : platform::hitList(stage.root(), at)) {
        DisplayObject* o = ref.get();
        if (o != nullptr && o != &stage.root() && (o->touchListener() || o->tapListener())) return o;
    }
    return nullptr;
}

class GameApp : public App {
  public:
    // The flags the game does not accept are reported and the start goes on without them. They go
    // to standard error because standard output carries the JSON answers.
    void start(platform::Engine& engine, const DriveOptions& options) override {
        game_ =
            std::make_unique<app::App>(engine, app::AppOptions{.testMode = options.testProfile, .flags = options.flags},
                                       wiring::gameScenes(misc::platformVideos()));
        for (const auto& flag : game_->rejectedFlags()) std::cerr << "quillomer-drive: no build flag " << flag << '\n';
        game_->start();
    }

    // Pointers handed out by gameOf or play dangle after this. The other methods test game_ or the
    // play scene first, so they still answer once the game is gone.
    void stop() override { game_.reset(); }

    // Joins three lists into one; clips get the prefix "clip:" so that they can be told from the
    // entries of the other two.
    [[nodiscard]] std::vector<std::string> missing() const override {
        if (!game_) return {};
        std::vector<std::string> all = game_->language().missing();
        const auto& sounds = game_->sounds().missing();
        all.insert(all.end(), sounds.begin(), sounds.end());
        for (const auto& clip : game_->missingClips()) all.push_back("clip:" + clip);
        return all;
    }

    // Null before start, after stop, and when the scene found as "game" is not a PlayScene.
    // Callers must test it.
    [[nodiscard]] game::PlayScene* play() const {
        if (!game_) return nullptr;
        return dynamic_cast<game::PlayScene*>(game_->engine().scenes().find("game"));
    }

    // An empty string means the toy was asked to start; any other answer is the reason it was not.
    // "random" passes although it has no interaction entry of its own.
    std::string startToy(const std::string& id) override {
        game::PlayScene* scene = play();
        if (scene == nullptr || scene->interactions() == nullptr) return "no play scene to start toy " + id + " in";
        if (!game::getInteractionDir(id) && id != "random") return "no toy " + id;
        scene->interactions()->start(id);
        return {};
    }

    std::string requestClip(const std::string& name) override {
        game::PlayScene* scene = play();
        if (scene == nullptr) return "no play scene to play clip " + name + " in";
        if (!scene->playClip(name)) return "no clip " + name;
        return {};
    }

    // Fills in what exists at the moment and leaves the rest unset, so a missing toy, clip or
    // creature store is a normal answer and not an error.
    [[nodiscard]] PlayState playState() const override {
        PlayState state;
        game::PlayScene* scene = play();
        if (scene == nullptr) return state;
        if (scene->interactions() != nullptr) state.toy = scene->interactions()->getCurInterId();
        if (const creature::CurAnim* clip = scene->animations() ? scene->animations()->getCurAnim() : nullptr) {
            state.clip = clip->id;
            state.clipFrame = clip->frame;
            state.clipEnd = clip->endFr;
        }
        if (creature::CreatureStore* store = game_->store()) {
            const creature::CreatureProps props = store->getProperties();
            // Keyed by part name, so the answer does not depend on the order of validParts.
            std::map<std::string, int> indexes;
            for (creature::BodyPart part : creature::dna::validParts)
                indexes[std::string(creature::dna::partName(part))] = creature::ofPart(props.dnaIndexes, part);
            state.dnaIndexes = indexes;
        }
        return state;
    }

    // The view counts as blocked when either the navigation or the play scene holds touches back.
    // The gate is looked for even without a play scene, since it may stand over another one.
    [[nodiscard]] MonkeyView monkeyView() const override {
        MonkeyView view;
        if (!game_) return view;
        view.blocked = game_->navigation().blocked();
        gateAim(view);
        if (game::PlayScene* scene = play()) {
            view.blocked = view.blocked || scene->inputBlocked();
            puzzle(*scene, view);
            const auto& toy = scene->interactions() != nullptr ? scene->interactions()->getCurInter() : std::nullopt;
            if (const auto* food = toy ? dynamic_cast<const code_interactions::food::FoodToy*>(toy->module) : nullptr)
                view.toyHeld = food->busy();
        }
        return view;
    }

    // A grown-up reads which number the gate asks for and holds it a little longer than it wants.
    void gateAim(MonkeyView& view) const {
        platform::Stage& stage = game_->engine().stage();
        const auto* instruction =
            dynamic_cast<const platform::Text*>(findNamed(stage.root(), "parentLock_instruction"));
        if (instruction == nullptr || !shown(*instruction)) return;
        for (int n = 1; n <= 9; ++n) {
            // The number is found by comparing the shown text with the translated "press 1" to
            // "press 9", so it works in the language the game runs in. It relies on those nine
            // texts being different.
            if (game_->language().getString("press " + std::to_string(n)).text != instruction->text()) continue;
            const DisplayObject* number = findNamed(stage.root(), "parentLock_number_" + std::to_string(n));
            if (number == nullptr || !shown(*number)) return;
            // The same point 95 times: the finger goes down in the first frame, rests, and lifts
            // in the 95th.
            view.aims.emplace_back(95, centreOf(*number));
            return;
        }
    }

    // For each empty slot of the page on show, a loose piece of its letter that a finger can take
    // and carry there, the way the helping hand shows it; the first empty slot without one is a fault.
    static void puzzle(game::PlayScene& scene, MonkeyView& view) {
        // While the strip is hidden or moving, positions read now would not hold for the frames a
        // finger needs, so neither aims nor faults are given.
        game::dna::DnaEditor* editor = scene.editor();
        if (editor == nullptr || !editor->dnaVisible() || editor->moving() || !editor->currentPage()) return;
        // A photo or the question of saving covers the strip until the child answers it.
        if (scene.savePopup() != nullptr || (scene.snapshot() != nullptr && scene.snapshot()->polaroid() != nullptr))
            return;
        const int current = *editor->currentPage();
        const game::dna::PageState& page = editor->page(current);
        platform::Stage& stage = scene.view().stage();
        const platform::Bounds screen = stage.viewport().visibleContent();
        if (page.isPuzzleComplete) {
            // The strip swiped toward the nearest page still to solve, as the helping hand shows.
            for (int p = 1; p <= game::dna::pageCount; ++p) {
                // Each unsolved page before the current one adds the same swipe to the right; the
                // first one after it adds a swipe to the left and ends the loop. On page 3 with 1,
                // 2 and 4 unsolved there are three aims, two of them to the right.
                if (editor->page(p).isPuzzleComplete || !page.codeGroup) continue;
                const double y = centreOf(*page.codeGroup).y;
                const double left = screen.xMin + 0.2 * screen.width(), right = screen.xMax - 0.2 * screen.width();
                std::vector<Point> path;
                for (int i = 0; i <= 8; ++i) {
                    // Nine points between 20% and 80% of the visible width: on a screen from 0 to
                    // 1000 a swipe to the left runs 800, 725, 650 and so on to 200.
                    const double x = p > current ? right + (left - right) * i / 8 : left + (right - left) * i / 8;
                    path.push_back({x, y});
                }
                view.aims.push_back(std::move(path));
                if (p > current) break;
            }
            return;
        }
        if (!page.isPuzzleBroken) return;
        // Slots count from 1. A slot whose pair is taken is already filled and needs no piece.
        for (std::size_t slot = 1; slot <= page.dnaUnits.size(); ++slot) {
            const game::dna::BlockPair* pair = page.pairInSlot(static_cast<int>(slot));
            if (pair == nullptr || pair->isTaken) continue;
            // Holds why no piece has served so far. A hidden piece replaces "missing" alone, while
            // a piece off screen or covered replaces whatever was noted before; "ok" ends both
            // loops.
            std::string fault = "missing";
            // The pieces of all pages are searched, because one with the right letter may belong
            // to another page than the slot.
            for (int p = 1; p <= game::dna::pageCount && fault != "ok"; ++p) {
                for (const auto& piece : editor->page(p).physicsUnits) {
                    if (!piece->loose() || piece->letter != pair->dnaName || !piece->group) continue;
                    DisplayObject& group = *piece->group;
                    if (!shown(group) || !piece->isTouchable) {
                        if (fault == "missing") fault = "hidden or untouchable";
                        continue;
                    }
                    const Point at = centreOf(group);
                    if (at.x < screen.xMin || at.x > screen.xMax || at.y < screen.yMin || at.y > screen.yMax) {
                        fault = "off screen at " + std::to_string(static_cast<int>(at.x)) + "," +
                                std::to_string(static_cast<int>(at.y));
                        continue;
                    }
                    DisplayObject* front = frontListener(stage, at);
                    // Another loose piece lying on top is no fault, as it can itself be dragged
                    // aside. Anything else that listens there would take the touch.
                    const bool reachable = front != nullptr && (within(*front, group) || isLoosePiece(*editor, *front));
                    if (!reachable) {
                        fault = "under " + (front == nullptr        ? std::string("nothing that listens")
                                            : front->name().empty() ? std::string("an unnamed object")
                                                                    : front->name());
                        continue;
                    }
                    fault = "ok";
                    view.aims.push_back(way(at, editor->slotRestPoint(current, static_cast<int>(slot))));
                    break;
                }
            }
            // Keeps the first fault and goes on, so the later slots still get their aims.
            if (fault != "ok" && view.puzzleFault.empty())
                view.puzzleFault = "the piece " + std::string(1, pair->dnaName) + " for slot " + std::to_string(slot) +
                                   " of page " + std::to_string(current) + " is " + fault;
        }
    }

    static bool isLoosePiece(const game::dna::DnaEditor& editor, const DisplayObject& object) {
        for (int p = 1; p <= game::dna::pageCount; ++p)
            for (const auto& piece : editor.page(p).physicsUnits)
                if (piece->loose() && piece->group && within(object, *piece->group)) return true;
        return false;
    }

    // A carry over some frames, held at the slot until the piece has followed the finger there.
    static std::vector<Point> way(Point from, Point to) {
        // The starting point stands twice, so the finger rests one frame on the piece before it
        // moves. With 12 steps, 40 frames at the slot and the last nudge, the path has 55 points.
        std::vector<Point> path(2, from);
        constexpr int steps = 12;
        for (int i = 1; i <= steps; ++i)
            path.push_back({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        path.insert(path.end(), 40, to);
        path.push_back({to.x + 1, to.y});
        return path;
    }

    std::unique_ptr<app::App> game_;
};

}  // namespace

std::unique_ptr<App> makeGameApp() {
    return std::make_unique<GameApp>();
}

// Borrowed, not owned: the result is null before start and after stop, and must not be kept across
// a relaunch.
app::App* gameOf(App& app) {
    auto* game = dynamic_cast<GameApp*>(&app);
    return game != nullptr ? game->game_.get() : nullptr;
}

}  // namespace drive
