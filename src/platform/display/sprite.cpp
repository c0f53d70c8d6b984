/*
 * Plays sequences of sheet frames and draws the current one. Each tick adds a frame's time to a
 * clock, moves through as many entries as that time covers, and reports began, next, loop or ended
 * to the listener. The listener may change or remove the sprite in the middle of a tick, so
 * switches bump a generation counter that send compares before the tick goes on. Positions are
 * 0-based inside and 1-based in events and sheet lookups.
 */
#include "platform/display/sprite.hpp"

#include <algorithm>

#include "platform/engine.hpp"
#include "platform/render/render_context.hpp"

namespace platform {

Sprite::Sprite(Stage& stage, std::shared_ptr<const ImageSheet> sheet, std::vector<SpriteSequence> sequences)
    : DisplayObject(Kind::sprite, stage), sheet_(std::move(sheet)), sequences_(std::move(sequences)) {
    // A sheet without sequences still plays: one sequence covers all its frames.
    if (sequences_.empty() && sheet_) sequences_.push_back({"default", 1, sheet_->frameCount()});
}

const SpriteSequence* Sprite::current() const {
    return sequence_ < sequences_.size() ? &sequences_[sequence_] : nullptr;
}

const std::string& Sprite::sequence() const {
    static const std::string none;
    const SpriteSequence* playing = current();
    return playing != nullptr ? playing->name : none;
}

int Sprite::numFrames() const {
    const SpriteSequence* s = current();
    if (s == nullptr) return 0;
    // An explicit list wins over count, and a negative count is taken as empty.
    return s->frames.empty() ? std::max(0, s->count) : static_cast<int>(s->frames.size());
}

int Sprite::sheetFrame() const {
    const SpriteSequence* s = current();
    if (s == nullptr || numFrames() == 0) return 1;
    // With start 5 and position 2 this is sheet frame 7; a list holds the sheet frames themselves.
    return s->frames.empty() ? s->start + position_ : s->frames[static_cast<std::size_t>(position_)];
}

double Sprite::entryMs() const {
    const SpriteSequence* s = current();
    if (s == nullptr || s->time <= 0 || numFrames() == 0) return frameMs;
    // A time of 100 ms over 4 entries gives 25 ms each, less than a 30 Hz tick, so one tick may
    // move several entries.
    return s->time / numFrames();
}

void Sprite::play() {
    if (playing_) return;
    if (ended_) {
        // A finished sequence plays again from its start.
        position_ = 0;
        direction_ = 1;
        loopsDone_ = 0;
        ended_ = false;
    }
    playing_ = true;
    // The next tick sends "began" and restarts the entry's time without moving, also when resuming
    // after a pause.
    began_ = false;
}

void Sprite::pause() {
    playing_ = false;
}

// The first sequence of that name wins. Even switching to the current one rewinds it and
// interrupts a tick in progress.
void Sprite::setSequence(const std::string& name) {
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        if (sequences_[i].name != name) continue;
        sequence_ = i;
        position_ = 0;
        direction_ = 1;
        loopsDone_ = 0;
        elapsed_ = 0;
        playing_ = false;
        ended_ = false;
        ++generation_;
        return;
    }
}

void Sprite::setFrame(int k) {
    // The inner max keeps the clamp's upper bound at 1 or more when there are no entries; the
    // position is then 0.
    position_ = std::clamp(k, 1, std::max(1, numFrames())) - 1;
    elapsed_ = 0;
    ++generation_;
}

bool Sprite::send(SpritePhase phase) {
    if (!listener_) return true;
    const unsigned generation = generation_;
    const Listener listener = listener_;  // the listener may replace itself
    listener({phase, sequence(), frame()});
    return alive() && generation == generation_;
}

// Needs a current sequence with at least one entry, which tick checks beforehand.
Sprite::Step Sprite::step() {
    const int n = numFrames();
    const SpriteSequence& s = *current();
    int next = position_ + direction_;
    bool wrapped = false;
    if (s.direction == LoopDirection::bounce && n > 1) {
        if (next >= n) {
            direction_ = -1;
            // The end entries are not shown twice: three entries run 0, 1, 2, 1, 0, 1. A pass is
            // complete only on turning round at the first entry.
            next = n - 2;
        } else if (next < 0) {
            direction_ = 1;
            next = 1;
            wrapped = true;
        }
    } else if (next >= n) {
        next = 0;
        wrapped = true;
    }
    if (!wrapped) {
        position_ = next;
        return Step::moved;
    }
    ++loopsDone_;
    if (s.loopCount > 0 && loopsDone_ >= s.loopCount) {
        playing_ = false;
        ended_ = true;
        // The position is left alone, so the sprite rests on the last entry it showed.
        return Step::ended;
    }
    position_ = next;
    return Step::looped;
}

void Sprite::tick() {
    if (!playing_ || current() == nullptr || numFrames() == 0) return;
    if (!began_) {
        began_ = true;
        elapsed_ = 0;
        send(SpritePhase::began);
        return;
    }
    elapsed_ += frameMs;
    const double each = entryMs();
    const int before = position_;
    bool looped = false;
    // A small allowance keeps 30 Hz ticks from drifting a frame behind evenly divided times.
    while (playing_ && elapsed_ + 1e-6 >= each) {
        elapsed_ -= each;
        switch (step()) {
            case Step::moved:
                break;
            case Step::looped:
                // The listener may switch or remove the sprite; then this tick is over.
                if (!send(SpritePhase::loop)) return;
                looped = true;
                break;
            case Step::ended:
                send(SpritePhase::ended);
                return;
        }
    }
    // A wrap reports "loop" in place of "next".
    if (!looped && position_ != before) send(SpritePhase::next);
}

double Sprite::width() const {
    // A missing sheet or frame gives a size of 0.
    const SheetFrame* f = sheet_ ? sheet_->frame(sheetFrame()) : nullptr;
    return f != nullptr ? f->boxWidth() : 0;
}

double Sprite::height() const {
    const SheetFrame* f = sheet_ ? sheet_->frame(sheetFrame()) : nullptr;
    return f != nullptr ? f->boxHeight() : 0;
}

Bounds Sprite::localBounds() const {
    if (!sheet_) return {};
    return sheet_->place(sheetFrame(), anchorX(), anchorY()).trimmed;
}

void Sprite::render(RenderContext& context) const {
    if (!sheet_) return;
    const FramePlacement p = sheet_->place(sheetFrame(), anchorX(), anchorY());
    context.quad(sheet_->texture(), p.trimmed, p.uv, fill());
}

}  // namespace platform
