/*
 * Holds a complete catalogue as JSON text inside the program and turns it into a Json object on
 * request. The text has the shape that the functions of the catalogue code read: an "apps" object
 * keyed by app name, and in each app a numeric "index" plus one block per store key, "ios",
 * "google" and "amazon". An entry needs a finite index and a non-empty "appStoreLink" in the block
 * of the current store, or buildAppList() passes over it. The names in "features" are keys of
 * "apps" too, so renaming an app means changing both places.
 */
#include "moreApps/code/apps_data.hpp"

#include <string_view>

namespace moreApps {
namespace {

// Sample data: Quillomer itself and four made-up sister apps, so that the card, the list, the
// banners and a video can be seen without a server. A publisher replaces it with their own apps
// (see the README). The store links and the video lie on example.org.
constexpr std::string_view builtIn = R"json({
  "graphicsDir": "moreApps/",
  "apps": {
    "quillomer": {
      "index": 5,
      "titles": [{"lang": "en_us", "text": "title quillomer"}],
      "descriptions": [{"lang": "en_us", "text": "desc quillomer"}],
      "ios": {"acquireType": "get", "appStoreLink": "https://example.org/store/ios/quillomer?id=1001",
              "appIcon": "myImages/icon_quillomer.png",
              "features": ["puddlehop", "moonbakery", "snailpost", "toychest_bundle"]},
      "google": {"acquireType": "get", "appStoreLink": "https://example.org/store/google/quillomer?id=1001",
                 "appIcon": "myImages/icon_quillomer.png",
                 "features": ["puddlehop", "moonbakery", "snailpost", "toychest_bundle"]},
      "amazon": {"acquireType": "get", "appStoreLink": "https://example.org/store/amazon/quillomer?id=1001",
                 "appIcon": "myImages/icon_quillomer.png",
                 "features": ["puddlehop", "moonbakery", "snailpost", "toychest_bundle"]}
    },
    "puddlehop": {
      "index": 4,
      "titles": [{"lang": "en_us", "text": "title puddlehop"}],
      "descriptions": [{"lang": "en_us", "text": "desc puddlehop"}],
      "bannerGraphic": "myImages/banner_puddlehop.png",
      "ios": {"acquireType": "get", "appStoreLink": "https://example.org/store/ios/puddlehop?id=1002",
              "appIcon": "myImages/icon_puddlehop.png", "appIconText": "caption puddlehop"},
      "google": {"acquireType": "get", "appStoreLink": "https://example.org/store/google/puddlehop?id=1002",
                 "appIcon": "myImages/icon_puddlehop.png", "appIconText": "caption puddlehop"},
      "amazon": {"acquireType": "get", "appStoreLink": "https://example.org/store/amazon/puddlehop?id=1002",
                 "appIcon": "myImages/icon_puddlehop.png", "appIconText": "caption puddlehop"}
    },
    "moonbakery": {
      "index": 3,
      "titles": [{"lang": "en_us", "text": "title moonbakery"}],
      "descriptions": [{"lang": "en_us", "text": "desc moonbakery"}],
      "bannerGraphic": "myImages/banner_moonbakery.png",
      "ios": {"acquireType": "buy", "appStoreLink": "https://example.org/store/ios/moonbakery?id=1003",
              "appIcon": "myImages/icon_moonbakery.png", "appIconText": "caption moonbakery"},
      "google": {"acquireType": "buy", "appStoreLink": "https://example.org/store/google/moonbakery?id=1003",
                 "appIcon": "myImages/icon_moonbakery.png", "appIconText": "caption moonbakery"},
      "amazon": {"acquireType": "buy", "appStoreLink": "https://example.org/store/amazon/moonbakery?id=1003",
                 "appIcon": "myImages/icon_moonbakery.png", "appIconText": "caption moonbakery"}
    },
    "snailpost": {
      "index": 2,
      "titles": [{"lang": "en_us", "text": "title snailpost"}],
      "descriptions": [{"lang": "en_us", "text": "desc snailpost"}],
      "bannerGraphic": "myImages/banner_snailpost.png",
      "ios": {"acquireType": "get", "appStoreLink": "https://example.org/store/ios/snailpost?id=1004",
              "videoLink": "https://example.org/videos/snailpost.mp4",
              "appIcon": "myImages/icon_snailpost.png", "appIconText": "caption snailpost"},
      "google": {"acquireType": "get", "appStoreLink": "https://example.org/store/google/snailpost?id=1004",
                 "videoLink": "https://example.org/videos/snailpost.mp4",
                 "appIcon": "myImages/icon_snailpost.png", "appIconText": "caption snailpost"},
      "amazon": {"acquireType": "get", "appStoreLink": "https://example.org/store/amazon/snailpost?id=1004",
                 "videoLink": "https://example.org/videos/snailpost.mp4",
                 "appIcon": "myImages/icon_snailpost.png", "appIconText": "caption snailpost"}
    },
    "toychest_bundle": {
      "index": 1,
      "isBundle": "yes",
      "titles": [{"lang": "en_us", "text": "title toychest_bundle"}],
      "descriptions": [{"lang": "en_us", "text": "desc toychest_bundle"}],
      "ios": {"acquireType": "buy", "appStoreLink": "https://example.org/store/ios/toychest?id=1005",
              "appIcon": "myImages/icon_toychest_bundle.png", "appIconText": "caption toychest_bundle"},
      "google": {"acquireType": "buy", "appStoreLink": "https://example.org/store/google/toychest?id=1005",
                 "appIcon": "myImages/icon_toychest_bundle.png", "appIconText": "caption toychest_bundle"},
      "amazon": {"acquireType": "buy", "appStoreLink": "https://example.org/store/amazon/toychest?id=1005",
                 "appIcon": "myImages/icon_toychest_bundle.png", "appIconText": "caption toychest_bundle"}
    }
  }
})json";

}  // namespace

// Parses the text anew on each call and returns the object by value, so a caller may cut its copy
// down, for instance with keepApps(), and the next call still yields the full set. buildAppList()
// sorts by falling index, which puts the entry with index 5 first and the bundle with index 1
// last. All five entries have a link in all three store blocks, so the same apps qualify whichever
// of these keys is asked for.
platform::Json appsData() {
    // The text goes straight to the parser, without the size check of decodeCatalogue(). If an
    // edit breaks the JSON, say by a missing comma, no error is raised: an empty object takes its
    // place, and what comes back holds "graphicsDir" and nothing else. An empty app list is then
    // the sign to look for a mistake in the text.
    platform::Json data = platform::parseJson(builtIn).value_or(platform::Json::object());
    // Whatever the table says, the built-in pictures lie in the resources.
    data.set("graphicsDir", "moreApps/");
    // At this point the result is an object with "graphicsDir" set, even after a failed parse.
    // "apps" has no such promise, so readers have to test for it, as buildAppList() and keepApps()
    // do.
    return data;
}

}  // namespace moreApps
