/*
 * Builds the testing options popup from the shared `Kit` pieces and applies its ticking rules.
 * Rows, start values and loop speed live in one `State`, which is owned by an attachment on the
 * popup's root; the tap handlers hold weak pointers and do nothing once it is gone. A row tap goes
 * through `toggleTestRow`, which changes ticks and loop places and then calls `showLabels` to
 * bring the loop labels and the yes button into line. Counter taps change a number in the state
 * and rewrite its text, and the yes handler passes out copies.
 */
#include "screens/nav_popup_test.hpp"

#include <algorithm>

#include "app/app.hpp"
#include "platform/display/circle.hpp"
#include "platform/display/image.hpp"
#include "platform/display/stage.hpp"

namespace screens {

using platform::Group;

namespace {

constexpr double cardW = 1230, cardH = 2000;
constexpr double rowText = 40;
constexpr double tickScale = 0.4;
// The drawn width, 175 * 0.4 = 70; the tick centre and the text position in a row are derived from
// it.
constexpr double circleW = 175 * tickScale;
constexpr double loopLabelX = -244;
constexpr platform::Color valueBlue{0.16, 0.38, 0.85, 1};
constexpr std::array<platform::Color, 3> counterColors{platform::Color{0.86, 0.24, 0.22, 1},
                                                       platform::Color{0.25, 0.68, 0.33, 1}, valueBlue};
// Signs, colours, offsets and actions are matched by index, so all four must keep the same order.
constexpr std::array<const char*, 3> counterSigns{"-", "+", "o"};
constexpr double counterR = 32;

// The popup holds its own lists, so they go when it is removed.
struct StateHolder : platform::Attachment {
    // The lasting strong reference to the state. A handler that captured a shared pointer instead
    // could keep the state alive by itself.
    std::shared_ptr<NavPopupTest::State> state;
};

void setTicked(TestPopUpRow& row, bool ticked) {
    if (Group* g = row.row.get(); g != nullptr && row.tickIndex < g->numChildren())
        g->child(row.tickIndex).setVisible(ticked);
}

// Rebuilds the display from the state: each label is hidden first, then moved beside the row that
// holds its number. The row's y can be copied as it is because rows and labels are both children
// of the content group. Call it after every change to ticks or loop places.
void showLabels(NavPopupTest::State& state) {
    for (int n = 1; n <= NavPopupTest::maxTicked; ++n) {
        platform::Text* label = state.loopLabels[static_cast<std::size_t>(n - 1)].get();
        if (label == nullptr) continue;
        label->setVisible(false);
        for (const TestPopUpRow& row : state.rows) {
            if (row.loopOrder != n) continue;
            if (const Group* g = row.row.get()) label->setY(g->y());
            label->setVisible(true);
        }
    }
    if (Group* yes = state.yes.get())
        popup::Kit::setEnabled(
            *yes, std::any_of(state.rows.begin(), state.rows.end(), [](const TestPopUpRow& r) { return r.ticked(); }));
}

}  // namespace

bool TestPopUpRow::ticked() const {
    const Group* g = row.get();
    return g != nullptr && tickIndex < g->numChildren() && g->child(tickIndex).visible();
}

// An index past the end is ignored. The row is flipped before the rules run, so the count below
// includes it.
void toggleTestRow(NavPopupTest::State& state, std::size_t i) {
    std::vector<TestPopUpRow>& rows = state.rows;
    if (i >= rows.size()) return;
    TestPopUpRow& row = rows[i];
    const bool nowTicked = !row.ticked();
    setTicked(row, nowTicked);
    if (nowTicked) {
        if (!row.isPart) {
            // A row that is not a part excludes all others and clears every loop place, its own
            // included.
            for (TestPopUpRow& other : rows) {
                if (&other != &row) setTicked(other, false);
                other.loopOrder.reset();
            }
        } else {
            // Ticking a part only removes rows that are not parts; other ticked parts stay.
            for (TestPopUpRow& other : rows)
                if (!other.isPart) setTicked(other, false);
        }
        const auto ticked = std::count_if(rows.begin(), rows.end(), [](const TestPopUpRow& r) { return r.ticked(); });
        // A fourth tick is taken back before it gets a loop place, so the three earlier rows keep
        // theirs.
        if (ticked > NavPopupTest::maxTicked) {
            setTicked(row, false);
        } else if (row.isPart) {
            // Takes the lowest free place and stops as soon as one is set: with 1 and 2 held, the
            // row gets 3. An empty `loopOrder` never equals `n`.
            for (int n = 1; n <= NavPopupTest::maxTicked && !row.loopOrder; ++n)
                if (std::none_of(rows.begin(), rows.end(), [n](const TestPopUpRow& r) { return r.loopOrder == n; }))
                    row.loopOrder = n;
        }
    } else if (row.isPart && row.loopOrder) {
        // Closes the gap left behind: with places 1, 2 and 3, unticking the first turns the others
        // into 1 and 2, and the next part ticked gets 3.
        const int mine = *row.loopOrder;
        for (TestPopUpRow& other : rows)
            if (other.loopOrder && *other.loopOrder > mine) *other.loopOrder -= 1;
        row.loopOrder.reset();
    }
    showLabels(state);
}

// Null when the popup is gone or `n` is outside 1 to 3; the array itself counts from 0.
platform::Text* NavPopupTest::loopLabel(int n) const {
    const std::shared_ptr<State> s = state_.lock();
    if (!s || n < 1 || n > maxTicked) return nullptr;
    return s->loopLabels[static_cast<std::size_t>(n - 1)].get();
}

// Each circle spans 0 to 64 in its holder and its touch area -26 to 88. Offsets must therefore
// differ by at least 114 to keep neighbouring areas apart; the closest pair used is 119.
void NavPopupTest::counterButtons(Group& parent, double x, const std::array<double, 3>& offsets,
                                  const std::array<std::function<void()>, 3>& actions) {
    platform::Stage& stage = kit_.app().engine().stage();
    for (std::size_t k = 0; k < 3; ++k) {
        auto* holder = stage.create<Group>(&parent);
        holder->setPosition(x + offsets[k], 0);
        holder->setName(std::string("popup_counter_") + counterSigns[k]);
        auto* circle = stage.create<platform::Circle>(holder, counterR);
        circle->setFill(counterColors[k]);
        circle->setX(counterR);
        platform::Text* sign = kit_.label(*holder, counterSigns[k], "Arial Black", rowText);
        sign->setFill({1, 1, 1, 1});
        sign->setAnchor(0.5, 0.5);
        sign->setPosition(counterR, -2);
        kit_.tapArea(*holder, -26, 114, 138, actions[k]);
    }
}

// Must be called in row order, since the handlers find their row by `i`. They keep the index, not
// a reference, because `rows` may move its elements as it grows.
void NavPopupTest::buildRow(State& state, const std::shared_ptr<State>& shared, Group& content, std::size_t i,
                            const TestTickRow& entry, double H) {
    platform::Stage& stage = kit_.app().engine().stage();
    auto* row = stage.create<Group>(&content);
    row->setName("popup_row");
    // Later rows go upwards, 120 apart: for H = 2000 they sit at 560, 440, 320.
    row->setPosition(-480, H / 2 - 440 - static_cast<double>(i) * 120);
    platform::Image* circle = kit_.image(*row, "tick-circle.png", 175, 175);
    circle->setScale(tickScale);
    circle->setAnchor(0, 0.5);
    platform::Image* tick = kit_.image(*row, "tickbox.png", 90, 90);
    tick->setScale(tickScale);
    tick->setPosition(circleW / 2, 0);
    tick->setVisible(entry.selected);
    tick->setName("popup_tick");
    platform::Text* text = kit_.label(*row, entry.text, "Arial", rowText);
    const double textX = circleW + 30;
    text->setPosition(textX, 0);
    std::weak_ptr<State> weak = shared;
    // The area ends at x = 235, well before the first counter's area at 624, so a counter tap does
    // not also hit the tick.
    kit_.tapArea(*row, -40, 275, 135, [weak, i] {
        if (auto s = weak.lock()) toggleTestRow(*s, i);
    });

    TestPopUpRow out{.id = entry.id, .row = platform::Ref<Group>(row), .tickIndex = row->indexOf(*tick)};
    // A start or a maximum makes the row a part. The maximum is raised to at least 0 first,
    // because `std::clamp` needs its lower bound not above the upper. Start 7 with maximum 5
    // becomes 5; a start without a maximum becomes 0.
    out.isPart = entry.start.has_value() || entry.max.has_value();
    out.max = std::max(0, entry.max.value_or(0));
    out.start = std::clamp(entry.start.value_or(0), 0, out.max);
    out.loopOrder = entry.loop;
    state.rows.push_back(out);
    // Added for every row, also those without a counter, so that `values[i]` belongs to `rows[i]`.
    state.values.emplace_back();
    if (!out.isPart) return;

    const double labelX = textX + 300;
    platform::Text* startAt = kit_.label(*row, "start at: ", "Arial", rowText);
    startAt->setPosition(labelX, 0);
    platform::Text* value = kit_.label(*row, std::to_string(out.start), "Arial", rowText);
    value->setFill(valueBlue);
    value->setPosition(labelX + 160, 0);
    value->setName("popup_start_value");
    state.values.back() = platform::Ref<platform::Text>(value);
    // Wraps a rule from old value to new one into a tap handler. The clamp keeps "-" at 0 and "+"
    // at the row's maximum, so the rules need no limits of their own.
    auto change = [weak, i](auto rule) {
        return [weak, i, rule] {
            auto s = weak.lock();
            if (!s) return;
            TestPopUpRow& r = s->rows[i];
            r.start = std::clamp(rule(r.start), 0, r.max);
            if (platform::Text* v = s->values[i].get()) v->setText(std::to_string(r.start));
        };
    };
    counterButtons(
        *row, labelX, {250, 370, 490},
        {change([](int v) { return v - 1; }), change([](int v) { return v + 1; }), change([](int) { return 0; })});
}

void NavPopupTest::buildSpeedRow(const std::shared_ptr<State>& shared, Group& content, double y) {
    platform::Stage& stage = kit_.app().engine().stage();
    auto* row = stage.create<Group>(&content);
    row->setName("popup_speed_row");
    row->setPosition(-470, y);
    const platform::Text* label = kit_.label(*row, "auto speed (frames per loop): ", "Arial", rowText);
    // The value keeps clear of a label that runs longer in the font at hand.
    const double valueX = std::max(550.0, label->width() + 12);
    platform::Text* value = kit_.label(*row, std::to_string(shared->loopSpeed), "Arial", rowText);
    value->setFill(valueBlue);
    value->setPosition(valueX, 0);
    value->setName("popup_speed_value");
    shared->speedText = platform::Ref<platform::Text>(value);
    std::weak_ptr<State> weak = shared;
    auto change = [weak](auto rule) {
        return [weak, rule] {
            auto s = weak.lock();
            if (!s) return;
            // The clamp covers both ends: "-" at 1 gives -4 and returns to 1, "+" at 100 gives 105
            // and returns to 100.
            s->loopSpeed = std::clamp(rule(s->loopSpeed), 1, maxLoopSpeed);
            if (platform::Text* v = s->speedText.get()) v->setText(std::to_string(s->loopSpeed));
        };
    };
    // The speed runs 1, 5, 10, ... 100.
    counterButtons(*row, valueX, {86, 205, 326},
                   {change([](int v) { return v == 5 ? 1 : v - 5; }), change([](int v) { return v == 1 ? 5 : v + 5; }),
                    change([](int) { return 1; })});
}

PopUpGroup NavPopupTest::createPopUp(const TestPopUpParams& params) {
    app::App& app = kit_.app();
    const double W = cardW * params.backScaleX, H = cardH * params.backScaleY;
    auto state = std::make_shared<State>();
    state->loopSpeed = std::clamp(params.loopSpeed, 1, maxLoopSpeed);
    // Only a weak pointer is kept, so `state()` becomes null once the popup and any outside holder
    // have let go.
    state_ = state;

    Group* root = kit_.root(params.ignoreOutTouch);
    // The popup's lists go with it.
    root->attached<StateHolder>().state = state;
    Group* content = kit_.content(*root);
    kit_.card(*content, cardW, cardH, params.backScaleX, params.backScaleY);
    const std::optional<double> titleBottom =
        kit_.titles(*content, {.title1 = params.title1, .title2 = params.title2, .title3 = params.title3}, W, H);
    kit_.body(*content, params.text, 50, W, titleBottom.value_or(100) + 60 + params.textOffsetY);

    std::weak_ptr<State> weak = state;
    // The rows are copied when the button acts, so the action gets the ticks, starts and places as
    // they are then.
    Group* yes = kit_.yesAndCancel(*content, *root, W, H, params.yesText, [weak, action = params.yesAction] {
        auto s = weak.lock();
        if (!s || !action) return;
        action({.ticksToCheck = s->rows, .loopSpeed = s->loopSpeed});
    });
    state->yes = platform::Ref<Group>(yes);

    for (std::size_t i = 0; i < params.ticks.size(); ++i) buildRow(*state, state, *content, i, params.ticks[i], H);
    for (int n = 1; n <= maxTicked; ++n) {
        platform::Text* label = kit_.label(*content, "(loop " + std::to_string(n) + ")", "Arial", rowText);
        label->setX(loopLabelX);
        label->setVisible(false);
        label->setName("popup_loop_label");
        state->loopLabels[static_cast<std::size_t>(n - 1)] = platform::Ref<platform::Text>(label);
    }
    buildSpeedRow(state, *content, yes->y() - 180);
    // Comes last because it needs the rows, the loop labels and the yes button in place; it also
    // applies the initial ticks and places.
    showLabels(*state);
    return {app, root};
}

}  // namespace screens
