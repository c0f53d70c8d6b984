#include "common/animators.hpp"
#include "common/screen_metrics.hpp"
#include "common/transition_slots.hpp"
#include "game/dna/dna_editor.hpp"
#include "platform/display/image_sheet.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"
#include "platform/engine.hpp"

namespace game::dna {

namespace {

constexpr const char* spiralImage = "game/dna_blocks/dnaSpiral.png";
constexpr const char* spiralDescription = "game/dna_blocks/dnaSpiral.json";
// The spiral turns twice and opens: 8 frames a turn, 16 to open, 1.7 s in all.
constexpr int turnFrames = 8;
constexpr int openFrames = 16;
constexpr double turnMs = 500;
constexpr double openMs = 700;

}  // namespace

void DnaEditor::buildSpiral() {
    platform::Stage& stage = s_.engine.stage();
    platform::TextureCache& textures = stage.textures();
    const std::string& suffix = stage.imageSuffix();
    platform::SheetDescription description =
        platform::readSheetDescription(textures, textures.withSuffix(spiralDescription, suffix))
            .value_or(platform::SheetDescription{});
    auto sheet = platform::ImageSheet::load(textures, textures.withSuffix(spiralImage, suffix), std::move(description));
    std::vector<platform::SpriteSequence> sequences{
        {.name = "dnaLoop0_seq", .start = 1, .count = turnFrames, .time = turnMs, .loopCount = 1},
        {.name = "dnaLoop1_seq", .start = 1, .count = turnFrames, .time = turnMs, .loopCount = 1},
        {.name = "dnaOpen_seq", .start = turnFrames + 1, .count = openFrames, .time = openMs, .loopCount = 1},
    };
    auto* sprite = stage.create<platform::Sprite>(strip_.get(), std::move(sheet), std::move(sequences));
    sprite->setName("dnaSpiral");
    sprite->setPosition(s_.screen.halfW + pitch_ * (p_.startAt - 1), 0);
    sprite->setAlpha(0);
    // A sheet baked at half size is drawn at its full content size.
    if (suffix == "-x05") sprite->setScale(2);
    s_.slots.initTransitions(*sprite);
    spiral_ = sprite;
}

void DnaEditor::startSpiralAnim() {
    if (!spiral_ || destroyed_) return;
    earlyBreak_.clear();
    const int first = firstUnsolvedPage();
    if (first != 0)
        for (int i = first + 1; i <= pageCount; ++i)
            if (!pages_[i - 1].isPuzzleComplete) earlyBreak_.push_back(i);
    spiral_->setSequence("dnaLoop0_seq");
    s_.animators.gradualAlpha(
        {.obj = spiral_,
         .v1 = 1,
         .dur = 500,
         .del = 200,
         .func =
             [this] {
                 s_.engine.timers().start(
                     life_.token(),
                     {.delay = 300, .onTick = [this](const platform::TimerEvent&) {
                          if (!spiral_) return;
                          spiral_->setListener([this](const platform::SpriteEvent& e) { spiralEvent(e); });
                          spiral_->play();
                          play("dna_unfolds");
                          if (earlyBreak_.empty()) return;
                          auto next = std::make_shared<std::size_t>(0);
                          breakTimer_ = s_.engine.timers().start(
                              life_.token(), {.delay = 700, .onTick = [this, next](const platform::TimerEvent&) {
                                                  breakPage(earlyBreak_[(*next)++]);
                                                  if (*next >= earlyBreak_.size()) return;
                                                  breakTimer_ = s_.engine.timers().start(
                                                      life_.token(),
                                                      {.delay = 150,
                                                       .iterations = static_cast<int>(earlyBreak_.size() - *next),
                                                       .onTick = [this, next](const platform::TimerEvent&) {
                                                           if (*next < earlyBreak_.size())
                                                               breakPage(earlyBreak_[(*next)++]);
                                                       }});
                                              }});
                      }});
             },
         .transIndex = common::alphaTransIndex});
}

void DnaEditor::spiralEvent(const platform::SpriteEvent& event) {
    if (event.phase != platform::SpritePhase::ended || !spiral_) return;
    if (event.sequence == "dnaLoop0_seq") {
        spiral_->setSequence("dnaLoop1_seq");
        spiral_->play();
    } else if (event.sequence == "dnaLoop1_seq") {
        spiral_->setSequence("dnaOpen_seq");
        spiral_->play();
    } else if (event.sequence == "dnaOpen_seq") {
        unfold();
    }
}

void DnaEditor::unfold() {
    PageState& page = pages_[p_.startAt - 1];
    page.page->setVisible(true);
    const double leftHome = page.leftConnector->x(), rightHome = page.rightConnector->x();
    const double leftExtraHome = page.leftExtra ? page.leftExtra->x() : 0;
    const double rightExtraHome = page.rightExtra ? page.rightExtra->x() : 0;
    for (auto* c : {page.leftConnector.get(), page.rightConnector.get(), page.leftExtra.get(), page.rightExtra.get()})
        if (c != nullptr) c->setAlpha(0);
    const double symbolSx = page.symbol->xScale(), symbolSy = page.symbol->yScale(), symbolY = page.symbol->y();
    page.symbol->setAlpha(0);
    page.symbol->setScale(0.42, 0.21);
    platform::Group& code = *page.codeGroup;
    const double codeY = code.y();
    code.setAlpha(0);
    code.setScale(0.19, 0.758);
    code.setY(codeY + 1);
    s_.animators.gradualAlpha({.obj = page.codeGroup, .v1 = 1, .dur = 500, .transIndex = common::alphaTransIndex});

    const std::string size = s_.screen.sizeClass();
    const double squeezeY = size == "small" ? 0.249 : size == "medium" ? 0.29 : 0.31;
    const double squeezedY = size == "small" ? -54 : size == "medium" ? -53 : -52;
    bool first = true;
    for (auto& pair : page.dnaUnits) {
        platform::Ref<platform::Group> g = pair->group;
        const double homeY = g->y();
        g->setAlpha(0);
        g->setScale(0.28, squeezeY);
        g->setY(squeezedY);
        const bool driver = first;
        first = false;
        s_.animators.gradualAlpha(
            {.obj = g,
             .v1 = 1,
             .dur = 450,
             .del = 300,
             .func =
                 [=, this, &page] {
                     s_.animators.moveXY({.obj = g,
                                          .y = homeY,
                                          .dur = 300,
                                          .del = 50,
                                          .ease = platform::Ease::outQuad,
                                          .transIndex = common::moveTransIndex});
                     s_.animators.scaleObj({.obj = g,
                                            .sc = 1,
                                            .dur = 400,
                                            .del = 290,
                                            .ease = platform::Ease::outQuad,
                                            .transIndex = common::scTransIndex});
                     if (!driver) return;
                     s_.animators.scaleObj({.obj = page.symbol,
                                            .xSc = symbolSx,
                                            .ySc = symbolSy,
                                            .dur = 400,
                                            .del = 290,
                                            .ease = platform::Ease::outQuad,
                                            .transIndex = common::scTransIndex});
                     s_.animators.gradualAlpha(
                         {.obj = page.symbol, .v1 = 1, .dur = 400, .del = 290, .transIndex = common::alphaTransIndex});
                     page.symbol->setY(symbolY);
                     s_.animators.scaleObj(
                         {.obj = page.codeGroup,
                          .sc = 1,
                          .dur = 400,
                          .del = 290,
                          .ease = platform::Ease::outQuad,
                          .start =
                              [=, this, &page] {
                                  page.codeGroup->setY(codeY);
                                  if (spiral_) spiral_->removeSelf();
                                  spiral_.reset();
                                  const double half = W_ / 2 * page.codeGroup->xScale();
                                  const double dxLeft = (page.codeGroup->x() - half) - (s_.screen.halfW - W_ / 2);
                                  const double dxRight = (page.codeGroup->x() + half) - (s_.screen.halfW + W_ / 2);
                                  auto slideOut = [this](platform::DisplayObject* c, double home, double dx) {
                                      if (c == nullptr) return;
                                      c->setAlpha(1);
                                      c->setX(home + dx);
                                      s_.animators.moveXY({.obj = c,
                                                           .x = home,
                                                           .dur = 400,
                                                           .ease = platform::Ease::outQuad,
                                                           .transIndex = common::moveXTransIndex});
                                  };
                                  for (auto* c : {page.leftConnector.get(), page.rightConnector.get(),
                                                  page.leftExtra.get(), page.rightExtra.get()})
                                      if (c != nullptr) s_.slots.initTransitions(*c);
                                  slideOut(page.leftConnector.get(), leftHome, dxLeft);
                                  slideOut(page.leftExtra.get(), leftExtraHome, dxLeft);
                                  slideOut(page.rightConnector.get(), rightHome, dxRight);
                                  slideOut(page.rightExtra.get(), rightExtraHome, dxRight);
                              },
                          .func =
                              [this, &page] {
                                  for (auto& p : pages_) p.page->setVisible(true);
                                  if (p_.startAt != 1 && page.leftExtra) page.leftExtra->removeSelf();
                                  if (p_.startAt != pageCount && page.rightExtra) page.rightExtra->removeSelf();
                                  unfolded_ = true;
                                  openFirstPage();
                              },
                          .transIndex = common::scTransIndex});
                 },
             .transIndex = common::alphaTransIndex});
    }
}

void DnaEditor::adjustStageYOnStart() {
    if (!p_.moveStageY) return;
    const bool settled = pages_[static_cast<std::size_t>(stagePart())].isPuzzleComplete || p_.isInTestMode;
    p_.moveStageY({.finalPos = settled, .anim = false});
    if (!pages_[pageCount - 1].isPuzzleComplete && p_.moveBotBorder) p_.moveBotBorder(-p_.defaultBottomBarH, true);
}

}  // namespace game::dna
