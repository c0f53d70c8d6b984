#pragma once

#include <array>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "creature/dna_row_test_iterator.hpp"
#include "creature/dna_tables.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/circle.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/display/text_field.hpp"
#include "screens/nav_popup_test.hpp"

namespace app {
class App;
}

// The play scene's developer tools: each is switched on by a build flag that the shipped profile
// leaves off, and lives and dies with the scene's view.
namespace game::test_tools {

using creature::dna::BodyPart;
using creature::dna::Props;
using StartRows = std::array<Props, creature::dna::validParts.size()>;

struct TestTextFieldParams {
    double x = 100;
    double y = 100;
    double w = 100;
    double h = 50;
    std::string text = "-";
};

// A text field in the system font, size 40, centred black text on white, inserted into `view`.
platform::TextField* createTestTextField(app::App& app, platform::Group& view, const TestTextFieldParams& params);

// What the tools reach of the play scene.
struct TestToolLinks {
    std::function<void(BodyPart)> setGlobalPart;
    std::function<void(const Props&)> switchPart;
    std::function<void(const std::string&)> startToy;
    std::function<void(const std::string&)> startClip;
};

// The random rows of the part buttons. Types run "T1" up to each catalogue's count.
namespace random_rows {
inline constexpr int faceTypes = 19, neckTypes = 9, noseTypes = 4, earTypes = 8, hairTypes = 15, armTypes = 21,
                     torsoTypes = 20, legTypes = 26, eyeTypes = 11, mouthTypes = 10;
}

// Six black circles down the left edge that dress one part with a random row; beside four of
// them, fields that show the row's type (and a second value) and a white circle that applies what
// was typed there.
class RandomPartButtons {
  public:
    RandomPartButtons(app::App& app, platform::Group& view, TestToolLinks links, const StartRows& rows,
                      std::ostream& console);

    // Field 1 or 2 of a button ("Head", "Legs", "Mouth", "Eyes"); none where it has no such field.
    [[nodiscard]] platform::TextField* field(const std::string& button, int n = 1) const;
    // The rows the buttons make.
    Props randomTorso();
    Props randomArms();
    Props randomLegs();
    Props randomMouth();
    Props randomEyes();
    Props headRow(const std::string& faceType);

  private:
    std::string type(int count);
    std::string colour(std::optional<std::string_view> leaveOut = {});
    void apply(BodyPart part, const Props& row);
    platform::Circle* circle(platform::Group& view, const std::string& name, double x, double y, double r,
                             platform::Color fill, std::function<void()> onBegan);

    app::App& app_;
    TestToolLinks links_;
    std::ostream& console_;
    struct Field {
        std::string button;
        int n;
        platform::Ref<platform::TextField> field;
    };
    std::vector<Field> fields_;
};

// Two fields at the bottom right, each with a coloured rectangle that starts the toy or the clip
// named in it.
class ToyClipStarters {
  public:
    ToyClipStarters(app::App& app, platform::Group& view, const TestToolLinks& links);
    [[nodiscard]] platform::TextField* toyField() const { return toy_.get(); }
    [[nodiscard]] platform::TextField* clipField() const { return clip_.get(); }

  private:
    platform::Ref<platform::TextField> toy_, clip_;
};

// The panel down the right edge that drives the property-row iterator: the options popup, the
// mode, the arrows of a manual test, start and stop, and reset.
class PropsTestPanel {
  public:
    PropsTestPanel(app::App& app, platform::Group& view, TestToolLinks links, std::ostream& rows);
    ~PropsTestPanel();
    PropsTestPanel(const PropsTestPanel&) = delete;
    PropsTestPanel& operator=(const PropsTestPanel&) = delete;

    // The controls by their reaction.
    void tapOptions();
    void tapMode();
    void tapArrow(creature::dna::StepDirection direction);
    void tapStart();
    void tapReset();

    [[nodiscard]] const creature::dna::PropsTestParams& params() const { return params_; }
    [[nodiscard]] const creature::dna::PropsTestIterator& iterator() const { return iterator_; }
    [[nodiscard]] bool arrowsTouchable() const { return arrowsTouchable_; }
    [[nodiscard]] bool optionsTouchable() const { return optionsTouchable_; }
    [[nodiscard]] const screens::NavPopupTest& popup() const { return popup_; }
    // What the start and mode controls read.
    [[nodiscard]] std::string startLabel() const { return labelOf(start_.get()); }
    [[nodiscard]] std::string modeLabel() const { return labelOf(mode_.get()); }

  private:
    platform::Group* control(const std::string& name, double y, const std::string& label, platform::Color color,
                             std::function<void()> onEnded);
    platform::Group* arrow(const std::string& name, double y, bool up, creature::dna::StepDirection direction);
    void applyStartPositions();
    void endRoutine();
    void optionsChosen(const screens::TestPopUpYes& yes);
    void showArrows();
    void setLabel(platform::Group* control, const std::string& text, platform::Color color);
    static std::string labelOf(const platform::Group* control);

    app::App& app_;
    platform::Group& view_;
    TestToolLinks links_;
    creature::dna::PropsTestIterator iterator_;
    creature::dna::PropsTestParams params_;
    screens::NavPopupTest popup_;
    bool running_ = false;
    bool optionsTouchable_ = true;
    bool modeTouchable_ = true;
    bool arrowsTouchable_ = false;
    platform::Ref<platform::Group> mode_, start_, prev_, next_;
};

// The three tools, each made when its flag (and, for the first two, the test mode) asks for it.
class TestTools {
  public:
    TestTools(app::App& app, platform::Group& view, const TestToolLinks& links, const StartRows& rows);

    [[nodiscard]] RandomPartButtons* partButtons() const { return parts_.get(); }
    [[nodiscard]] ToyClipStarters* starters() const { return starters_.get(); }
    [[nodiscard]] PropsTestPanel* panel() const { return panel_.get(); }

  private:
    std::unique_ptr<RandomPartButtons> parts_;
    std::unique_ptr<ToyClipStarters> starters_;
    std::unique_ptr<PropsTestPanel> panel_;
};

}  // namespace game::test_tools
