#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/sounds.hpp"
#include "creature/dna_tables.hpp"
#include "game/dna/dna_geometry.hpp"
#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/rect.hpp"

namespace platform {
class Engine;
}

namespace common {
class Animators;
class Listeners;
class Log;
class SlotKeeper;
class Sounds;
class Touch;
struct ScreenMetrics;
}  // namespace common

namespace creature {
class CreatureStore;
}

namespace game::dna {

using creature::dna::BodyPart;
using creature::dna::DnaCode;
using creature::dna::Props;

inline constexpr int pageCount = 6;
// How far the strip sinks when it is hidden.
inline constexpr double hiddenDrop = 75;

// The shared helpers the editor works with; all outlive it.
struct DnaEditServices {
    platform::Engine& engine;
    const common::SlotKeeper& slots;
    const common::Animators& animators;
    const common::Listeners& listeners;
    common::Touch& touch;
    common::Sounds& sounds;
    const common::ScreenMetrics& screen;
    const common::Log& log;
    creature::CreatureStore& store;
};

struct StageMove {
    bool finalPos = true;
    bool anim = false;
};

// What the play scene hands the editor for one visit.
struct DnaEditInitParams {
    std::function<void(BodyPart)> setBodyPart;            // the rig's part selection
    std::function<void(const Props&)> propertiesChanged;  // the rig's part swap
    std::function<void()> intersCanStart;                 // toys may start
    std::function<bool()> getCurInter;                    // true while a toy runs
    platform::Ref<platform::Group> phPartsGlobalGr;       // loose pieces and the hand of a puzzle hint
    int startAt = 1;
    bool skipSpiralAnim = false;
    bool skipPuzzles = false;
    bool isInTestMode = false;
    bool autoPlaceDnaButton = false;
    std::function<void(StageMove)> moveStageY;
    bool isHelpEnabled = false;
    double defaultBottomBarH = 90;
    // With an offset: the floor rises by it and the bottom bar slides in; without: both return.
    std::function<void(std::optional<double> offset, bool showBar)> moveBotBorder;
};

enum class PageCause { creation, touch, autoScroll, help, randMutate, toggleDnaVisible };
enum class CodeCause { none, mutate, puzzleCompleted };
enum class HintKind { none, mutate, scroll, puzzle };

// A lower block: in its pair from the start, or a piece that fell out and must be put back.
struct LowerBlock {
    int id = 0;
    int bpIndex = 0;
    bool isPiece = false;
    char letter = 'A';  // of the pair it came from, fixed for its life
    bool isTouchable = false;
    // A piece is loose until it has been put into a slot; then it stays placed for the visit.
    bool placed = false;
    std::optional<int> position;  // the slot it stands in, while in a pair
    bool colored = false;
    double prevCollisionTime = -1e9;
    platform::Ref<platform::Group> group;
    platform::Ref<platform::Image> image;
    platform::Ref<platform::Rect> hitRect;
    [[nodiscard]] bool loose() const { return isPiece && !placed; }
};

// One letter of a page: the upper block and whatever lower block sits in it.
struct BlockPair {
    int bpIndex = 0;
    int id = 0;
    int position = 0;
    bool isTaken = true;
    bool isTouchable = false;
    char dnaName = 'A';
    int positionOnStartTouch = 0;
    bool dragged = false;
    platform::Ref<platform::Group> group;
    platform::Ref<platform::Image> upper;
    platform::Ref<platform::Rect> hit;  // the touch area over both blocks, once the page is solved
    LowerBlock* lower = nullptr;        // the block standing in this pair, owned by some page
};

struct PageState {
    BodyPart part = BodyPart::torso;
    std::vector<std::unique_ptr<BlockPair>> dnaUnits;       // by id - 1
    std::vector<std::unique_ptr<LowerBlock>> physicsUnits;  // by id - 1
    DnaCode dnaCode;
    std::optional<int> firstPieceNumToFall;
    bool isPuzzleComplete = false;
    bool isPuzzleBroken = false;
    platform::Ref<platform::Group> page, codeGroup;
    platform::Ref<platform::DisplayObject> symbol, leftConnector, rightConnector, leftExtra, rightExtra;

    [[nodiscard]] BlockPair* pairInSlot(int slot) const;
};

// What every part of the editor shares for one visit: the services, the scene's record, the block
// geometry and the strip's measures, the sounds, and the lifetime of every timer the parts start.
struct DnaContext {
    DnaContext(DnaEditServices services, DnaEditInitParams params);

    void play(const std::string& id) const;
    [[nodiscard]] double now() const;
    [[nodiscard]] double dnaH(bool withExtra = false) const { return geo.dnaHeight() + (withExtra ? hiddenDrop : 0); }
    [[nodiscard]] double pageX(int index) const { return -pitch * (index - 1); }

    DnaEditServices s;
    DnaEditInitParams p;
    BlockGeometry geo;
    double dnaY = 0;
    double W = 0, pitch = 0, xMin = 0, xMax = 0;
    bool introSkipped = false;
    bool destroyed = false;
    platform::Lifetime life;
    std::unique_ptr<common::SoundsTable> sounds;
};

}  // namespace game::dna
