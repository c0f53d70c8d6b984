#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screens/nav_popup.hpp"

namespace screens {

// One row of the testing options: a part (or "all") with, for a part, its start row, its place in
// the loop and its row count.
struct TestTickRow {
    std::string id;
    std::string text;
    bool selected = false;
    std::optional<int> start;  // parts only
    std::optional<int> loop;   // 1 to 3
    std::optional<int> max;    // parts only: the last start row
};

// One row as the yes action sees it.
struct TestPopUpRow {
    std::string id;
    platform::Ref<platform::Group> row;
    std::size_t tickIndex = 1;
    bool isPart = false;
    int start = 0;
    int max = 0;
    std::optional<int> loopOrder;
    [[nodiscard]] bool ticked() const;
};

struct TestPopUpYes {
    std::vector<TestPopUpRow> ticksToCheck;
    int loopSpeed = 1;
};

struct TestPopUpParams {
    std::optional<std::string> title1, title2, title3;
    std::string text;
    std::string yesText;
    std::function<void(const TestPopUpYes&)> yesAction;
    std::vector<TestTickRow> ticks;
    int loopSpeed = 1;
    double backScaleX = 1;
    double backScaleY = 1;
    double textOffsetY = 0;
    bool ignoreOutTouch = false;
};

// The testing options: the confirm popup on a taller card, with a start counter on every part
// row, at most three ticked rows each holding its place in the loop, and the automatic speed.
class NavPopupTest {
  public:
    static constexpr int maxTicked = 3;
    static constexpr int maxLoopSpeed = 100;

    explicit NavPopupTest(app::App& app) : kit_(app) {}

    PopUpGroup createPopUp(const TestPopUpParams& params);

    // Shared with the popup's handlers, and dropped with the popup.
    struct State {
        std::vector<TestPopUpRow> rows;
        std::vector<platform::Ref<platform::Text>> values;  // each row's start value (parts only)
        std::array<platform::Ref<platform::Text>, maxTicked> loopLabels;
        int loopSpeed = 1;
        platform::Ref<platform::Text> speedText;
        platform::Ref<platform::Group> yes;
    };

    // The popup built last while it is open, for tests and the driver.
    [[nodiscard]] std::shared_ptr<const State> state() const { return state_.lock(); }
    // The "(loop n)" label, n from 1.
    [[nodiscard]] platform::Text* loopLabel(int n) const;

  private:
    void buildRow(State& state, const std::shared_ptr<State>& shared, platform::Group& content, std::size_t i,
                  const TestTickRow& entry, double H);
    void buildSpeedRow(const std::shared_ptr<State>& shared, platform::Group& content, double y);
    // Three round "-", "+" and "o" buttons from `x` on, each with its touch area.
    void counterButtons(platform::Group& parent, double x, const std::array<double, 3>& offsets,
                        const std::array<std::function<void()>, 3>& actions);

    popup::Kit kit_;
    std::weak_ptr<State> state_;  // the popup owns it
};

// The ticking rules: flips row `i` and keeps at most three rows ticked, "all" alone, and every
// ticked part holding a loop place 1 to 3 with no gap. Then shows the loop labels and the yes
// button as the rows say.
void toggleTestRow(NavPopupTest::State& state, std::size_t i);

}  // namespace screens
