/*
 * Builds on-screen controls that send chosen or random property rows to the creature's parts and
 * start toys and clips by name. TestTools reads the settings and makes up to three independent
 * groups of them. They act on the game through the functions in TestToolLinks: a row is applied by
 * calling setGlobalPart and then switchPart, which is not told the part. PropsTestPanel also
 * drives an iterator over the rows; its running and touchable flags decide which controls respond,
 * and both a STOP tap and the test's own end go through endRoutine().
 */
#include "game/test_tools/test_tools.hpp"

#include <iostream>
#include <utility>

#include "app/app.hpp"
#include "characters/palette.hpp"
#include "platform/display/polygon.hpp"
#include "platform/display/rect.hpp"
#include "platform/display/stage.hpp"
#include "platform/system/random.hpp"

namespace game::test_tools {

namespace {

using creature::dna::StepDirection;
using platform::Color;
using platform::Group;

// A touch handler that acts on one phase and swallows every phase.
void onPhase(app::App& app, platform::DisplayObject& obj, platform::TouchPhase phase, std::function<void()> act) {
    obj.attached<common::ListenerObject>().touch = [phase, act = std::move(act)](const platform::TouchEvent& e) {
        if (e.phase == phase && act) act();
        return true;
    };
    app.listeners().addTouchListener(&obj);
}

platform::Text* makeLabel(app::App& app, Group& parent, const std::string& text, double size, Color color) {
    auto* label = app.engine().stage().create<platform::Text>(
        &parent,
        platform::Text::Options{.text = text, .font = "Arial", .fontSize = size, .align = platform::TextAlign::center});
    label->setFill(color);
    return label;
}

}  // namespace

platform::TextField* createTestTextField(app::App& app, Group& view, const TestTextFieldParams& p) {
    platform::Engine& engine = app.engine();
    auto* field = engine.stage().create<platform::TextField>(
        &view, engine.input(),
        platform::TextField::Options{.text = p.text, .font = "system", .fontSize = 40, .width = p.w, .height = p.h});
    field->setPosition(p.x, p.y);
    return field;
}

// ---- Random-part buttons ------------------------------------------------------------------------

RandomPartButtons::RandomPartButtons(app::App& app, Group& view, TestToolLinks links, const StartRows& rows,
                                     std::ostream& console)
    : app_(app), links_(std::move(links)), console_(console) {
    const common::ScreenMetrics& s = app.screen();
    const double x = s.leftEdge + 80;
    const double fieldX = x + 140;
    // StartRows is indexed by the numeric value of BodyPart, so the order of the enum and the
    // order of the rows must agree.
    auto rowOf = [&rows](BodyPart part) -> const Props& { return rows[static_cast<std::size_t>(part)]; };
    // A short or empty row yields an empty string, so its field starts blank instead of reading
    // past the end.
    auto at = [](const Props& row, std::size_t i) { return i < row.size() ? row[i] : std::string(); };
    auto addField = [&](const std::string& button, int n, double y, double w, std::string text) {
        platform::TextField* f =
            createTestTextField(app_, view, {.x = fieldX, .y = y, .w = w, .h = 50, .text = std::move(text)});
        f->setName("test_field_" + button + "_" + std::to_string(n));
        fields_.push_back({button, n, platform::Ref<platform::TextField>(f)});
    };
    auto applyCircle = [&](const std::string& button, double cx, double y, std::function<void()> act) {
        circle(view, "test_apply_" + button, cx, y, 40, {1, 1, 1, 1}, std::move(act));
    };

    struct Button {
        const char* name;
        double y;
        BodyPart part;
    };
    // The buttons are 150 apart, from Head at 80 above the bottom edge up to Torso at 830. The
    // field positions further down repeat these offsets and must change with them.
    const Button buttons[] = {
        {"Torso", s.botEdge - 830, BodyPart::torso}, {"Arms", s.botEdge - 680, BodyPart::arms},
        {"Legs", s.botEdge - 530, BodyPart::legs},   {"Mouth", s.botEdge - 380, BodyPart::mouth},
        {"Eyes", s.botEdge - 230, BodyPart::eyes},   {"Head", s.botEdge - 80, BodyPart::head},
    };
    for (const Button& b : buttons) {
        const std::string name = b.name;
        const BodyPart part = b.part;
        platform::Circle* big = circle(view, "test_button_" + name, x, b.y, 70, {0, 0, 0, 1}, [this, name, part] {
            // The name decides which random row is built, so a button renamed only in the table
            // would send an empty row. Where a part has text fields, the drawn values are written
            // back into them, ready to be edited and applied again; Torso and Arms have none.
            Props row;
            if (name == "Torso") row = randomTorso();
            if (name == "Arms") row = randomArms();
            if (name == "Legs") {
                row = randomLegs();
                // row[0] and row[2] are the types of the two pairs. When one pair is drawn, row[2]
                // is empty and clears the second field.
                if (auto* f = field("Legs", 1)) f->setText(row[0]);
                if (auto* f = field("Legs", 2)) f->setText(row[2]);
            }
            if (name == "Mouth") {
                row = randomMouth();
                if (auto* f = field("Mouth")) f->setText(row[0]);
            }
            if (name == "Eyes") {
                row = randomEyes();
                if (auto* f = field("Eyes", 1)) f->setText(row[0]);
                if (auto* f = field("Eyes", 2)) f->setText(row[2]);
            }
            if (name == "Head") {
                console_ << std::string(40, '-') << '\n';
                row = headRow(type(random_rows::faceTypes));
                if (auto* f = field("Head")) f->setText(row[0]);
            }
            apply(part, row);
        });
        (void)big;
        makeLabel(app_, view, name, 40, {1, 1, 1, 1})->setPosition(x, b.y);
    }

    const double headY = s.botEdge - 80, legsY = s.botEdge - 530, mouthY = s.botEdge - 380, eyesY = s.botEdge - 230;
    // The fields are created after the round buttons that write to them. This works because the
    // buttons look them up by name when touched.
    addField("Head", 1, headY, 110, at(rowOf(BodyPart::head), 0));
    // Only the face type comes from the field: each touch draws new colours and a new ear scale. A
    // missing field gives an empty type.
    applyCircle("Head", fieldX + 120, headY, [this] {
        const platform::TextField* f = field("Head");
        apply(BodyPart::head, headRow(f != nullptr ? f->text() : ""));
    });
    addField("Legs", 1, legsY - 30, 110, at(rowOf(BodyPart::legs), 0));
    addField("Legs", 2, legsY + 30, 110, at(rowOf(BodyPart::legs), 2));
    applyCircle("Legs", fieldX + 120, legsY, [this] {
        // One colour serves both pairs, so fields holding T2 and T4 with a drawn colour C give the
        // row T2, C, T4, C.
        const std::string c = colour();
        apply(BodyPart::legs, {field("Legs", 1)->text(), c, field("Legs", 2)->text(), c});
    });
    addField("Mouth", 1, mouthY, 110, at(rowOf(BodyPart::mouth), 0));
    applyCircle("Mouth", fieldX + 120, mouthY, [this] { apply(BodyPart::mouth, {field("Mouth")->text()}); });
    addField("Eyes", 1, eyesY - 30, 110, at(rowOf(BodyPart::eyes), 0));
    addField("Eyes", 2, eyesY + 30, 80, at(rowOf(BodyPart::eyes), 2));
    applyCircle("Eyes", fieldX + 130, eyesY, [this] {
        const std::string colours = colour() + "+" + colour();
        apply(BodyPart::eyes, {field("Eyes", 1)->text(), colours, field("Eyes", 2)->text()});
    });
}

platform::Circle* RandomPartButtons::circle(Group& view, const std::string& name, double x, double y, double r,
                                            Color fill, std::function<void()> onBegan) {
    auto* c = app_.engine().stage().create<platform::Circle>(&view, r);
    c->setFill(fill);
    c->setPosition(x, y);
    c->setName(name);
    onPhase(app_, *c, platform::TouchPhase::began, std::move(onBegan));
    return c;
}

platform::TextField* RandomPartButtons::field(const std::string& button, int n) const {
    for (const Field& f : fields_)
        if (f.button == button && f.n == n) return f.field.get();
    return nullptr;
}

std::string RandomPartButtons::type(int count) {
    // The number is drawn from 1 to the count, so type(4) gives one of T1, T2, T3 and T4.
    return "T" + std::to_string(app_.engine().random().between(1, count));
}

std::string RandomPartButtons::colour(std::optional<std::string_view> leaveOut) {
    return characters::palette::getRandomColorType(app_.engine().random(), leaveOut);
}

void RandomPartButtons::apply(BodyPart part, const Props& row) {
    // The part has to be selected first, because switchPart receives just the row. Either link may
    // be empty, and that step is then skipped.
    if (links_.setGlobalPart) links_.setGlobalPart(part);
    if (links_.switchPart) links_.switchPart(row);
}

Props RandomPartButtons::randomTorso() {
    return {type(random_rows::torsoTypes), colour()};
}

Props RandomPartButtons::randomArms() {
    platform::Random& random = app_.engine().random();
    std::string colour1 = colour();
    if (random.between(1, 2) == 1) colour1 += "+" + colour();
    const std::string colour2 = colour();
    std::string pair1, pair2;
    // Three rows in four have a first pair, and one in three of those gets a second pair too,
    // copying the first type in three draws of four. Overall that makes 1/2 with the first pair
    // only, 1/4 with both and 1/4 with the second only, so no row comes out without arms.
    if (random.between(1, 4) <= 3) {
        pair1 = type(random_rows::armTypes);
        if (random.between(1, 3) == 1) pair2 = random.between(1, 4) <= 3 ? pair1 : type(random_rows::armTypes);
    } else {
        pair2 = type(random_rows::armTypes);
    }
    return {pair1, colour1, pair2, colour2};
}

Props RandomPartButtons::randomLegs() {
    const std::string t = type(random_rows::legTypes), c = colour();
    // One row in three has two pairs, equal in type and colour. Otherwise the last two places are
    // empty but still present, since the Legs button reads row[2].
    if (app_.engine().random().between(1, 3) == 1) return {t, c, t, c};
    return {t, c, "", ""};
}

Props RandomPartButtons::randomMouth() {
    return {type(random_rows::mouthTypes)};
}

Props RandomPartButtons::randomEyes() {
    const std::string t = type(random_rows::eyeTypes);
    // WHITE is passed as the colour to leave out of the first draw only; the second draw has no
    // such limit.
    const std::string colours = colour("WHITE") + "+" + colour();
    return {t, colours, std::to_string(app_.engine().random().between(1, 6))};
}

Props RandomPartButtons::headRow(const std::string& faceType) {
    static constexpr std::array<const char*, 3> earScales{"0.5", "1", "1.5"};
    const std::string neckColour = colour(), noseColour = colour(), earColour = colour();
    const std::string earScale = earScales[static_cast<std::size_t>(app_.engine().random().between(0, 2))];
    // The row has eleven places that count by position, so the empty strings must stay to keep the
    // later values where they belong. The ear scale sits at index 8: a draw of 0 gives 0.5, and a
    // draw of 2 gives 1.5.
    return {faceType, "BLACK", "T5", neckColour, "", noseColour, "", earColour, earScale, "", colour()};
}

// ---- Toy and clip starters ----------------------------------------------------------------------

ToyClipStarters::ToyClipStarters(app::App& app, Group& view, const TestToolLinks& links) {
    const common::ScreenMetrics& s = app.screen();
    auto starter = [&](const std::string& name, double y, const std::string& text, Color color,
                       const std::function<void(const std::string&)>& start) {
        platform::TextField* f =
            createTestTextField(app, view, {.x = s.rightEdge - 220, .y = y, .w = 300, .h = 50, .text = text});
        f->setName("test_" + name + "_field");
        auto* rect = app.engine().stage().create<platform::Rect>(&view, 100, 55);
        rect->setFill(color);
        rect->setPosition(s.rightEdge - 220 + 200, y);
        rect->setName("test_" + name + "_button");
        // The handler keeps its own copy of start and a Ref to the field, so links need not
        // outlive the constructor. If the field is gone or start is empty, a touch is swallowed
        // and does nothing more.
        onPhase(app, *rect, platform::TouchPhase::began, [ref = platform::Ref<platform::TextField>(f), start] {
            if (const platform::TextField* field = ref.get(); field != nullptr && start) start(field->text());
        });
        return platform::Ref<platform::TextField>(f);
    };
    toy_ = starter("toy", s.botEdge - 40, "dance", {0, 0.4, 1, 1}, links.startToy);
    clip_ = starter("clip", s.botEdge - 110, "danceFlamenco", {1, 0.4, 0.4, 1}, links.startClip);
}

// ---- Property-row test panel --------------------------------------------------------------------

namespace {

constexpr Color panelFill{0.25, 0.25, 0.25, 1};
constexpr Color cyan{0, 1, 1, 1}, yellow{1, 1, 0, 1}, green{0.2, 0.9, 0.3, 1}, red{1, 0.2, 0.2, 1}, magenta{1, 0, 1, 1},
    white{1, 1, 1, 1};

// A label stays inside its circle.
void fitLabel(platform::Text& label) {
    // The circle has a radius of 70, so 128 leaves 6 free on each side of its 140. A label 160
    // wide is scaled to 0.8; one that fits goes back to 1, which is needed when setLabel()
    // replaces a long text with a short one.
    constexpr double room = 128;
    label.setScale(label.width() > room ? room / label.width() : 1);
}

}  // namespace

PropsTestPanel::PropsTestPanel(app::App& app, Group& view, TestToolLinks links, std::ostream& rows)
    : app_(app),
      view_(view),
      links_(std::move(links)),
      iterator_(app.engine().frameEvents(), app.log(), rows),
      popup_(app) {
    params_.allChosen = true;
    // bodyParts and validParts run in parallel: entry i of one describes entry i of the other. The
    // name stored here is also the id by which optionsChosen() finds the part again, so it must be
    // unique.
    for (std::size_t i = 0; i < creature::dna::validParts.size(); ++i)
        params_.bodyParts[i].text = std::string(creature::dna::partName(creature::dna::validParts[i]));
    params_.setBodyPart = [this](BodyPart part) {
        if (links_.setGlobalPart) links_.setGlobalPart(part);
    };
    params_.switchPart = [this](const Props& row) {
        if (links_.switchPart) links_.switchPart(row);
    };
    params_.testEnded = [this] { endRoutine(); };

    const double top = app.screen().topEdge;
    control("test_panel_options", top + 500, "Options", white, [this] { tapOptions(); });
    prev_ = arrow("test_panel_prev", top + 710, true, StepDirection::previous);
    mode_ = control("test_panel_mode", top + 850, "AUTO", cyan, [this] { tapMode(); });
    next_ = arrow("test_panel_next", top + 988, false, StepDirection::next);
    start_ = control("test_panel_start", top + 1190, "START", green, [this] { tapStart(); });
    control("test_panel_reset", top + 1400, "RESET", magenta, [this] { tapReset(); });
    showArrows();
    // Building the panel already sends a row for each valid part through the links, so whatever
    // they reach must be ready by then.
    applyStartPositions();
}

PropsTestPanel::~PropsTestPanel() {
    // The callbacks in params_ capture this, so a running test has to stop before the panel goes.
    if (iterator_.running()) iterator_.stopTest();
}

Group* PropsTestPanel::control(const std::string& name, double y, const std::string& label, Color color,
                               std::function<void()> onEnded) {
    platform::Stage& stage = app_.engine().stage();
    auto* g = stage.create<Group>(&view_);
    g->setName(name);
    g->setPosition(app_.screen().rightEdge - 80, y);
    // The circle must be added before the label, as setLabel() and labelOf() look for the text at
    // child index 1.
    auto* c = stage.create<platform::Circle>(g, 70);
    c->setFill(panelFill);
    fitLabel(*makeLabel(app_, *g, label, 35, color));
    onPhase(app_, *c, platform::TouchPhase::ended, std::move(onEnded));
    return g;
}

Group* PropsTestPanel::arrow(const std::string& name, double y, bool up, StepDirection direction) {
    platform::Stage& stage = app_.engine().stage();
    auto* g = stage.create<Group>(&view_);
    g->setName(name);
    g->setPosition(app_.screen().rightEdge - 80, y);
    // y grows downwards, so an upward arrow has its tip at -60 and its base at 60. The group gets
    // this one child only, which makes setLabel() and labelOf() pass over it.
    const double tip = up ? -60 : 60;
    auto* t = stage.create<platform::Polygon>(g, std::vector<platform::Point>{{0, tip}, {60, -tip}, {-60, -tip}});
    t->setFill(panelFill);
    onPhase(app_, *t, platform::TouchPhase::ended, [this, direction] { tapArrow(direction); });
    return g;
}

void PropsTestPanel::setLabel(Group* control, const std::string& text, Color color) {
    if (control == nullptr || control->numChildren() < 2) return;
    if (auto* label = dynamic_cast<platform::Text*>(&control->child(1))) {
        label->setText(text);
        label->setFill(color);
        fitLabel(*label);
    }
}

std::string PropsTestPanel::labelOf(const Group* control) {
    if (control == nullptr || control->numChildren() < 2) return {};
    const auto* label = dynamic_cast<const platform::Text*>(&control->child(1));
    return label != nullptr ? label->text() : std::string();
}

void PropsTestPanel::showArrows() {
    // Visibility follows the mode and dimming follows arrowsTouchable_, so in manual mode without
    // a running test the arrows show at 0.4.
    const bool manual = params_.mode == creature::dna::PropsTestMode::manual;
    for (Group* a : {prev_.get(), next_.get()}) {
        if (a == nullptr) continue;
        a->setVisible(manual);
        // An arrow can only step a running test.
        a->setAlpha(arrowsTouchable_ ? 1 : 0.4);
    }
}

// Sends each valid part the row at its initPos, whether or not the part is chosen for the test.
// The last part selected through the links is the last entry of validParts.
void PropsTestPanel::applyStartPositions() {
    iterator_.reset();
    for (std::size_t i = 0; i < creature::dna::validParts.size(); ++i) {
        creature::dna::PropsTestPart& p = params_.bodyParts[i];
        const BodyPart part = creature::dna::validParts[i];
        if (links_.setGlobalPart) links_.setGlobalPart(part);
        const Props row = creature::dna::getPropertiesFromIndex(part, p.initPos);
        p.startPos = p.initPos;
        if (links_.switchPart) links_.switchPart(row);
    }
}

void PropsTestPanel::tapOptions() {
    if (!optionsTouchable_) return;
    screens::TestPopUpParams popup{.title1 = "Options",
                                   .text = "Select testing options:",
                                   .yesText = "OK",
                                   .yesAction = [this](const screens::TestPopUpYes& yes) { optionsChosen(yes); },
                                   .loopSpeed = params_.loopSpeed,
                                   .backScaleX = 0.88,
                                   .backScaleY = 0.8,
                                   .textOffsetY = 0};
    popup.ticks.push_back({.id = "all", .text = "all (1 by 1)", .selected = params_.allChosen});
    for (std::size_t i = 0; i < creature::dna::validParts.size(); ++i) {
        const creature::dna::PropsTestPart& p = params_.bodyParts[i];
        popup.ticks.push_back({.id = p.text,
                               .text = p.text,
                               .selected = p.isChosen,
                               .start = p.startPos,
                               .loop = p.loopOrder,
                               .max = creature::dna::getPropertiesLength(creature::dna::validParts[i])});
    }
    if (Group* g = popup_.createPopUp(popup).group()) view_.insert(*g);
}

void PropsTestPanel::optionsChosen(const screens::TestPopUpYes& yes) {
    params_.loopSpeed = yes.loopSpeed;
    params_.allChosen = false;
    // Choices are cleared first, so a part for which no row comes back ends up not chosen and
    // without a loop order, though it keeps its initPos.
    for (creature::dna::PropsTestPart& p : params_.bodyParts) p.isChosen = false, p.loopOrder.reset();
    for (const screens::TestPopUpRow& row : yes.ticksToCheck) {
        if (!row.isPart) {
            params_.allChosen = row.ticked();
            continue;
        }
        for (creature::dna::PropsTestPart& p : params_.bodyParts) {
            if (p.text != row.id) continue;
            p.isChosen = row.ticked();
            // initPos takes the new start as well, because applyStartPositions() copies initPos
            // over startPos; a change to startPos alone would be lost.
            p.startPos = p.initPos = row.start;
            p.loopOrder = row.loopOrder;
        }
    }
    applyStartPositions();
}

void PropsTestPanel::tapMode() {
    // The mode is locked during a test, since tapStart() works out arrowsTouchable_ from it once,
    // before the test starts.
    if (!modeTouchable_) return;
    const bool toManual = params_.mode == creature::dna::PropsTestMode::automatic;
    params_.mode = toManual ? creature::dna::PropsTestMode::manual : creature::dna::PropsTestMode::automatic;
    setLabel(mode_.get(), toManual ? "MANUAL" : "AUTO", toManual ? yellow : cyan);
    showArrows();
}

void PropsTestPanel::tapArrow(StepDirection direction) {
    if (!arrowsTouchable_ || !iterator_.running()) return;
    iterator_.stepManual(direction);
}

void PropsTestPanel::tapStart() {
    if (running_) {
        endRoutine();
        return;
    }
    // The flags and labels are set before startTest(). Should the test end at once, endRoutine()
    // puts them back; setting them afterwards would leave the panel stuck in its running state.
    running_ = true;
    setLabel(start_.get(), "STOP", red);
    optionsTouchable_ = false;
    modeTouchable_ = false;
    arrowsTouchable_ = params_.mode == creature::dna::PropsTestMode::manual;
    showArrows();
    iterator_.startTest(params_);
}

void PropsTestPanel::endRoutine() {
    // A test that ended by itself may no longer be running, hence the check. The controls have to
    // be restored in both cases.
    if (iterator_.running()) iterator_.stopTest();
    running_ = false;
    setLabel(start_.get(), "START", green);
    optionsTouchable_ = true;
    modeTouchable_ = true;
    // The arrows step a running test only: once it has stopped, or run out of rows, they wait for
    // the next start.
    arrowsTouchable_ = false;
    showArrows();
}

void PropsTestPanel::tapReset() {
    // A reset during a test would pull the iterator back under it, so the tap is ignored.
    // Otherwise the parts return to initPos, the start last chosen in the options, which need not
    // be the first row.
    if (running_) return;
    applyStartPositions();
}

// ---- The tools ----------------------------------------------------------------------------------

TestTools::TestTools(app::App& app, Group& view, const TestToolLinks& links, const StartRows& rows) {
    const app::Settings& settings = app.settings();
    const app::BuildProfile& profile = settings.profile;
    // The part buttons and the starters need both their profile flag and test mode, while the
    // panel needs only its flag. A group that is not wanted stays a null pointer.
    if (profile.showTestButtons && settings.getTestMode())
        parts_ = std::make_unique<RandomPartButtons>(app, view, links, rows, std::cout);
    if (profile.showTestInterButton && settings.getTestMode())
        starters_ = std::make_unique<ToyClipStarters>(app, view, links);
    if (profile.testCharacters) panel_ = std::make_unique<PropsTestPanel>(app, view, links, std::cout);
}

}  // namespace game::test_tools
