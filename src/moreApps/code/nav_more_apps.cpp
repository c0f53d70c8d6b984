/*
 * Builds the catalogue screen: a fixed header above a list that holds a banner strip and one row
 * per app. onCreate asks the catalogue for the names, and its answer fills names_ and banners_
 * before buildList lays everything out. Pictures come through listeners and are faded in by
 * showImage. The answer may come before or after the screen shows, so shown_ and entered_ let
 * onShow and showList finish the setup in either order. Dragging feeds lastMove_, a frame hook
 * turns that into sample_, and glide uses it when the finger lifts. onHide takes the hook and
 * listeners away.
 */
#include "moreApps/code/nav_more_apps.hpp"

#include <algorithm>
#include <cmath>

#include "common/folders.hpp"
#include "common/pages.hpp"
#include "moreApps/code/catalogue.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/text.hpp"
#include "platform/display/texture_cache.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/time/transitions.hpp"

namespace moreApps {
namespace {

using platform::ScenePhase;
using platform::TouchPhase;

constexpr const char* textGroup = "moreApps";
// A std::string, not a char pointer, so that file names can be joined to it with +.
const std::string interfaceDir = "moreApps/interface/";
constexpr platform::Color white{1, 1, 1, 1};
constexpr platform::Color black{0, 0, 0, 1};
constexpr platform::Color grey{0.93, 0.93, 0.93, 1};
// Channels run from 0 to 1. The divisor is written 255.0 because 213 / 255 in integers would give
// 0.
constexpr platform::Color pink{213 / 255.0, 107 / 255.0, 167 / 255.0, 1};
constexpr platform::Color green{79 / 255.0, 212 / 255.0, 76 / 255.0, 1};
constexpr platform::Color cyan{34 / 255.0, 188 / 255.0, 202 / 255.0, 1};
constexpr const char* boldFont = "Arial Bold";
constexpr const char* plainFont = "system";

}  // namespace

// Row sizes by the device's size class.
struct NavMoreApps::Layout {
    // of() fills these by position, so a new field needs its value at the same place in both sets.
    // The fields ending in Y1 serve rows with a one-line description, those ending in Base rows
    // with a wrapped one. The second set is not a plain 0.8 of the first: the icon goes from 220
    // to 176, but the step from 320 to 236.
    double scale, icon, step, titleFont, descFont, threeLine, videoFont, pillFont, iconX, pillX, textsX, descW;
    double titleY1, descY1, videoY1, titleBase, descBase, videoBase, bigPillW, smallPillW, pillH;

    static Layout of(bool small) {
        if (small)
            return {1, 220, 320, 40, 32, 90, 32, 40, 156, 177, 140, 875, -60, -3, 56, -71, -1, 62, 280, 200, 117};
        return {0.8, 176, 236, 30, 24, 75, 25, 32, 148, 150, 118, 950, -48, 2, 46, -54, 6, 61, 224, 160, 93.6};
    }
};

// The base class gets its navigation from the parameter, as app_ is not yet set when the base is
// constructed.
NavMoreApps::NavMoreApps(app::App& app, MoreApps& catalogue, PopupVideoMaker videos)
    : NavScene(app.navigation()), app_(app), catalogue_(catalogue), videos_(std::move(videos)) {
    const common::ScreenMetrics& s = app_.screen();
    language_ = app_.language().getLanguage();
    // A screen wider than high lays its banners out in a row.
    hor_ = s.screenW > s.screenH;
    small_ = s.pixelWidth < 1400;
    headerH_ = 110;
    notched_ = !hor_ && s.notched();
    // The header grows by the notch zone before listTop_ is worked out from it, so the list starts
    // below the taller header.
    if (notched_) headerH_ += s.notchZoneY;
    listTop_ = s.topEdge + headerH_;
}

// onHide, onDestroy and this destructor all call destroyPopupVideo, so it has to bear being called
// with no popup left.
NavMoreApps::~NavMoreApps() {
    destroyPopupVideo();
}

// Null when there are fewer than two banners, since only then is carouselRef_ left unset, or when
// the pages are gone. Callers test for it.
common::ScrollablePage* NavMoreApps::carousel() const {
    return dynamic_cast<common::ScrollablePage*>(carouselRef_.get());
}

void NavMoreApps::onCreate() {
    entered_ = false;
    stamp_ = app_.engine().now();
    // A short list ends above the screen's bottom: the screen behind it is white too.
    const common::ScreenMetrics& s = app_.screen();
    // Has to be created before the header: buildList inserts the list at index 1 and counts on the
    // backdrop being at 0 and the header after it.
    auto* backdrop = app_.engine().stage().create<platform::Rect>(&view(), s.screenW, s.screenH);
    backdrop->setAnchor(0, 0);
    backdrop->setPosition(s.leftEdge, s.topEdge);
    backdrop->setFill(white);
    buildHeader();
    // The list comes at once, or once the connection test has let the server's data stand.
    catalogue_.getAppNames(
        [this](const std::vector<std::string>& names) {
            names_ = names;
            banners_ = catalogue_.getBannersData();
            buildList();
        },
        token());
    // Tells a moving finger from a resting one. A move of 12 makes sample_ 12 on the next frame;
    // if no new move comes, the frame after finds lastMove_ equal to sample_ and zeroes both, so a
    // finger that stops before lifting gives no flick.
    sampler_ = app_.engine().frameEvents().add(token(), [this](double) {
        if (lastMove_ == sample_) lastMove_ = sample_ = 0;
        sample_ = lastMove_;
    });
}

void NavMoreApps::buildHeader() {
    const common::ScreenMetrics& s = app_.screen();
    platform::Stage& stage = app_.engine().stage();
    auto* header = stage.create<platform::Group>(&view());
    header->setName("moreApps_header");
    auto* bar = stage.create<platform::Rect>(header, s.screenW + 400, headerH_);
    bar->setAnchor(0.5, 0);
    bar->setPosition(s.halfW, s.topEdge);
    bar->setFill(white);
    // Not drawn but still hit, and 15 deeper than the bar, so touches on the header do not reach
    // rows that have scrolled beneath it.
    auto* shield = stage.create<platform::Rect>(header, s.screenW + 400, headerH_ + 15);
    shield->setAnchor(0.5, 0);
    shield->setPosition(s.halfW, s.topEdge);
    shield->setVisible(false);
    shield->setHitTestable(true);
    // At the top left the covered area reaches 80 below the bar, 65 further than the shield.
    auto* corner = stage.create<platform::Rect>(header, 300, headerH_ + 80);
    corner->setAnchor(0, 0);
    corner->setPosition(s.leftEdge, s.topEdge);
    corner->setVisible(false);
    corner->setHitTestable(true);
    auto* title = stage.create<platform::Text>(
        header,
        platform::Text::Options{
            .text = app_.language().getString("more apps caps", textGroup).text, .font = boldFont, .fontSize = 65});
    title->setName("moreApps_title");
    title->setFill(black);
    // With a notch the middle of the header would sit too high. For a zone of 100 the header is
    // 210 deep and its middle is at 105, so the title's bottom edge goes 40 above the header's
    // lower edge instead, at 170.
    if (notched_) {
        title->setAnchor(0.5, 1);
        title->setPosition(s.halfW, s.topEdge + headerH_ - 40);
    } else {
        title->setPosition(s.halfW, s.topEdge + headerH_ / 2);
    }
    app_.listeners().addDummyTouchTap(*header);
}

// Works in the list's own coordinates, where y 0 is listTop_ on the screen. The banner size comes
// first, as the rows start below it, and the background gets its real height only after the last
// row is placed.
void NavMoreApps::buildList() {
    const common::ScreenMetrics& s = app_.screen();
    platform::Stage& stage = app_.engine().stage();
    auto* list = stage.create<platform::Group>(nullptr);
    view().insert(1, *list);  // above the backdrop, below the header
    list->setName("moreApps_list");
    list->setY(listTop_);
    // glide later cancels and starts movement in this list's move slot.
    app_.slots().initTransitions(*list);
    list_ = list;
    // The height of 100 is provisional; it is replaced below once the rows are placed.
    auto* background = stage.create<platform::Rect>(list, s.screenW + 400, 100);
    background->setAnchor(0, 0);
    background->setPosition(s.leftEdge - 200, 0);
    background->setFill(white);
    background_ = background;

    // A row of banners has a fixed height of 600 and gaps of 15. Otherwise each banner fills the
    // screen's width, its height follows from the ratio and there is no gap.
    if (hor_) {
        bannerH_ = 600;
        bannerW_ = 600 * bannerRatio;
        bannerStep_ = bannerW_ + 15;
    } else {
        bannerW_ = s.screenW;
        bannerH_ = bannerW_ / bannerRatio;
        bannerStep_ = bannerW_;
    }
    buildBanners(*list);

    auto* rows = stage.create<platform::Group>(list);
    rows->setName("moreApps_rows");
    const Layout l = Layout::of(small_);
    // The centre line of the first row: half an icon plus 40 below the banners, so bannerH_ + 150
    // in the small layout. The banner height is kept free even when there are no banners.
    const double base = bannerH_ + l.icon / 2 + 40;
    // This app first, then the others in list order; bundles after all single apps.
    std::vector<std::string> order;
    // The list need not name this app, so it is put first only when found; otherwise a row would
    // appear for an app that is not listed.
    if (std::find(names_.begin(), names_.end(), app_.settings().profile.appLocalName) != names_.end())
        order.push_back(app_.settings().profile.appLocalName);
    for (const std::string& name : names_)
        if (name != app_.settings().profile.appLocalName) order.push_back(name);
    // Single apps are placed as they come. Bundles wait in `bundles`, because their positions
    // depend on the final count of singles.
    int singles = 0;
    std::vector<platform::Group*> bundles;
    for (const std::string& name : order) {
        const bool bundle = catalogue_.getAppData(name).isBundle;
        buildRow(*rows, name, l);
        // buildRow returns nothing, so the new row is taken as the last child. It must add exactly
        // one child to `rows`.
        auto* row = dynamic_cast<platform::Group*>(&rows->child(rows->numChildren() - 1));
        if (bundle) {
            bundles.push_back(row);
        } else {
            ++singles;
            placeRow(*row, base + (singles - 1) * l.step, base, l);
        }
    }
    // Bundles continue the same steps after an extra gap of 120, and the grey band starts 72 above
    // the first bundle's icon. In the small layout with three singles, that bundle is at base +
    // 960 + 120 = base + 1080 and the band at base + 1080 - 110 - 72 = base + 898, below the last
    // single's icon, which ends at base + 750.
    for (std::size_t j = 0; j < bundles.size(); ++j) {
        const double y = base + (singles + static_cast<double>(j)) * l.step + 120;
        if (j == 0) firstBundleY_ = y - l.icon / 2 - 72;
        placeRow(*bundles[j], y, base, l);
    }
    // totalHeight_ was left by the last placeRow call. Three single rows in the small layout give
    // 640 + 320 = 960, to which the banner height and 140 are added.
    const double height = totalHeight_ + bannerH_ + 140;
    background->setSize(s.screenW + 400, height);
    if (firstBundleY_) {
        auto* band = stage.create<platform::Rect>(list, s.screenW + 400, height + 5 - *firstBundleY_);
        band->setName("moreApps_bundle_band");
        band->setAnchor(0, 0);
        band->setPosition(s.leftEdge - 200, *firstBundleY_);
        band->setFill(grey);
        // Above the background and the dots, below the banners and rows.
        list->insert(carouselRef_.get() != nullptr ? 2 : 1, *band);
    }
    rows->toFront();

    // The content ends 25 below the screen's bottom edge when scrolled up.
    const double contentBottom = listTop_ + height;
    // Where the list stands when fully scrolled up. With listTop_ 110, a height of 2000 and the
    // bottom edge at 1500, the content ends at 2110, so this is 110 - 585 = -475 and the content
    // then ends at 1525.
    scrolledUpY_ = listTop_ - (contentBottom - s.botEdge - 25);
    // False when the content ends no more than 25 below the screen's edge. listTouch then refuses
    // touches, which also keeps the std::clamp in glide from getting a lower bound above its upper
    // one.
    scrollable_ = scrolledUpY_ < listTop_;
    // This only sets the handler. The list starts to receive touches when onShow or showList
    // registers it.
    list->attached<common::ListenerObject>().touch = [this](const platform::TouchEvent& e) { return listTouch(e); };
    // A list that came after the screen began to show catches up with it.
    if (shown_) showList();
}

// The page's origin is the banner's top centre, so a caller only has to set x. The parent may be
// null, as for the carousel, which takes the page through addContent.
platform::Group* NavMoreApps::bannerPage(platform::Group* parent, const BannerEntry& entry) {
    platform::Stage& stage = app_.engine().stage();
    auto* page = stage.create<platform::Group>(parent);
    page->setName("moreApps_banner_" + entry.id);
    // Deliberately without the name that showImage looks for, so this rectangle stays visible
    // behind the loaded banner.
    auto* placeholder = stage.create<platform::Rect>(page, bannerW_, bannerH_);
    placeholder->setAnchor(0.5, 0);
    placeholder->setFill(grey);
    auto* shadow = stage.create<platform::Image>(page, interfaceDir + "shadow.png", bannerW_, 116);
    shadow->setAnchor(0.5, 0);
    // Starts 70 above the banner, so of its 116 only the lower 46 fall on the picture.
    shadow->setY(-70);
    shadow->setName("moreApps_banner_shadow");
    if (!entry.link.empty()) {
        // The link is copied into the handler, which can be called long after `entry` has gone out
        // of scope.
        page->attached<common::ListenerObject>().tap = [this, link = entry.link](const platform::TapEvent&) {
            openLink(link);
            return true;
        };
        app_.listeners().addTapListener(page);
    }
    const platform::Ref<platform::Image> shadowRef(shadow);
    // The picture can arrive after the page has been removed, so page and shadow are held by Ref
    // and tested on arrival. The new picture lands on top of the shadow, which is therefore
    // brought forward again.
    catalogue_.getBannerGraphic(
        entry.id, [this, page = platform::Ref<platform::Group>(page), shadowRef](const AppImageInfo& info) {
            showImage(page.get(), info, bannerW_, bannerH_, 400, [shadowRef](platform::Image& image) {
                image.setAnchor(0.5, 0);
                if (platform::Image* shade = shadowRef.get()) shade->toFront();
            });
        });
    return page;
}

void NavMoreApps::buildBanners(platform::Group& list) {
    // No banners: the strip stays white. One banner stands in place without a carousel.
    if (banners_.empty()) return;
    const common::ScreenMetrics& s = app_.screen();
    platform::Stage& stage = app_.engine().stage();
    auto* strip = stage.create<platform::Group>(&list);
    strip->setName("moreApps_banners");
    // The mask in the screen's picture size, stretched over the strip whatever its pixels.
    platform::TextureCache& textures = stage.textures();
    // When the mask does not load, the strip is simply left unmasked. A screen 1536 wide with a
    // mask 968 wide gives an xScale of 1936 / 968 = 2.
    if (platform::TextureRef mask =
            textures.load(textures.withSuffix(interfaceDir + "mask.jpg", stage.imageSuffix()))) {
        strip->setMask(platform::Mask{.texture = mask,
                                      .x = s.halfW,
                                      .y = bannerH_ / 2,
                                      .xScale = (s.screenW + 400) / mask->width,
                                      .yScale = bannerH_ / mask->height});
    }
    const int count = static_cast<int>(banners_.size());
    // Beyond this return there are at least two banners, which the jump to page 2 at the end
    // relies on.
    if (count == 1) {
        platform::Group* page = bannerPage(strip, banners_.front());
        page->setX(s.halfW);
        return;
    }
    // A drag goes at most 0.9 of a banner, and no further than half of what three banners have
    // beyond the screen's width, so that their outer edge is not pulled into view. Banners of 1200
    // on a screen of 2400 give min(1080, 600) = 600; banners as wide as the screen keep 0.9.
    double maxDrag = 0.9 * bannerW_;
    if (3 * bannerW_ > s.screenW) maxDrag = std::min(maxDrag, (3 * bannerW_ - s.screenW) / 2);
    common::ScrollablePage* pages = app_.pages().createScrollablePage({.totalPages = count,
                                                                       .scrollStep = bannerStep_,
                                                                       .firstPageX = s.halfW,
                                                                       .touchAreaH = bannerH_,
                                                                       .scrollDur = 1500,
                                                                       .blockTouchesBelow = true,
                                                                       .maxDragDist = maxDrag,
                                                                       .isCarousel = true,
                                                                       .skipDummyArea = true},
                                                                      strip);
    pages->setName("moreApps_carousel");
    carouselRef_ = pages;
    app_.listeners().addTouchListener(pages);
    auto* dots = app_.pages().createPageScrollDots(
        {.total = count,
         .scRatio = 0.75,
         .customGraphic = common::CustomDotGraphic{.img = interfaceDir + "dot_white.png",
                                                   .size = 26,
                                                   .color = std::vector<double>{0.93, 0.93, 0.93},
                                                   .colorActive = std::vector<double>{79, 212, 76}},
         .x = s.halfW,
         .y = bannerH_ + 20,
         .typeX = "center",
         .isCarousel = true},
        &list);
    dots->setName("moreApps_dots");
    // buildList puts the grey band at index 2 because the dots are at 1; the two indexes must
    // change together.
    list.insert(1, *dots);  // just above the background
    pages->dots = dots;
    // Pages are numbered from 1, the vector from 0.
    for (int i = 1; i <= count; ++i) {
        platform::Group* page = bannerPage(nullptr, banners_[static_cast<std::size_t>(i - 1)]);
        pages->addContent(*page, i);
    }
    // Page 2 first, so that the glide to page 1 is seen when the screen shows.
    pages->gotoPage({.num = 2, .mute = true, .instant = true});
}

// The order of the steps matters: the pill's size decides how wide the description may be, and the
// description's line count decides where the title and the video line go. The row's origin is the
// icon's centre, and the other parts are placed relative to it.
void NavMoreApps::buildRow(platform::Group& rows, const std::string& name, const Layout& l) {
    const common::ScreenMetrics& s = app_.screen();
    platform::Stage& stage = app_.engine().stage();
    const AppDisplayData data = catalogue_.getAppData(name);
    const bool same = name == app_.settings().profile.appLocalName;
    const double contentLeft = s.halfW - 768;
    const double contentRight = s.halfW + 768;
    auto* row = stage.create<platform::Group>(&rows);
    row->setName("moreApps_row_" + name);
    row->setX(contentLeft + l.iconX);

    // Must be the row's first child and keep its name: showImage looks for exactly that at child 0
    // and hides it once the icon has faded in.
    auto* placeholder = stage.create<platform::Image>(
        row,
        interfaceDir +
            (app_.settings().getStoreAndPlatform().platform == "android" ? "empty_icon_gp.png" : "empty_icon_ios.png"),
        l.icon, l.icon);
    placeholder->setFill(grey);
    placeholder->setName("moreApps_placeholder");

    std::string link = data.appStoreLink.value_or("");
    if (same && app_.settings().getStoreAndPlatform().store == "apple") link = withReviewAction(link);

    bool bigPill = false;
    if (!link.empty()) {
        auto* pill = stage.create<platform::Group>(row);
        pill->setName("moreApps_pill");
        // The pill's place is measured from the content's right edge, then turned into row
        // coordinates by taking off the row's x. In the small layout that gives 1536 - 177 - 156 =
        // 1203.
        pill->setX(contentRight - l.pillX - row->x());
        // Created without a parent so that its width can pick the pill picture; it is inserted
        // after that picture and so lies above it.
        auto* label =
            stage.create<platform::Text>(nullptr, platform::Text::Options{.text = data.buttonText.value_or(""),
                                                                          .font = boldFont,
                                                                          .fontSize = l.pillFont + data.sizeOff});
        label->setFill(white);
        const double textW = label->width();
        double pillW = l.smallPillW;
        std::string file = "pill-small.png";
        // A label wider than 124 takes the big pill, which is then widened to leave 48 around the
        // text, by 28 at most. With a pill of 280, a label of 250 leaves 30 and the pill becomes
        // 298; a label of 270 would need 38 more, gets 28, and the pill becomes 308.
        if (textW > 124) {
            bigPill = true;
            file = "pill-big.png";
            pillW = l.bigPillW;
            if (pillW - textW < 48) pillW += std::min(28.0, 48 - (pillW - textW));
        }
        auto* image = stage.create<platform::Image>(pill, interfaceDir + file, pillW, l.pillH);
        image->setName("moreApps_pill_image");
        image->setFill(same ? pink : (data.isFree ? cyan : green));
        image->setHitTestable(true);
        pill->insert(*label);
        app_.slots().initTransitions(*pill);
        app_.touch().addTouchFeedback({.obj = pill, .disableTouchesBelow = true});
        pill->attached<common::ListenerObject>().tap = [this, link](const platform::TapEvent&) {
            openLink(link);
            return true;
        };
        app_.listeners().addTapListener(pill);
    }

    const bool hasVideo = data.videoLink.has_value();
    // The description: one line when it fits, else wrapped, two or three lines.
    double allowed = l.descW;
    // A small or absent pill gives the text more room: half the difference in pill width less 10.
    // That is 875 + 30 = 905 in the small layout and 950 + 22 = 972 in the other.
    if (!bigPill) allowed += (l.bigPillW - l.smallPillW) / 2 - 10;
    const std::string descText = data.description.value_or("");
    auto* desc = stage.create<platform::Text>(
        row, platform::Text::Options{.text = descText, .font = plainFont, .fontSize = l.descFont});
    int lines = 1;
    // The width is first measured unwrapped; a text that is too long is removed and made again
    // with wrapping. Anything as high as threeLine or higher counts as three lines, so a longer
    // text is placed as if it had three.
    if (desc->width() > allowed) {
        desc->removeSelf();
        desc = stage.create<platform::Text>(
            row,
            platform::Text::Options{.text = descText, .font = plainFont, .fontSize = l.descFont, .width = allowed});
        lines = desc->height() >= l.threeLine ? 3 : 2;
    }
    desc->setName("moreApps_description");
    desc->setFill(black);
    desc->setAnchor(0, 0.5);
    desc->setX(l.textsX);
    // A wrapped description without a video link sits lower. In the small layout, three lines are
    // at -1 + 8 = 7 with a video and at -1 + 30 = 29 without.
    const double B = l.descBase;
    if (lines == 1)
        desc->setY(l.descY1);
    else if (lines == 3)
        desc->setY(hasVideo ? (small_ ? B + 8 : B) : (small_ ? B + 30 : B + 15));
    else
        desc->setY(hasVideo ? B + 4 : (small_ ? B + 18 : B + 8));

    auto* title = stage.create<platform::Text>(
        row, platform::Text::Options{.text = data.title.value_or(""), .font = boldFont, .fontSize = l.titleFont});
    title->setName("moreApps_app_title");
    title->setFill(black);
    title->setAnchor(0, 0.5);
    title->setX(l.textsX);
    // A title that is too wide is shrunk, not wrapped: one of 1000 gets scale 0.89. The left
    // anchor keeps its start in line with the description.
    if (title->width() > 890) title->setScale(890 / title->width());
    // An empty description counts as one line, and the title then goes to y 0, level with the
    // icon's centre.
    const double T = l.titleBase;
    if (lines == 2)
        title->setY(T);
    else if (lines == 3)
        title->setY(small_ ? (hasVideo ? T - 8 : T + 3) : T - 5);
    else
        title->setY(descText.empty() ? 0 : l.titleY1);

    // This app's own row never offers its video.
    if (!same && hasVideo) {
        auto* watch = stage.create<platform::Text>(
            row, platform::Text::Options{.text = app_.language().getString("watch video", textGroup).text,
                                         .font = boldFont,
                                         .fontSize = l.videoFont});
        watch->setName("moreApps_watch_video");
        watch->setFill(pink);
        watch->setAnchor(0, 0.5);
        watch->setX(l.textsX);
        const double W = l.videoBase;
        if (lines == 2)
            watch->setY(small_ ? W + 12 : W);
        else if (lines == 3)
            watch->setY(small_ ? W + 30 : W + 5);
        else
            watch->setY(l.videoY1);
        // An invisible tap area larger than the text: 25 further to the left and 45 to the right,
        // and, because it is shifted down by 8, 32 above and 48 below.
        auto* area = stage.create<platform::Rect>(row, watch->width() + 70, watch->height() + 80);
        area->setName("moreApps_watch_area");
        area->setAnchor(0, 0.5);
        area->setPosition(l.textsX - 25, watch->y() + 8);
        area->setVisible(false);
        area->setHitTestable(true);
        area->attached<common::ListenerObject>().tap = [this, video = *data.videoLink](const platform::TapEvent&) {
            watchVideo(video);
            return true;
        };
        app_.listeners().addTapListener(area);
    }

    // The icon gets its tap handler only when its picture has arrived; until then the pill is the
    // row's way to the link. A row that has gone by then gives a null Ref, on which showImage
    // returns.
    catalogue_.getAppIcon(
        name, [this, row = platform::Ref<platform::Group>(row), link, size = l.icon](const AppImageInfo& info) {
            showImage(row.get(), info, size, size, 250, [this, link](platform::Image& icon) {
                icon.setName("moreApps_icon");
                if (!link.empty()) {
                    app_.slots().initTransitions(icon);
                    app_.touch().addTouchFeedback({.obj = &icon, .sc = 1.15, .disableTouchesBelow = true});
                    icon.attached<common::ListenerObject>().tap = [this, link](const platform::TapEvent&) {
                        openLink(link);
                        return true;
                    };
                    app_.listeners().addTapListener(&icon);
                }
            });
        });
}

// Rows must be placed from top to bottom, since totalHeight_ keeps only what the last call set.
void NavMoreApps::placeRow(platform::Group& row, double y, double base, const Layout& l) {
    row.setY(y);
    totalHeight_ = y - base + l.step;
}

// A picture that came for a page or a row: made at its size, faded in, on top. A file that is no
// picture, or too large for a texture, leaves the placeholder.
void NavMoreApps::showImage(platform::Group* into, const AppImageInfo& info, double w, double h, double fadeMs,
                            const std::function<void(platform::Image&)>& done) {
    if (into == nullptr) return;
    const std::string path = info.path();
    platform::Stage& stage = app_.engine().stage();
    // Tested by its head, in the size the screen draws.
    if (!stage.textures().canLoad(stage.textures().withSuffix(path, stage.imageSuffix()))) return;
    auto* image = stage.create<platform::Image>(into, path, w, h);
    image->setAlpha(0);
    app_.slots().initTransitions(*image);
    done(*image);
    // Held by Ref because the fade ends later, when the row may already be gone. In a banner page
    // child 0 has no matching name, so nothing is hidden there.
    platform::Ref<platform::DisplayObject> placeholder;
    if (into->numChildren() > 0 && into->child(0).name() == "moreApps_placeholder") placeholder = &into->child(0);
    app_.animators().gradualAlpha({.obj = image,
                                   .v1 = 1,
                                   .dur = fadeMs,
                                   .func =
                                       [placeholder] {
                                           if (auto* p = placeholder.get()) p->setVisible(false);
                                       },
                                   .transIndex = common::Slot::alpha});
}

// ---- Scrolling ----------------------------------------------------------------------------------

bool NavMoreApps::listTouch(const platform::TouchEvent& event) {
    platform::Group* list = list_.get();
    // Returning false leaves the touch unused when there is nothing to scroll.
    if (list == nullptr || !scrollable_) return false;
    if (event.phase == TouchPhase::began) {
        lastTouchY_ = event.y;
        // Clears the speed of an earlier drag, which would otherwise give a mere tap a flick.
        lastMove_ = sample_ = 0;
        dragging_ = true;
    } else if (event.phase == TouchPhase::moved) {
        lastMove_ = event.y - lastTouchY_;
        lastTouchY_ = event.y;
    }
    app_.touch().onTouchDragSimple(
        event, {.obj = list, .touchParams = {.axis = common::DragAxis::y, .yMin = scrolledUpY_, .yMax = listTop_}});
    // A cancelled touch ends like a lifted one, so dragging_ cannot stay set and tell onHide to
    // stop a drag that is over.
    if (event.phase == TouchPhase::ended || event.phase == TouchPhase::cancelled) {
        dragging_ = false;
        glide();
    }
    return true;
}

// Carries the list on after the finger lifts, by the last sampled move times flickFactor, kept
// within the scroll range. Each unit takes 2 ms, up to 2000 ms: 300 units last 600 ms, and
// anything from 1000 units on lasts the full time.
void NavMoreApps::glide() {
    platform::Group* list = list_.get();
    if (list == nullptr) return;
    // Comes before the early return below, so an older glide stops even when no new one starts.
    app_.slots().cancelTrans(list, common::Slot::move);
    const double target = std::clamp(list->y() + sample_ * flickFactor, scrolledUpY_, listTop_);
    const double distance = std::floor(std::abs(target - list->y()));
    if (distance < 1) return;
    app_.animators().moveXY({.obj = list,
                             .y = target,
                             .dur = std::min(2000.0, 2 * distance),
                             .ease = platform::Ease::outExpo,
                             .transIndex = common::Slot::move});
}

// ---- Scene handlers -------------------------------------------------------------------------------

void NavMoreApps::onShow(ScenePhase phase) {
    // The carousel is set going while the screen comes in, but the list takes touches only from
    // the second phase on.
    if (phase == ScenePhase::will) {
        shown_ = true;
        if (list_.get() != nullptr) showList();
        return;
    }
    entered_ = true;
    if (scrollable_) app_.listeners().addTouchListener(list_.get());
}

void NavMoreApps::showList() {
    // The carousel still stands on page 2, so this is the visible glide to page 1. With one banner
    // or none there is no carousel and nothing to move.
    if (common::ScrollablePage* pages = carousel()) pages->gotoPage({.num = 1, .mute = true});
    // Applies only to a list built after the screen has fully shown. For an earlier one entered_
    // is still false here, and onShow registers the listener in its second phase.
    if (entered_ && scrollable_) app_.listeners().addTouchListener(list_.get());
}

void NavMoreApps::onHide(ScenePhase phase) {
    if (phase != ScenePhase::will) return;
    entered_ = false;
    shown_ = false;
    if (sampler_) app_.engine().frameEvents().remove(*sampler_);
    // Emptied so that a second hide does not remove the same hook again.
    sampler_.reset();
    // A drag in progress is stopped first, while the list still has its listener.
    if (dragging_) app_.touch().forceStopTouch(list_.get(), true);
    app_.listeners().removeTouchTapListener(list_.get(), true);
    app_.language().unloadStringsOfGroup(textGroup);
    // A reachability answer still to come would act on a screen that is going.
    if (testingReach_) app_.connectivity().stopTestIsReachable();
    testingReach_ = false;
    destroyPopupVideo();
    // Cleared so that backFunction no longer takes the popup for open.
    popup_ = {};
}

void NavMoreApps::onDestroy() {
    destroyPopupVideo();
    app_.cleanup().cleanUpDisplayObjects(&view(), true);
}

// Acts only on requests from the device and handles one layer at a time: an open gate comes first,
// and the popup is closed only when no gate is open.
std::optional<bool> NavMoreApps::backFunction(std::optional<app::BackRequest> request) {
    if (!request || !request->fromDevice) return false;
    Gate& gate = catalogue_.gate();
    // An empty std::function throws when called, hence the first test. onExitTouched is called
    // without one, so a Gate that sets isOpen must set it too.
    if (gate.isOpen && gate.isOpen()) {
        gate.onExitTouched();
        return true;
    }
    if (popup_.get() != nullptr) {
        closePopup();
        return true;
    }
    return false;
}

}  // namespace moreApps
