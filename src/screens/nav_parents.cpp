/*
 * Builds the two-tab page and steers it. onCreate works out the window under the tab bar, then
 * lays out the scrolling page, the header and tabs above it and the hidden web panel. Tab changes
 * go through selectTab, which runs the showContent and hideContent functions set in createTabs. A
 * drag passes from pageTouch through the page's hooks to pageReleased, which flings the page by
 * the step the frame sampler kept. The web page comes in delayed steps, openMoreInfo,
 * testConnection and onConnectionResult, and closeMoreInfo can break off the chain while it waits.
 */
#include "screens/nav_parents.hpp"

#include <algorithm>
#include <utility>

#include "common/folders.hpp"
#include "platform/display/stage.hpp"
#include "platform/input/input.hpp"
#include "platform/time/transitions.hpp"
#include "screens/parents/parents_text.hpp"
#include "screens/parents/web_address.hpp"

namespace screens {
namespace {

using platform::ScenePhase;
using platform::TouchPhase;

const std::string parentsDir = std::string(common::navImgDir) + "navParents/";

constexpr platform::Color pageColor{0.86142, 0.8575, 0.79968, 1};
constexpr platform::Color tabBarColor{0.81928, 0.81536, 0.74186, 1};
constexpr platform::Color soundBandColor{0.8918, 0.88396, 0.82712, 1};
// Shared by the sound link's text and by a tab's label and arrow while the tab is pressed.
constexpr platform::Color mutedGrey{0.5, 0.49, 0.42, 1};
// The tabs' labels: dark enough to read on the bar and on the selected tab (over 5:1 on both).
constexpr platform::Color tabTextColor{0.3, 0.27, 0.24, 1};

// One row of the settings page. The id is the key of the label's text and part of the display
// names; the two member pointers must belong to the same setting, since onToggleTap writes through
// one what createToggle read through the other.
struct ToggleSetting {
    const char* id;
    bool (app::Settings::*get)() const;
    void (app::Settings::*set)(bool);
};
// The order here is the order on the page. savePhotos has to stay first, because createSoundLink
// puts the note about photos at a fixed place just under the first row.
constexpr ToggleSetting toggleSettings[] = {
    {"savePhotos", &app::Settings::getSavePhotos, &app::Settings::setSavePhotos},
    {"vegetarian", &app::Settings::getVegetarian, &app::Settings::setVegetarian},
    {"helpEnabled", &app::Settings::getHelpEnabled, &app::Settings::setHelpEnabled},
    {"autoSaveEnabled", &app::Settings::getAutoSaveEnabled, &app::Settings::setAutoSaveEnabled},
};

}  // namespace

NavParents::NavParents(app::App& app) : NavScene(app.navigation()), app_(app) {
    // The ids are also the keys of the labels' texts, and selectTab compares against "more info"
    // to allow a second tap, so changing an id here means changing it there and in the strings.
    tabs_[0].id = "settings";
    tabs_[1].id = "more info";
}

NavParents::~NavParents() = default;

// Decides two things: whether the sound link and the photos note are built, and which of the two
// connection tests runs before the web page.
bool NavParents::onAndroid() const {
    return app_.settings().getStoreAndPlatform().platform == "android";
}

platform::Color NavParents::muted() const {
    return mutedGrey;
}

// Tests the button's own position point, not its edges, after converting it from its parent's
// coordinates to the content's. With contentTop_ at 410 a button at y 431 acts and one at 430 does
// not. This is what keeps a button that has scrolled up behind the header or the tab bar from
// answering a tap.
bool NavParents::isBelowHeader(const platform::DisplayObject& button) const {
    const platform::DisplayObject* parent = button.parent();
    const platform::Point at =
        parent != nullptr ? parent->localToContent({button.x(), button.y()}) : platform::Point{button.x(), button.y()};
    return at.y > contentTop_ + 20;
}

double NavParents::pageHeight() const {
    return settingsPageH + (infoPage_ ? infoPage_->height() : 0);
}

// The smallest y the page may scroll to; contentTop_ is the largest. With contentTop_ 410, a
// window of 1638 and a page of 4000 the range is 4000 - 1638 - 350 = 2012, so the minimum is -1602
// and the page's end then lies at 2398, still 350 below the screen's bottom at 2048. When the
// result is not below contentTop_ there is nothing to scroll, and the scrolling methods check for
// that first.
double NavParents::pageMinY() const {
    return contentTop_ - (pageHeight() - visibleH_ - pageBelowScreen);
}

// Put together at the moment of loading, so it follows the host and the store that the app reports
// then.
std::string NavParents::moreInfoUrl() const {
    return parents::joinAddress(app_.connectivity().hosts().webUrl,
                                "moreinfo-" + parents::storeWord(app_.settings().getStoreAndPlatform().store));
}

void NavParents::onCreate() {
    toggles_.clear();
    const common::ScreenMetrics& s = app_.screen();
    platform::Stage& stage = app_.engine().stage();
    // These three sizes come before any building: the page, tab bar, panel and popup are placed by
    // them, and isBelowHeader and pageMinY read them later.
    headerH_ = s.notched() ? 350 : 260;
    contentTop_ = s.topEdge + headerH_ + tabBarH;
    visibleH_ = s.screenH - headerH_ - tabBarH;
    // Has to exist before createScrollPage, which lets it fill the lower part of the page. Its
    // buttons get the same header test as those of the settings.
    infoPage_ = std::make_unique<parents::InfoPage>(app_, [this](platform::Rect& r) { return isBelowHeader(r); });

    // Built first, so that the header and the tab bar, added to the same view afterwards, lie over
    // it and hide what scrolls up beneath them.
    createScrollPage();

    auto* header = stage.create<platform::Rect>(&view(), s.screenW, headerH_);
    header->setAnchor(0, 0);
    header->setPosition(s.leftEdge, s.topEdge);
    header->setName("parents_header");
    app_.listeners().addDummyTouchTap(*header);

    createTabs();

    // On a notched screen the centre moves to 175 + 70 = 245 below the top edge; at scale 0.95 the
    // logo is 199.5 high, so it reaches from about 145 to 345 and still fits the header of 350.
    auto* logo = stage.create<platform::Image>(&view(), std::string(common::navImgDir) + "tarnwick_logo.png", 475, 210);
    logo->setName("parents_maker_logo");
    logo->setPosition(s.fullW / 2, s.topEdge + headerH_ / 2 + (s.notched() ? 70 : 0));
    if (s.notched()) logo->setScale(0.95);

    createWebPanel();

    startSampler();
    // Needs the finished page for its height, and must come before selectTab, whose showContent
    // starts the glide to the top from the position set here.
    takeInitPos();
    selectTab(tabs_[0], true);
}

// ---- tabs ----

void NavParents::createTabs() {
    const common::ScreenMetrics& s = app_.screen();
    auto* bar = app_.engine().stage().create<platform::Rect>(&view(), s.screenW, tabBarH);
    bar->setAnchor(0, 0);
    bar->setPosition(s.leftEdge, s.topEdge + headerH_);
    bar->setFill(tabBarColor);
    bar->setName("parents_tab_bar");
    app_.listeners().addDummyTouchTap(*bar);
    tab(tabs_[0], 0);
    tab(tabs_[1], s.screenW / 2);
    tabs_[0].showContent = [this] { gotoTop(); };
    tabs_[0].hideContent = [this] { closeSoundPopup(); };
    tabs_[1].showContent = [this] { openMoreInfo(); };
    tabs_[1].hideContent = [this] { closeMoreInfo(); };
    // The tab is built even when links are not allowed and only its group is hidden, so selectTab
    // still finds a highlight and an arrow to work on.
    if (!app_.settings().profile.externalLinksAllowed) tabs_[1].group->setVisible(false);
}

// Fills one half of the tab bar; x is the offset from the screen's left edge. The listeners keep a
// reference to t, which stays valid because tabs_ is an array member whose elements do not move.
void NavParents::tab(Tab& t, double x) {
    const common::ScreenMetrics& s = app_.screen();
    platform::Stage& stage = app_.engine().stage();
    const double w = s.screenW / 2;
    auto* group = stage.create<platform::Group>(&view());
    group->setName("parents_tab_" + t.id);
    group->setPosition(s.leftEdge + x, s.topEdge + headerH_);
    auto* highlight = stage.create<platform::Rect>(group, w, tabBarH);
    highlight->setAnchor(0, 0);
    highlight->setFill(pageColor);
    highlight->setAlpha(0);
    // The highlight is transparent while the tab is not selected; this flag lets it take touches
    // all the same, so that the tab's full area answers and not just the text and the arrow.
    highlight->setHitTestable(true);
    app_.slots().initTransitions(*highlight);
    const common::StringRecord record = app_.language().getString(t.id);
    auto* text = stage.create<platform::Text>(
        group,
        platform::Text::Options{.text = record.text, .font = "Arial", .fontSize = 67.0 + record.number("custom1")});
    text->setFill(tabTextColor);
    // Moved 40 to the left of the middle to leave room for the arrow. In a tab 768 wide a label
    // 400 wide is centred on 344 and ends at 544, which puts the arrow at 594.
    text->setPosition(w / 2 - 40, tabBarH / 2);
    auto* arrow = stage.create<platform::Image>(group, parentsDir + "small-arrow.png", 50, 65);
    // Beside the text, but inside the tab: 78 from its right end (690 in a tab half the content wide), so that on a
    // wide screen it does not fall back onto the text.
    arrow->setPosition(std::min(text->x() + text->width() / 2 + 50, w - 78), tabBarH / 2);
    arrow->setFill(tabTextColor);
    app_.slots().initTransitions(*arrow);
    t.group = group;
    t.highlight = highlight;
    t.text = text;
    t.arrow = arrow;
    auto& listener = group->attached<common::ListenerObject>();
    listener.touch = [this, &t](const platform::TouchEvent& e) { return tabTouch(t, e); };
    listener.tap = [this, &t](const platform::TapEvent&) {
        selectTab(t, true);
        return true;
    };
    app_.listeners().addTouchListener(group);
    app_.listeners().addTapListener(group);
}

// Handles only the look and the focus; the selection itself comes from the tap listener. The focus
// taken at the press brings the end of the touch back to this tab even if the finger has left it.
// The cancelled phase is treated like the end, or the label would stay grey and the focus would
// stay with the tab.
bool NavParents::tabTouch(Tab& t, const platform::TouchEvent& event) {
    platform::Group* group = t.group.get();
    if (group == nullptr) return true;
    const bool pressed = event.phase == TouchPhase::began;
    if (pressed || event.phase == TouchPhase::ended || event.phase == TouchPhase::cancelled) {
        const platform::Color c = pressed ? muted() : tabTextColor;
        if (platform::Text* text = t.text.get()) text->setFill(c);
        if (platform::Image* arrow = t.arrow.get()) arrow->setFill(c);
        app_.engine().input().setFocus(pressed ? group : nullptr, event.id);
    }
    return true;
}

// Selecting a tab also deselects the other one. The inner calls pass false and so stop short of
// the loop, which keeps the recursion one level deep. The closing of content is done by the loop,
// not by the deselecting call.
void NavParents::selectTab(Tab& t, bool select) {
    // A second tap on the open information tab runs its showContent again, which is how the user
    // retries after the "no internet" message. A second tap on the settings tab does nothing.
    const bool reload = select && t.selected && t.id == "more info";
    if (t.selected == select && !reload) return;
    const common::Animators& a = app_.animators();
    // Set before showContent runs, so that code called from there already sees the new selection.
    t.selected = select;
    if (select) {
        if (t.showContent) t.showContent();
        for (Tab& other : tabs_) {
            if (&other == &t) continue;
            selectTab(other, false);
            // Runs even if the other tab was not selected, as in the first selection from
            // onCreate. A hideContent function must therefore cope with having nothing to close.
            if (other.hideContent) other.hideContent();
        }
    }
    a.gradualAlpha({.obj = t.highlight.get(), .v1 = select ? 1 : 0, .dur = 200, .transIndex = common::Slot::alpha});
    a.rotateObj({.obj = t.arrow.get(), .v1 = select ? 90 : 0, .dur = 200, .transIndex = common::Slot::rotation});
}

// ---- the scrolling page ----

void NavParents::createScrollPage() {
    platform::Stage& stage = app_.engine().stage();
    auto* page = stage.create<platform::Group>(&view());
    page->setName("parents_page");
    page->setY(contentTop_);
    app_.slots().initTransitions(*page);
    page_ = page;
    createSettingsPage(page);
    // The information follows directly under the settings, which have a fixed height, so its top
    // is at 1150 in the page's coordinates.
    infoPage_->createInfoPage(page, settingsPageH);

    page->attached<common::ListenerObject>().touch = [this](const platform::TouchEvent& e) { return pageTouch(e); };
    // These hooks connect the app's drag handling with the fling: a move leaves its step for the
    // sampler, and the end of the touch starts the glide.
    auto& hooks = page->attached<common::DragHooks>();
    hooks.touchMoved = [this](platform::DisplayObject& o) {
        dragStep_ = o.attached<common::DragHooks>().dragMoveY.value_or(0);
        dragMoved_ = true;
    };
    hooks.touchEnd = [this](platform::DisplayObject&, std::optional<bool>) { pageReleased(); };
}

// The limits are worked out again for each event instead of being stored, so they follow the
// page's present height. A page with no range takes the touch but does not move.
bool NavParents::pageTouch(const platform::TouchEvent& event) {
    if (pageMinY() >= contentTop_) return true;
    return app_.touch().onTouchDragSimple(
        event, {.touchParams = {.axis = common::DragAxis::y, .yMin = pageMinY(), .yMax = contentTop_}});
}

// Lets the page run on for twenty times the last sampled step, within the scroll limits. Released
// at y 100 with a sample of -30 it aims at 100 - 600 = -500; released at 300 with +30 it would aim
// at 900 and is held at contentTop_.
void NavParents::pageReleased() {
    platform::Group* page = page_.get();
    // Besides sparing a page without range, this keeps the lower bound below the upper one, as
    // std::clamp requires.
    if (page == nullptr || pageMinY() >= contentTop_) return;
    // A glide still running in this slot would go on pulling the page towards its old target.
    app_.slots().cancelTrans(page, common::Slot::moveY);
    const double target = std::clamp(page->y() + 20 * dragSample_, pageMinY(), contentTop_);
    const double dur = std::min(2000.0, common::setDuration(0, page->y(), 0, target, 50, app_.log()));
    app_.animators().moveXY(
        {.obj = page, .y = target, .dur = dur, .ease = platform::Ease::outExpo, .transIndex = common::Slot::moveY});
}

void NavParents::gotoTop() {
    platform::Group* page = page_.get();
    if (page == nullptr || pageMinY() >= contentTop_) return;
    app_.slots().cancelTrans(page, common::Slot::moveY);
    app_.animators().moveXY({.obj = page,
                             .y = contentTop_,
                             .dur = 2000,
                             .ease = platform::Ease::outExpo,
                             .transIndex = common::Slot::moveY});
}

// Places the page part of the way down, so that the glide of gotoTop shows that there is more
// below. A range over 1000 starts in the middle, a shorter one at its end: with contentTop_ 410, a
// range of 2012 gives 410 - 1006 = -596 and a range of 600 gives -190.
void NavParents::takeInitPos() {
    platform::Group* page = page_.get();
    const double range = contentTop_ - pageMinY();
    if (page == nullptr || range <= 0) return;
    page->setY(range > 1000 ? contentTop_ - range / 2 : contentTop_ - range);
}

// The drag's step is sampled once a frame: the step of the last move while the finger moves,
// 0 once it has rested for a frame, so a release after a rest does not fling.
void NavParents::startSampler() {
    dragStep_ = dragSample_ = 0;
    dragMoved_ = false;
    // The frame listener lives as long as this object's token, so replacing or resetting the
    // Lifetime is all it takes to end it.
    sampler_ = std::make_unique<platform::Lifetime>();
    app_.engine().frameEvents().add(sampler_->token(), [this](double) {
        // Moves arrive between frames and set dragMoved_. A step of -12 is sampled as -12 in the
        // next frame; if no move follows before the frame after that, the sample becomes 0. The
        // flag is cleared last, ready for the coming frame.
        if (!dragMoved_) dragStep_ = 0;
        dragSample_ = dragStep_;
        dragMoved_ = false;
    });
}

void NavParents::stopSampler() {
    sampler_.reset();
}

// ---- the settings page ----

void NavParents::createSettingsPage(platform::Group* page) {
    const common::ScreenMetrics& s = app_.screen();
    platform::Stage& stage = app_.engine().stage();
    auto* back = stage.create<platform::Rect>(page, s.screenW, settingsPageH);
    back->setAnchor(0, 0);
    back->setPosition(s.leftEdge, 0);
    back->setFill(pageColor);
    back->setName("parents_settings");

    double y = firstToggleY;
    for (const ToggleSetting& t : toggleSettings) {
        platform::Group* toggle = createToggle(page, {.id = t.id, .get = t.get, .set = t.set}, y);
        // The next row starts below the lowest child of this one, so a label that wraps onto more
        // lines pushes the rest down. If the first row, at 172.8, ends 115 below its origin, the
        // second comes at 172.8 + 115 + 150 = 437.8. The page's height does not grow with the
        // rows, so they have to fit into settingsPageH.
        y += toggle->childrenBounds().yMax + toggleGap;
    }
    if (!onAndroid()) createSoundLink(page);
}

// Builds one row, with its origin at the middle of the ring, and adds it to toggles_. The button
// goes into the row's group before the return, so the caller's measurement of the children
// includes it.
platform::Group* NavParents::createToggle(platform::Group* page, Toggle toggle, double y) {
    platform::Stage& stage = app_.engine().stage();
    auto* group = stage.create<platform::Group>(page);
    group->setName("toggle_" + toggle.id);
    group->setPosition(toggleX, y);
    platform::Text* label =
        parents::makeParentsText(stage, {.text = app_.language().getString(toggle.id).text, .group = group});
    auto* ring = stage.create<platform::Image>(group, parentsDir + "tick-circle.png", 160, 160);
    app_.slots().initTransitions(*ring);
    auto* tick = stage.create<platform::Image>(group, parentsDir + "tickbox.png", 90, 90);
    tick->setName("tick_" + toggle.id);
    tick->setVisible((app_.settings().*toggle.get)());
    // The button keeps the row's index and not a reference, because later push_back calls may move
    // the vector's elements. The index is right only as long as this row is the next one added,
    // which happens at the end of this method.
    const std::size_t index = toggles_.size();
    platform::Rect* button =
        app_.listeners().createButton({.w = toggleButtonW,
                                       .h = std::max(160.0, label->height()) + 70,
                                       .anchorX = 0.5,
                                       .tapAction = [this, index] { onToggleTap(toggles_[index]); },
                                       .actionCondition = [this](platform::Rect& r) { return isBelowHeader(r); }});
    button->setName("toggle_button_" + toggle.id);
    group->insert(*button);
    // The button receives the touch, but the ring is what grows, to 1.3 times its size.
    app_.touch().addTouchFeedback({.obj = button, .animObj = ring, .sc = 1.3, .disableTouchesBelow = true});
    toggle.group = group;
    toggle.tick = tick;
    toggles_.push_back(std::move(toggle));
    return group;
}

// The visible tick serves as the current state: it is flipped first and the setting then takes its
// value, so the two agree after a tap. The change is kept in the settings object until onHide has
// it saved.
void NavParents::onToggleTap(Toggle& toggle) {
    platform::Image* tick = toggle.tick.get();
    if (tick == nullptr) return;
    tick->setVisible(!tick->visible());
    (app_.settings().*toggle.set)(tick->visible());
}

// Adds the band with the link at the foot of the settings page and also the note under the photos
// toggle. Both are therefore left out on Android.
void NavParents::createSoundLink(platform::Group* page) {
    const common::ScreenMetrics& s = app_.screen();
    platform::Stage& stage = app_.engine().stage();
    auto* band = stage.create<platform::Rect>(page, s.screenW, 80);
    band->setAnchor(0, 0);
    band->setPosition(s.leftEdge, settingsPageH - 80);
    band->setFill(soundBandColor);
    band->setName("parents_sound_band");
    const double y = settingsPageH - 40;
    const common::StringRecord record = app_.language().getString("sound problems");
    platform::Text* text = parents::makeParentsText(stage, {.text = record.text,
                                                            .x = 90,
                                                            .y = y,
                                                            .width = 0,
                                                            .size = 50.0 + record.number("custom1"),
                                                            .color = {mutedGrey.r, mutedGrey.g, mutedGrey.b},
                                                            .group = page});
    text->setName("parents_sound_text");
    auto* icon = stage.create<platform::Image>(page, parentsDir + "sound.png", 45, 45);
    icon->setPosition(90 - 37, y);
    platform::Rect* button =
        app_.listeners().createButton({.x = 90 + text->width() / 2,
                                       .y = y,
                                       .w = text->width() + 30,
                                       .h = 150,
                                       .anchorX = 0.5,
                                       .tapAction =
                                           [this] {
                                               // The popup counts as open until its fade-out has
                                               // ended, so a tap during that time does not build a
                                               // second one.
                                               if (!soundPopupOpen()) createSoundPopup();
                                           },
                                       .actionCondition = [this](platform::Rect& r) { return isBelowHeader(r); }});
    button->setName("parents_sound_link");
    page->insert(*button);

    // The note belongs to the first toggle: its top is 55 below that row's origin and it starts
    // 125 to the right of it. The type is larger on the smaller size classes.
    const std::string size = s.sizeClass();
    platform::Text* note =
        parents::makeParentsText(stage, {.text = app_.language().getString("savePhotos enabled").text,
                                         .x = toggleX + 125,
                                         .y = firstToggleY + 55,
                                         .width = 1100,
                                         .size = size == "large"    ? 32.0
                                                 : size == "medium" ? 40.0
                                                                    : 42.0,
                                         .anchorY = 0,
                                         .color = {0.33, 0.3, 0.3},
                                         .group = page});
    note->setName("parents_photos_note");
}

// ---- the sound popup ----

void NavParents::createSoundPopup() {
    const common::ScreenMetrics& s = app_.screen();
    platform::Stage& stage = app_.engine().stage();
    auto* popup = stage.create<platform::Group>(&view());
    popup->setName("parents_sound_popup");
    app_.slots().initTransitions(*popup);
    // The backdrop dims the whole visible width: it is centred on the content's centre, which is
    // the screen's centre on every screen.
    const double top = s.topEdge + headerH_;
    // Begins under the header, not under the tab bar, so it covers the tabs as well as the page
    // while the popup is open.
    auto* backdrop = stage.create<platform::Rect>(popup, s.screenW, s.screenH - headerH_);
    backdrop->setName("parents_sound_backdrop");
    backdrop->setAlpha(0.85);
    backdrop->setPosition(s.halfW, (top + s.botEdge) / 2);
    app_.listeners().addDummyTouchTap(*backdrop);
    stage.create<platform::Image>(popup, parentsDir + "sound-problems-popup-blank.png", 1480, 1000)
        ->setPosition(s.halfW, s.halfH + 158);
    platform::Text* text = parents::makeParentsText(stage, {.text = app_.language().getString("sound popup").text,
                                                            .x = s.halfW,
                                                            .y = s.halfH + 8,
                                                            .width = 1160,
                                                            .size = 35,
                                                            .anchorY = 0,
                                                            .color = {0.25, 0.25, 0.25},
                                                            .group = popup});
    // Left-aligned lines in a block centred on the popup.
    text->setAnchor(0.5, 0);
    text->setName("parents_sound_popup_text");
    platform::Rect* close =
        app_.listeners().createButton({.x = s.halfW + 465,
                                       .y = s.halfH - 232,
                                       .w = 268,
                                       .h = 244,
                                       .tapAction = [this] { closeSoundPopup(); },
                                       .actionCondition = [this](platform::Rect& r) { return isBelowHeader(r); }});
    close->setName("parents_sound_close");
    popup->insert(*close);
    // Starts transparent and fades in once its contents are complete.
    popup->setAlpha(0);
    app_.animators().gradualAlpha({.obj = popup, .v1 = 1, .dur = 200, .transIndex = common::Slot::alpha});
    soundPopup_ = popup;
    soundPopupClosing_ = false;
}

// Can be called at any time: without a popup, or while one is already fading, it does nothing.
// Callers include the close button, the change of tabs, the device's back key and the hiding of
// the scene.
void NavParents::closeSoundPopup() {
    platform::Group* popup = soundPopup_.get();
    if (popup == nullptr || soundPopupClosing_) return;
    soundPopupClosing_ = true;
    // The callback holds a Ref instead of the raw pointer, since it runs only after the fade.
    // soundPopup_ is cleared there as well, which is when soundPopupOpen turns false.
    const platform::Ref<platform::Group> ref(popup);
    app_.animators().gradualAlpha({.obj = popup,
                                   .v1 = 0,
                                   .dur = 100,
                                   .func =
                                       [this, ref] {
                                           app_.cleanup().cleanUpDisplayObjects(ref.get());
                                           soundPopup_ = {};
                                           soundPopupClosing_ = false;
                                       },
                                   .transIndex = common::Slot::alpha});
}

// ---- the information web page ----

void NavParents::createWebPanel() {
    const common::ScreenMetrics& s = app_.screen();
    platform::Stage& stage = app_.engine().stage();
    auto* panel = stage.create<platform::Group>(&view());
    panel->setName("parents_web_panel");
    panel->setPosition(s.leftEdge, contentTop_);
    panel->setAlpha(0);
    app_.slots().initTransitions(*panel);
    auto* back = stage.create<platform::Rect>(panel, s.screenW, visibleH_);
    back->setAnchor(0, 0);
    app_.listeners().addDummyTouchTap(*back);
    // Wrapped within the screen with a margin: the waiting text's own width is wider than a tablet's screen.
    auto text = [&](const char* id, double width) {
        auto* t =
            stage.create<platform::Text>(panel, platform::Text::Options{.text = app_.language().getString(id).text,
                                                                        .font = "system",
                                                                        .fontSize = 48,
                                                                        .width = std::min(width, s.screenW - 140),
                                                                        .align = platform::TextAlign::center});
        t->setFill({0.3, 0.3, 0.3, 1});
        t->setPosition(s.screenW / 2, visibleH_ / 2 - 20);
        t->setVisible(false);
        return t;
    };
    // On a screen 1536 wide the limit is 1396: this text keeps its 1350, while the waiting text
    // below is reduced from 1800 to 1396.
    errorText_ = text("no internet", 1350);
    errorText_->setName("parents_no_internet");
    waitingText_ = text("internet required", 1800);
    waitingText_->setName("parents_internet_required");
    webPanel_ = back;
    webPanelGroup_ = panel;
}

// Starts from a clean state, because a second tap on the tab comes here with a page, a message or
// a test possibly still there. After a fade of 50 ms the waiting text appears, and the connection
// is tested 1300 ms later.
void NavParents::openMoreInfo() {
    // Without the fade, so that the panel keeps its present alpha on a reload and does not start
    // to vanish before it is shown again.
    closeMoreInfo(false);
    platform::Group* panel = webPanelGroup_.get();
    if (panel == nullptr) return;
    errorText_->setVisible(false);
    waitingText_->setVisible(false);
    const common::Animators& a = app_.animators();
    a.gradualAlpha({.obj = panel,
                    .v1 = 1,
                    .dur = 50,
                    .func =
                        [this] {
                            if (platform::Text* t = waitingText_.get()) t->setVisible(true);
                            // The wait before the test lies in the panel's slot, so closing drops it.
                            app_.animators().gradualAlpha({.obj = webPanelGroup_.get(),
                                                           .v1 = 1,
                                                           .dur = 0,
                                                           .del = 1300,
                                                           .start = [this] { testConnection(); },
                                                           .transIndex = common::Slot::alpha});
                        },
                    .transIndex = common::Slot::alpha});
}

// Both ways end in onConnectionResult but are called off differently: on Android by dropping the
// Lifetime behind the token, elsewhere by stopping the watch while reachabilityPending_ is set.
void NavParents::testConnection() {
    if (onAndroid()) {
        // The answer belongs to this opening of the page: closing it drops the answer.
        connectTest_ = std::make_unique<platform::Lifetime>();
        app_.connectivity().testConnection(
            [this](const common::Reachability& report) { onConnectionResult(common::countsAsOnline(report)); },
            connectTest_->token(), 2);
        return;
    }
    // Set before the call, so that an answer given at once clears it; set afterwards, it would
    // stay true with no test running.
    reachabilityPending_ = true;
    app_.connectivity().testIsReachable([this, token = token()](const common::Reachability& report) {
        // The token is the scene's own and guards the use of this after the scene has gone.
        if (!token.alive()) return;
        reachabilityPending_ = false;
        onConnectionResult(common::countsAsOnline(report));
    });
}

// Shows either the error text or the web page. After an error the panel stays open, and another
// tap on the tab begins again from openMoreInfo.
void NavParents::onConnectionResult(bool connected) {
    platform::Group* panel = webPanelGroup_.get();
    if (panel == nullptr) return;
    if (!connected) {
        errorText_->setVisible(true);
        waitingText_->setVisible(false);
        return;
    }
    // The page covers the panel; a page without a background of its own must not show the waiting text through it.
    waitingText_->setVisible(false);
    const common::ScreenMetrics& s = app_.screen();
    platform::WebView* web = app_.engine().webViews().create(panel, s.screenW, visibleH_);
    web->setName("parents_web");
    web->setPosition(s.screenW / 2, visibleH_ / 2);
    web->load(moreInfoUrl());
    webView_ = web;
}

// Undoes whatever stage openMoreInfo has reached: a running test, the delayed start of one, or a
// loaded page. It may be called with none of them present.
void NavParents::closeMoreInfo(bool fade) {
    // The watch is the app's: stop it only while it is ours, so that another screen's test goes on.
    if (reachabilityPending_) app_.connectivity().stopTestIsReachable();
    reachabilityPending_ = false;
    connectTest_.reset();
    platform::Group* panel = webPanelGroup_.get();
    if (panel != nullptr) {
        // Also drops the pending callbacks of openMoreInfo; otherwise a test could start after the
        // user has gone back to the settings.
        app_.slots().cancelTrans(panel, common::Slot::alpha);
        if (fade) app_.animators().gradualAlpha({.obj = panel, .v1 = 0, .dur = 300, .transIndex = common::Slot::alpha});
    }
    // The web view goes at once, while the panel around it may still be fading.
    if (platform::WebView* web = webView_.get()) app_.cleanup().cleanUpDisplayObjects(web);
    webView_ = {};
}

// ---- scene handlers ----

std::optional<bool> NavParents::backFunction(std::optional<app::BackRequest> request) {
    if (request && request->fromDevice && soundPopupOpen()) {
        closeSoundPopup();
        return true;
    }
    return false;
}

// The page takes drags only from the end of the scene's entrance; onHide removes the listener as
// soon as the leaving begins.
void NavParents::onShow(ScenePhase phase) {
    if (phase == ScenePhase::did) app_.listeners().addTouchListener(page_.get());
}

void NavParents::onHide(ScenePhase phase) {
    if (phase != ScenePhase::will) return;
    // Returns to the settings tab, which also closes the web page and calls off a waiting test. If
    // that tab is already selected the call does nothing, so the popup is closed separately below.
    selectTab(tabs_[0], true);
    stopSampler();
    app_.touch().forceStopTouch(page_.get(), true);
    app_.listeners().removeTouchListener(page_.get(), true);
    closeSoundPopup();
    // The toggles change the settings object only, so this is the point at which this scene has
    // them saved.
    navigation().saveSettings();
}

void NavParents::onDestroy() {
    // Already stopped when the scene was hidden first; resetting an empty pointer again does no
    // harm.
    stopSampler();
    infoPage_.reset();
    app_.cleanup().cleanUpDisplayObjects(&view(), true);
    toggles_.clear();
    for (Tab& t : tabs_) {
        t.group = {};
        t.highlight = {};
        t.text = {};
        t.arrow = {};
    }
    // With the references emptied, methods such as gotoTop, pageReleased and closeSoundPopup
    // return at their null checks if they are still called.
    page_ = {};
    webPanel_ = {};
    webPanelGroup_ = {};
    errorText_ = {};
    waitingText_ = {};
    webView_ = {};
    soundPopup_ = {};
}

}  // namespace screens
