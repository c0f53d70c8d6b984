#pragma once

#include <vector>

#include "game/dna/dna_context.hpp"
#include "platform/display/sprite.hpp"

namespace game::dna {

class DnaPuzzle;
class DnaStrip;

// The intro of a visit: a spiral fades in over the start page, turns twice and opens, and the page
// unfolds out of it: its blocks drop into their pairs, the code group and its symbol grow to size
// and the connectors slide out to the sides. Then every page shows and the first one opens. While
// the spiral turns, the later unsolved pages break one after another.
class SpiralIntro {
  public:
    enum class State { idle, fadingIn, pausing, turning, turningAgain, opening, unfolding, growing, done };

    SpiralIntro(DnaContext& c, DnaStrip& strip, DnaPuzzle& puzzle) : c_(c), strip_(strip), puzzle_(puzzle) {}

    void build();
    void start();
    void stop();
    [[nodiscard]] State state() const { return state_; }

  private:
    // Where the start page's pieces stand once unfolded.
    struct Homes {
        double left = 0, right = 0, leftExtra = 0, rightExtra = 0;
        double symbolSx = 1, symbolSy = 1, symbolY = 0;
        double codeY = 0;
    };

    void pause();
    void turn();
    void spriteEvent(const platform::SpriteEvent& event);
    void turnAgain();
    void open();
    void unfold();
    void landPair(const platform::Ref<platform::Group>& pair, double homeY);
    void growPage();
    void spreadConnectors();
    void finish();
    [[nodiscard]] PageState& startPage();

    DnaContext& c_;
    DnaStrip& strip_;
    DnaPuzzle& puzzle_;
    State state_ = State::idle;
    platform::Ref<platform::Sprite> spiral_;
    std::vector<int> laterUnsolved_;
    Homes homes_;
};

}  // namespace game::dna
