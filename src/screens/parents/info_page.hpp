#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/display/group.hpp"
#include "platform/display/rect.hpp"

namespace app {
class App;
}
namespace creature {
class character;
}

namespace screens::parents {

// Text sizes and gaps of the information page by the device's size class.
struct InfoSizes {
    double body, introTitle, infoTitle, tutorTitle, tutorSubtitle;
    double gapAboveTutorial, gapBelowInfoPicture;
    static InfoSizes forClass(const std::string& sizeClass);
};

// The lower part of the parents area's scrolling page: the product's logo over a few of our
// creatures, the introduction, the information section with its link to the product's page, and
// the tutorial of eight illustrated entries. It owns the creatures' rigs for the visit.
class InfoPage {
  public:
    static constexpr double textX = 70;
    static constexpr double entryGap = 120;
    static constexpr double linkColor[3] = {0.2, 0.6, 0.73};

    // `isBelowHeader` is the screen's condition for its buttons.
    InfoPage(app::App& app, std::function<bool(platform::Rect&)> isBelowHeader);
    ~InfoPage();
    InfoPage(const InfoPage&) = delete;
    InfoPage& operator=(const InfoPage&) = delete;

    // Builds the page into `parent`, its top at y `top`, and returns it.
    platform::Group* createInfoPage(platform::Group* parent, double top);
    // The page's height, its closing empty space included.
    [[nodiscard]] double height() const;
    // The address of the product's page.
    [[nodiscard]] std::string productUrl() const;

  private:
    platform::Group* buildCreatures(platform::Group* page, double top);
    platform::Group* tutorialEntry(platform::Group* page, int i, platform::DisplayObject* picture, double y);

    app::App& app_;
    std::function<bool(platform::Rect&)> isBelowHeader_;
    platform::Ref<platform::Rect> background_;
    std::vector<std::unique_ptr<creature::character>> rigs_;
};

}  // namespace screens::parents
