#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/image_sheet.hpp"
#include "platform/display/stage.hpp"

namespace platform {

enum class LoopDirection { forward, bounce };

// A named run of sheet frames: `count` frames from `start`, or an explicit list (1-based).
// Without a time the sequence shows one entry a logic frame; with one, a pass takes that long.
struct SpriteSequence {
    std::string name;
    int start = 1;
    int count = 1;
    std::vector<int> frames;
    double time = 0;    // ms for one pass
    int loopCount = 0;  // 0: endless
    LoopDirection direction = LoopDirection::forward;
};

enum class SpritePhase { began, next, loop, ended };

struct SpriteEvent {
    SpritePhase phase = SpritePhase::began;
    std::string sequence;
    int frame = 1;  // position in the sequence, 1-based
};

// An animated sheet frame. It is placed by its frame's untrimmed box; its bounds and hits are the
// trimmed rectangle. `width` and `height` are the untrimmed box's.
class Sprite : public DisplayObject, public Stage::Ticking {
  public:
    using Listener = std::function<void(const SpriteEvent&)>;

    Sprite(Stage& stage, std::shared_ptr<const ImageSheet> sheet, std::vector<SpriteSequence> sequences);

    // Starts or resumes; a sequence that has ended starts again from its first entry.
    void play();
    void pause();
    // Switches to a named sequence at its first frame, paused; an unknown name changes nothing.
    void setSequence(const std::string& name);
    // Shows the k-th entry of the current sequence (clamped).
    void setFrame(int k);
    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] const std::string& sequence() const;
    [[nodiscard]] int frame() const { return position_ + 1; }
    [[nodiscard]] int numFrames() const;
    // The sheet frame on show.
    [[nodiscard]] int sheetFrame() const;
    [[nodiscard]] const ImageSheet* sheet() const { return sheet_.get(); }

    void setListener(Listener listener) { listener_ = std::move(listener); }

    [[nodiscard]] double width() const override;
    [[nodiscard]] double height() const override;
    [[nodiscard]] Bounds localBounds() const override;
    void render(RenderContext& context) const override;
    void tick() override;

  private:
    [[nodiscard]] const SpriteSequence* current() const;
    [[nodiscard]] double entryMs() const;
    enum class Step { moved, looped, ended };
    // One entry on.
    Step step();
    // Sends an event; false when the listener removed the sprite or switched its sequence.
    bool send(SpritePhase phase);

    std::shared_ptr<const ImageSheet> sheet_;
    std::vector<SpriteSequence> sequences_;
    std::size_t sequence_ = 0;
    int position_ = 0;   // 0-based entry of the sequence
    int direction_ = 1;  // +1 or -1 while bouncing
    int loopsDone_ = 0;
    double elapsed_ = 0;  // ms since the entry on show appeared
    bool playing_ = false;
    bool began_ = false;
    bool ended_ = false;
    unsigned generation_ = 0;  // bumped by every switch, so a tick can tell it was interrupted
    Listener listener_;
};

}  // namespace platform
