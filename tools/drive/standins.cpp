/*
 * Builds plain replacement scenes that drive the app's navigation through the same hooks on timers
 * and button taps. `StandIn::onCreate` lays down the paper and the title, then hands over to the
 * subclass's `build`, which adds its logo or buttons. Buttons call navigation hooks or change a
 * setting, while the splash and loading scenes move on by a delayed call once shown.
 * `standInScenes` pairs each scene type with the name it is registered under.
 */
#include "drive/standins.hpp"

#include <functional>
#include <map>
#include <string>

#include "app/scene_list.hpp"
#include "common/folders.hpp"
#include "common/logo.hpp"
#include "platform/display/rounded_rect.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/text.hpp"
#include "platform/time/timers.hpp"

namespace drive {
namespace {

// What the stand-ins' titles and buttons say; they are the driver's own and read no game texts.
const std::map<std::string, std::string>& labels() {
    // The keys serve as display object names as well as label lookups, so changing one also
    // changes the name that a script finds in the tree.
    static const std::map<std::string, std::string> table{
        {"standin_play", "Play"},         {"standin_parents", "For parents"},   {"standin_more_apps", "More apps"},
        {"standin_gallery", "Creatures"}, {"standin_slot", "Creature"},         {"standin_loading", "Loading"},
        {"standin_game", "Play area"},    {"standin_parents_title", "Parents"}, {"standin_music", "Music"},
    };
    return table;
}

using platform::ScenePhase;

// A stand-in: the paper background, a title (where it has one) and buttons.
class StandIn : public app::NavScene {
  public:
    StandIn(app::App& app, std::string titleId) : NavScene(app.navigation()), app_(app), titleId_(std::move(titleId)) {}

  protected:
    // The subclass's part is built from here and not from the constructor, where a virtual call
    // would not reach the subclass. `build` runs last, so its objects come after the paper and lie
    // in front of it.
    void onCreate() override {
        platform::Stage& stage = app_.engine().stage();
        const auto& s = app_.screen();
        auto* paper = stage.create<platform::Rect>(&view(), s.screenW, s.screenH);
        paper->setPosition(s.halfW, s.halfH);
        paper->setFill(common::backColor);
        paper->setName("paper");
        if (!titleId_.empty()) {
            auto* title = stage.create<platform::Text>(
                &view(), platform::Text::Options{.text = text(titleId_), .font = "Arial Black", .fontSize = 90});
            title->setPosition(s.halfW, 420);
            title->setFill({0.35, 0.3, 0.4, 1});
            // The name is the id, not the words shown. "standin_more_apps" names both this title
            // in `MoreApps` and a button in `Home`, so a search by name also has to know which
            // scene is up.
            title->setName(titleId_);
        }
        build();
    }

    virtual void build() {}

    // An id without an entry is shown as it is, so a forgotten label appears on the screen as its
    // id.
    static std::string text(const std::string& id) {
        const auto it = labels().find(id);
        return it == labels().end() ? id : it->second;
    }

    // The box carries the name and the tap listener; the label is a separate object made after it,
    // so that it lies on top. The label is returned for callers that change its words, as
    // `Characters` and `Parents` do. The box is 220 high, so buttons in one scene need centres
    // further apart than that.
    platform::Text* button(const std::string& labelId, double y, platform::Color color, std::function<void()> action) {
        platform::Stage& stage = app_.engine().stage();
        auto* box = stage.create<platform::RoundedRect>(&view(), 900, 220, 110);
        box->setPosition(app_.screen().halfW, y);
        box->setFill(color);
        box->setName(labelId);
        auto* label = stage.create<platform::Text>(
            &view(), platform::Text::Options{.text = text(labelId), .font = "Arial Black", .fontSize = 80});
        label->setPosition(app_.screen().halfW, y);
        box->setTapListener([action = std::move(action)](const platform::TapEvent&) {
            action();
            return true;
        });
        return label;
    }

    // A delayed call that dies with the scene.
    void after(double ms, std::function<void()> f) {
        // The callbacks passed in capture a bare `this`. The owner token is what keeps a timer
        // from calling into a scene that is gone, so it must stay.
        app_.engine().timers().start(
            {.delay = ms, .onTick = [f = std::move(f)](const platform::TimerEvent&) { f(); }, .owner = token()});
    }

    app::App& app_;
    std::string titleId_;
};

constexpr platform::Color sky{0.42, 0.7, 0.86, 1}, leaf{0.55, 0.76, 0.38, 1}, sun{0.96, 0.73, 0.3, 1},
    berry{0.87, 0.45, 0.55, 1};

// Leaves by itself 1500 ms after the `did` phase of showing. The phase test keeps the `will` phase
// from starting a second timer.
class Splash : public StandIn {
  public:
    explicit Splash(app::App& app) : StandIn(app, {}) {}

  protected:
    void build() override { common::createLogo(app_.engine().stage(), &view())->setY(1024); }
    void onShow(ScenePhase phase) override {
        if (phase == ScenePhase::did) after(1500, [this] { navigation().splashVideoEnded(); });
    }
};

// The back function gives a definite false and does not navigate, as in `Game` and `Parents`.
// `Characters` navigates and gives true, and `MoreApps` leaves the base behaviour in place.
class Home : public StandIn {
  public:
    explicit Home(app::App& app) : StandIn(app, {}) {}
    std::optional<bool> backFunction(std::optional<app::BackRequest>) override { return false; }

  protected:
    void build() override {
        common::createLogo(app_.engine().stage(), &view())->setY(700);
        button("standin_play", 1150, leaf, [this] { navigation().onClickPlay(); });
        button("standin_parents", 1450, sun, [this] { navigation().onGoToParents(); });
        button("standin_more_apps", 1750, sky, [this] { navigation().loadMoreAppsScene(); });
    }
};

class Characters : public StandIn {
  public:
    explicit Characters(app::App& app) : StandIn(app, "standin_gallery") {}
    // The gallery goes home itself.
    std::optional<bool> backFunction(std::optional<app::BackRequest>) override {
        navigation().backToHome();
        return true;
    }

  protected:
    void build() override {
        for (int i = 1; i <= 3; ++i) {
            // `i` is captured by value because the tap comes long after the loop has ended. For i
            // = 2 the button sits at 500 + 700 = 1200, reads "Creature 2" and chooses creature 2.
            // All three boxes share the name "standin_slot", so they are told apart by place or
            // label.
            platform::Text* label = button("standin_slot", 500 + 350.0 * i, i == 1 ? berry : sky, [this, i] {
                navigation().onChooseCharacter({.creatureID = i, .lastPage = 1});
            });
            label->setText(label->text() + " " + std::to_string(i));
        }
    }
};

// Stands for the wait before play: 1000 ms after it is fully shown it asks the navigation to load
// the game.
class Loading : public StandIn {
  public:
    explicit Loading(app::App& app) : StandIn(app, "standin_loading") {}

  protected:
    void onShow(ScenePhase phase) override {
        if (phase == ScenePhase::did) after(1000, [this] { navigation().onLoadGame(); });
    }
};

class Game : public StandIn {
  public:
    explicit Game(app::App& app) : StandIn(app, "standin_game") {}
    std::optional<bool> backFunction(std::optional<app::BackRequest>) override { return false; }
    // The back button is disabled and hidden before the exit hook runs, so it is already out of
    // use when the flow starts to leave the game.
    void onCustomExit() override {
        navigation().enableBackButton(false);
        navigation().showHideBackButton(false);
        navigation().onExitGameplay();
    }
};

class Parents : public StandIn {
  public:
    explicit Parents(app::App& app) : StandIn(app, "standin_parents_title") {}
    std::optional<bool> backFunction(std::optional<app::BackRequest>) override { return false; }

  protected:
    void build() override {
        platform::Text* label = button("standin_music", 1100, sun, [this] {
            app_.settings().setMusicEnabled(!app_.settings().getMusicEnabled());
            showMusic();
        });
        // Both members must be set before the first `showMusic`, which reads them. The bare label
        // is kept because each update writes the whole text anew; appending to the current text
        // would give "Music: on: off".
        music_ = platform::Ref<platform::Text>(label);
        musicLabel_ = label->text();
        showMusic();
    }
    // A tap changes the setting without saving it. The save happens here, once, as the scene
    // begins to hide.
    void onHide(ScenePhase phase) override {
        if (phase == ScenePhase::will) navigation().saveSettings();
    }

  private:
    void showMusic() {
        if (platform::Text* t = music_.get())
            t->setText(musicLabel_ + (app_.settings().getMusicEnabled() ? ": on" : ": off"));
    }
    platform::Ref<platform::Text> music_;
    std::string musicLabel_;
};

// The catalogue screen offers no back function: the back action goes home.
class MoreApps : public StandIn {
  public:
    explicit MoreApps(app::App& app) : StandIn(app, "standin_more_apps") {}
};

// Wraps a scene type in a factory, so each call makes a fresh scene for the app it is given. The
// type needs a constructor that takes just the app.
template <typename Scene>
app::SceneEntry entry(std::string name) {
    return {std::move(name), [](app::App& app) { return std::make_unique<Scene>(app); }};
}

}  // namespace

// The splash and catalogue names come from the app's own declarations and follow a change there.
// The other five are spelled out here and have to be kept in step by hand.
std::vector<app::SceneEntry> standInScenes() {
    return {
        entry<Game>("game"),
        entry<Splash>(app::splashSceneName()),
        entry<Home>("navHome"),
        entry<Parents>("navParents"),
        entry<Loading>("navLoading"),
        entry<MoreApps>(app::moreAppsScenePath),
        entry<Characters>("navCharacters"),
    };
}

}  // namespace drive
