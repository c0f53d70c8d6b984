/*
 * Stacks the information page from top to bottom in a single pass, where each block's y comes from
 * the measured bottom of the block above it. createInfoPage makes the background and all nine
 * pictures first, then the logo's creatures, the introduction, the link and the tutorial entries.
 * Because texts wrap to the screen's width and the strings come from the chosen language, no
 * position below the logo is fixed in advance. The background gets its final height last, and
 * height() reports that value. The rigs returned for the creatures stay in the page object, so it
 * has to live as long as they are in use.
 */
#include "screens/parents/info_page.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/app.hpp"
#include "common/folders.hpp"
#include "common/logo.hpp"
#include "creature/rig/character.hpp"
#include "platform/display/image.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/text.hpp"
#include "screens/friends.hpp"
#include "screens/parents/parents_text.hpp"
#include "screens/parents/tutorial_sheet.hpp"
#include "screens/parents/web_address.hpp"

namespace screens::parents {
namespace {

constexpr double creaturesW = 872;
constexpr double creaturesH = 560;

// The bottom edge in the coordinates of the object's parent, whatever its vertical anchor. At y
// 100, 200 tall and scale 1, an object anchored at its top (0) ends at 300 and a centred one (0.5)
// at 200.
double bottomOf(const platform::DisplayObject& o) {
    return o.y() + (1 - o.anchorY()) * o.height() * o.yScale();
}

}  // namespace

// The braces fill the struct by position, so the numbers must follow the order of its fields: five
// text sizes, then the gap above the tutorial and the gap below the information picture. Every
// string other than "large" and "medium" gets the last set, an empty one included.
InfoSizes InfoSizes::forClass(const std::string& sizeClass) {
    if (sizeClass == "large") return {40, 52, 70, 80, 48, 140, 70};
    if (sizeClass == "medium") return {48, 63, 86, 96, 58, 160, 70};
    return {54, 71, 90, 104, 65, 170, 150};
}

InfoPage::InfoPage(app::App& app, std::function<bool(platform::Rect&)> isBelowHeader)
    : app_(app), isBelowHeader_(std::move(isBelowHeader)) {}

// Each rig is told to destroy itself while the vector still owns it; the objects are freed
// afterwards with rigs_. The destructor is defined here because the header only declares
// creature::character, and unique_ptr needs the complete type to delete it.
InfoPage::~InfoPage() {
    for (auto& rig : rigs_) rig->destroy();
}

std::string InfoPage::productUrl() const {
    // Stays empty when the hosts have no web address; otherwise exactly one slash is put in if the
    // base lacks one at its end.
    return joinAddress(app_.connectivity().hosts().webUrl, "quillomer");
}

double InfoPage::height() const {
    // With no background held, as before createInfoPage, the height is 0.
    const platform::Rect* b = background_.get();
    return b != nullptr ? b->height() : 0;
}

platform::Group* InfoPage::createInfoPage(platform::Group* parent, double top) {
    platform::Stage& stage = app_.engine().stage();
    const common::ScreenMetrics& s = app_.screen();
    const InfoSizes sizes = InfoSizes::forClass(s.sizeClass());
    const double textW = s.fullW - 2 * textX;
    auto* page = stage.create<platform::Group>(parent);
    page->setName("parents_info");
    page->setY(top);

    // 4500 is only a starting height. The end of this method replaces it, once the last tutorial
    // entry has been measured.
    auto* background = stage.create<platform::Rect>(page, s.screenW, 4500);
    background->setAnchor(0, 0);
    background->setPosition(s.leftEdge, 0);
    background->setFill(common::backColor);
    background_ = background;

    platform::Group* logo = common::createLogo(stage, page);
    logo->setName("parents_info_logo");
    logo->setPosition(s.halfW, 270);
    // The logo's bounds are in its own coordinates, hence the added y. If they ended at 100, the
    // creatures' box would start at 270 + 100 + 80 = 450, and the group's origin, the box's
    // bottom, would lie 560 lower at 1010.
    platform::Group* creatures = buildCreatures(page, logo->y() + logo->childrenBounds().yMax + 80);

    const std::string dir = std::string(common::navImgDir) + "navParents/";
    // All nine start as children of the page. The first eight move into their tutorial entries
    // later; the ninth stays here for the information section.
    const std::array<platform::Image*, 9> pictures = createFrames(stage, page, dir);

    // The string's id doubles as the object's name. The top anchor is the default here, unlike in
    // ParentsTextParams, so that y is the text's upper edge and the next block can start from
    // bottomOf.
    auto text = [&](const std::string& id, double y, double size, bool bold, bool centred, double anchorY = 0) {
        platform::Text* t = makeParentsText(stage, {.text = app_.language().getString(id).text,
                                                    .x = centred ? s.halfW : textX,
                                                    .y = y,
                                                    .width = textW,
                                                    .size = size,
                                                    .bold = bold,
                                                    .anchorX = centred ? 0.5 : 0,
                                                    .anchorY = anchorY,
                                                    .group = page});
        t->setName(id);
        return t;
    };
    platform::Text* introTitle = text("introTitle", creatures->y() + 80, sizes.introTitle, true, true);
    platform::Text* intro1 = text("introText1", bottomOf(*introTitle) + 70, sizes.body, false, false);
    platform::Text* intro2 = text("introText2", bottomOf(*intro1) + 35, sizes.body, false, false);
    platform::Text* infoTitle = text("infoTitle", bottomOf(*intro2) + 150, sizes.infoTitle, true, true);

    platform::Image* infoPicture = pictures[8];
    infoPicture->setPosition(s.halfW, bottomOf(*infoTitle) + 220);
    // Half the shown height is added because the picture is taken as centred on its y. At 366 tall
    // and scale 1 it reaches 183 below that point.
    const double pictureBottom = infoPicture->y() + infoPicture->height() * infoPicture->yScale() / 2;
    platform::Text* info1 = text("infoText1", pictureBottom + sizes.gapBelowInfoPicture, sizes.body, false, false);

    // The link to the product's page; without outside links it keeps its place, unseen and dead.
    auto* link = stage.create<platform::Group>(page);
    link->setName("parents_link");
    // The text and the button are placed relative to this group, with the text's top at its
    // origin.
    link->setY(bottomOf(*info1) + 35);
    platform::Text* linkText = makeParentsText(stage, {.text = app_.language().getString("infoText2").text,
                                                       .x = textX,
                                                       .width = textW,
                                                       .size = sizes.body,
                                                       .anchorY = 0,
                                                       .color = {linkColor[0], linkColor[1], linkColor[2]},
                                                       .group = link});
    // The button is taller than its text: for a text 100 high it is 220 high and, starting at -20,
    // reaches 200. The tutorial's title below is spaced by this height too.
    const double linkH = 2.2 * linkText->height();
    // The button starts 30 left of the text and ends well before the text's right edge. The lower
    // bound keeps the width positive: a text 400 wide would otherwise give -100.
    platform::Rect* linkButton = app_.listeners().createButton({.x = textX - 30,
                                                                .y = -20,
                                                                .w = std::max(1.0, linkText->width() - 500),
                                                                .h = linkH,
                                                                .anchorY = 0,
                                                                .link = productUrl(),
                                                                .actionCondition = isBelowHeader_});
    linkButton->setName("parents_link_button");
    linkText->setName("infoText2");
    link->insert(*linkButton);
    // Hiding the group is joined by switching off the button's hit testing and its tap listener.
    // Both objects stay, since the tutorial's title is placed from link->y() and linkH.
    if (!app_.settings().profile.externalLinksAllowed) {
        link->setVisible(false);
        linkButton->setHitTestable(false);
        app_.listeners().removeTapListener(linkButton);
    }

    platform::Text* tutorTitle = makeParentsText(stage, {.text = app_.language().getString("tutorTitle").text,
                                                         .x = s.halfW,
                                                         .y = link->y() + linkH + sizes.gapAboveTutorial,
                                                         .width = s.fullW - 100,
                                                         .size = sizes.tutorTitle,
                                                         .bold = true,
                                                         .anchorX = 0.5,
                                                         .group = page});
    tutorTitle->setName("tutorTitle");
    // The title keeps the default anchor of 0.5, so its y is its middle. A title 100 high at 3000
    // ends at 3050, and the first entry starts at 3000 + 100 + 70 = 3170.
    double y = tutorTitle->y() + tutorTitle->height() + 70;
    platform::Group* entry = nullptr;
    for (int i = 1; i <= 8; ++i) {
        // The first entry uses the y worked out from the title; each later one is measured from
        // its predecessor, whose height depends on the taller of its picture and its wrapped text.
        // An entry at 1000 with children from 0 to 400 puts the next at 1520.
        if (entry != nullptr) {
            const platform::Bounds b = entry->childrenBounds();
            y = entry->y() + (b.yMax - b.yMin) + entryGap;
        }
        entry = tutorialEntry(page, i, pictures[static_cast<std::size_t>(i - 1)], y);
    }
    const platform::Bounds last = entry->childrenBounds();
    // The anchor is the top left corner, so the new size extends downwards only. 500 is the empty
    // space that closes the page.
    background->setSize(s.screenW, entry->y() + (last.yMax - last.yMin) + 500);
    return page;
}

// Picture, subtitle and text of one tutorial entry; the picture hangs from its top, 13 below the
// subtitle's top (the tall snapshot 27 above it).
platform::Group* InfoPage::tutorialEntry(platform::Group* page, int i, platform::DisplayObject* picture, double y) {
    platform::Stage& stage = app_.engine().stage();
    const InfoSizes sizes = InfoSizes::forClass(app_.screen().sizeClass());
    auto* entry = stage.create<platform::Group>(page);
    entry->setName("tutorial_entry_" + std::to_string(i));
    entry->setY(y);
    // Inserting takes the picture out of the page, so the position set below counts from the
    // entry's origin. The anchor is changed to the top centre first, to make y the picture's upper
    // edge.
    entry->insert(*picture);
    picture->setAnchor(0.5, 0);
    // Pictures are centred in a column left of the text. The widest, picture 5, is 500 x 0.9 = 450
    // across and spans 30 to 480, which leaves 20 before the text at 500. A larger scale in
    // pictureScale has to respect that.
    picture->setPosition(255, i == 7 ? 13 - 40 : 13);
    // Leaves the page's usual margin of 70 on the right of a column that starts at 500.
    const double textW = app_.screen().fullW - textX - 500;
    platform::Text* subtitle =
        makeParentsText(stage, {.text = app_.language().getString("tutorSubtitle" + std::to_string(i)).text,
                                .x = 500,
                                .width = textW,
                                .size = sizes.tutorSubtitle,
                                .bold = true,
                                .anchorY = 0,
                                .group = entry});
    // Placed from the subtitle's measured bottom, as a long subtitle may wrap onto more lines.
    makeParentsText(stage, {.text = app_.language().getString("tutorSubtext" + std::to_string(i)).text,
                            .x = 500,
                            .y = bottomOf(*subtitle) + 35,
                            .width = textW,
                            .size = sizes.body,
                            .anchorY = 0,
                            .group = entry});
    return entry;
}

// A few of our creatures, made by the rig from the real parts, standing in the picture's box
// (872 x 560) whose top lies at `top`; the group's origin is the box's bottom centre.
platform::Group* InfoPage::buildCreatures(platform::Group* page, double top) {
    platform::Stage& stage = app_.engine().stage();
    const common::ScreenMetrics& s = app_.screen();
    auto* group = stage.create<platform::Group>(page);
    group->setName("parents_creatures");
    // The box hangs upwards from this origin, from y -560 to 0 and from x -436 to 436.
    group->setPosition(s.halfW, top + creaturesH);
    auto* box = stage.create<platform::Rect>(group, creaturesW, creaturesH);
    box->setAnchor(0.5, 1);
    box->setVisible(false);

    static constexpr Friend friends[] = {
        {-290, 0.3, {2, 5, 3, 7, 4, 9}},
        {0, 0.34, {6, 13, 8, 4, 1, 6}},
        {290, 0.31, {11, 2, 12, 1, 8, 1}},
    };
    // The rigs are moved into the page object, which keeps them until its destructor. Nothing
    // empties the vector before then, so building the page again would add to it.
    for (auto& rig : standFriends(app_, *group, friends, -20)) rigs_.push_back(std::move(rig));
    return group;
}

}  // namespace screens::parents
