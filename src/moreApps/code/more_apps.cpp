/*
 * Loads a catalogue of apps, picks one to feature, shows it as a card on the stage and supplies
 * the texts, banners and pictures of the catalogue screen. The catalogue is the built-in one, a
 * copy stored earlier or a fresh download; a stored or downloaded one that yields no usable pick
 * gives way to the built-in one. `server_` and `appList_` describe the same catalogue and have to
 * change together, because lookups test a name against the list and then read the entry.
 * `loadMoreAppsIcon` drives the main path: source, pick, icon, card. Many answers arrive later, so
 * they are bound to life tokens, and the featured icon travels in a shared listener that is
 * emptied on first use.
 */
#include "moreApps/code/more_apps.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "app/app.hpp"
#include "common/geometry.hpp"
#include "moreApps/code/apps_data.hpp"
#include "moreApps/code/catalogue.hpp"
#include "moreApps/code/nav_more_apps.hpp"
#include "platform/display/image.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/text.hpp"
#include "platform/display/texture_cache.hpp"
#include "platform/files/files.hpp"
#include "platform/input/input.hpp"
#include "platform/net/network.hpp"
#include "platform/system/native_ui.hpp"
#include "platform/system/wall_clock.hpp"

namespace moreApps {

using platform::Json;

namespace {

constexpr const char* textGroup = "moreApps";
constexpr const char* builtInDir = "moreApps/";
constexpr double cardW = 350;
constexpr double cardH = 378;
constexpr double iconSide = 220;

}  // namespace

// A local directory has to end with a slash, as "moreApps/" does, because the name is simply
// appended: "moreApps/" and "a.png" give "moreApps/a.png". The directory of a downloaded file
// comes without that promise and is joined as a path, which adds the separator where needed.
std::string AppImageInfo::path() const {
    if (isLocal) return directory + fileName;
    return (std::filesystem::path(directory) / fileName).string();
}

// Only settings and the built-in catalogue are read here. `appList_` is filled by `init` or by a
// load, and until then no app counts as listed.
MoreApps::MoreApps(app::App& app, Gate gate) : app_(app), gate_(std::move(gate)) {
    app::Settings& settings = app_.settings();
    self_ = settings.profile.appLocalName;
    // This key picks the store's entry inside an app and the suffix of the global keys, so it has
    // to be set before a list is built.
    storeKey_ = storeKeyOf(settings.getStoreAndPlatform().store);
    serverOn_ = settings.profile.loadMoreAppsFromServer;
    builtIn_ = appsData();
    if (settings.getTestMode()) {
        std::cout << (serverOn_ ? std::string("WARNING: In Test Mode. We are reading from ") + catalogueFile
                                : std::string("WARNING: In Test Mode. We are reading from the local database"))
                  << '\n';
    }
}

MoreApps::~MoreApps() {
    // The card lies on the stage's top level, outside every scene.
    if (platform::Group* card = card_.get()) card->removeSelf();
}

void MoreApps::init() {
    // Gives lookups a list to work with before a catalogue has been loaded.
    buildAppList(&builtIn_);
}

// Removes the card and nothing else: the list and the catalogue stay, so a new card can be built
// afterwards, as `buildMoreAppsIcon` does.
void MoreApps::destroy() {
    if (platform::Group* card = card_.get()) app_.cleanup().cleanUpDisplayObjects(card);
    card_ = {};
}

void MoreApps::out(const std::string& line) const {
    app_.log().out(line);
}

std::string MoreApps::stamp() const {
    // Whole seconds make the address differ from one second to the next, so a cache that goes by
    // address does not answer with an old file. A clock at 1000.9 gives "?timeStamp=1000". The
    // text opens a query, so it belongs at the end of an address that has none.
    return "?timeStamp=" + std::to_string(static_cast<long long>(std::floor(app_.engine().wallClock().seconds())));
}

// ---- The app list ----------------------------------------------------------------------------

void MoreApps::buildAppList(const Json* catalogue) {
    // Null stands for whichever catalogue is current.
    const Json& from = catalogue != nullptr ? *catalogue : current();
    // The namespace has to be spelled out: inside the class the plain name would find this member
    // and not the free function.
    appList_ = moreApps::buildAppList(from, storeKey_, self_);
}

bool MoreApps::isListed(const std::string& name) const {
    return std::find(appList_.begin(), appList_.end(), name) != appList_.end();
}

// Calls `ready` before returning when there is no server data to confirm, otherwise after the
// connection test. Being offline drops the server's catalogue even though it is already loaded.
// `ready` receives a reference to `appList_`, which a later load rewrites, so a caller that keeps
// the names needs a copy.
void MoreApps::getAppNames(std::function<void(const std::vector<std::string>&)> ready, platform::LifeToken owner) {
    auto fallBack = [this] {
        server_.reset();
        buildAppList(&builtIn_);
    };
    if (!serverOn_ || !hasServerData()) {
        fallBack();
        ready(appList_);
        return;
    }
    app_.connectivity().testConnection(
        [this, fallBack, ready = std::move(ready)](const common::Reachability& report) {
            if (!common::countsAsOnline(report)) fallBack();
            ready(appList_);
        },
        std::move(owner));
}

// ---- Sources ----------------------------------------------------------------------------------

void MoreApps::loadCatalogue(ImageListener deliver) {
    // Whatever the road, the featured icon is handed over once at most.
    auto once = std::make_shared<ImageListener>(std::move(deliver));
    // From here on the roads share one pointer to the listener, so a delivery on one of them
    // empties it for the others too.
    if (!serverOn_) return builtInSource(once);
    // A setting that was not yet stored counts as "no copy".
    if (app_.settings().getRemoteDataStoredLocally().value_or(false)) {
        const platform::FileRead copy =
            app_.engine().files().read(platform::Folder::documents, storedCopy, maxCatalogueBytes);
        // A copy that can be read settles the source: if its content is unusable the built-in
        // catalogue is taken, not the server's. Only a failed read goes on to the network.
        if (copy.ok()) {
            if (const std::optional<FeaturedAppInfo> pick = parse(copy.data, "sandbox"))
                deliverFeatured(*pick, "sandbox", once);
            else
                builtInSource(once);
            return;
        }
    }
    app_.connectivity().testConnection(
        [this, once](const common::Reachability& report) {
            if (common::countsAsOnline(report))
                remoteSource(once);
            else
                builtInSource(once);
        },
        lifetime_.token());
}

void MoreApps::builtInSource(const Deliver& deliver) {
    // The order matters: the pick below accepts listed apps only, so the list has to be rebuilt
    // from the built-in catalogue first.
    server_.reset();
    buildAppList(&builtIn_);
    const FeaturedAppInfo pick = pickFeaturedApp(builtIn_, "in the hardcoded database");
    // With the app, the file name or the directory missing there is no icon to show, and the
    // listener is not called.
    if (!pick.selectedApp || !pick.filename || !pick.directory) return;
    AppImageInfo info{.fileName = *pick.filename,
                      .directory = builtInDir,
                      .appName = *pick.selectedApp,
                      .isLocal = true,
                      .appIconText = pick.appIconText,
                      .sizeOff = pick.sizeOff,
                      .directLink = pick.directLink};
    // The exchange empties the shared listener before the call, so a second delivery, even one
    // started from inside the listener, finds null.
    if (auto d = std::exchange(*deliver, nullptr)) d(info);
}

void MoreApps::remoteSource(const Deliver& deliver) {
    std::string base = app_.connectivity().hosts().webUrl;
    // The file name is appended directly, so a base without a closing slash gets one.
    if (!base.empty() && base.back() != '/') base += '/';
    const std::string url = base + catalogueFile + stamp();
    if (!platform::isWebAddress(url)) return builtInSource(deliver);
    out("Fetching remote txt...");
    app_.engine().network().get(
        lifetime_.token(), {.url = url, .timeoutMs = timeoutMs, .maxBytes = static_cast<long>(maxCatalogueBytes)},
        [this, deliver](const platform::HttpAnswer& answer) {
            out("Remote txt fetched. Event status: " + std::to_string(answer.status));
            std::optional<FeaturedAppInfo> pick;
            if (answer.ok && answer.status == 200) pick = parse(answer.body, "remote");
            // A failed transfer, a status other than 200 and a text that `parse` rejects all
            // arrive here as an empty pick.
            if (!pick) return builtInSource(deliver);
            deliverFeatured(*pick, "remote", deliver);
            // `server_` is tested again because the delivery above can end in the built-in source,
            // for instance when the icon's address is refused on the spot, and that resets it.
            // What is stored is the catalogue after `parse` has trimmed it to the listed apps.
            if (server_ &&
                app_.engine().files().write(platform::Folder::documents, storedCopy, platform::writeJson(*server_))) {
                // Set only after the write has succeeded, since `loadCatalogue` looks for the copy
                // on the strength of this flag.
                app_.settings().setRemoteDataStoredLocally(true);
                out("Data from remote txt were stored locally in sandbox.");
            }
        });
}

// Replaces the current catalogue as a side effect. A text that cannot be decoded leaves `server_`
// as it was. One that decodes but gives no pick leaves it replaced, and the callers then go to
// `builtInSource`, which clears it.
std::optional<FeaturedAppInfo> MoreApps::parse(const std::string& text, const std::string& source) {
    std::optional<Json> decoded = decodeCatalogue(text);
    if (!decoded) {
        out(source == "remote" ? "Remote txt could not be read." : "Local json file could not be read.");
        return std::nullopt;
    }
    out("More Apps Data txt or json was read successfully from " + source);
    server_ = std::move(decoded);
    // The list has to be built while the catalogue is still whole, since it decides which apps are
    // kept.
    buildAppList(&*server_);
    // Nothing reads an app that is not listed; without them every later lookup is short.
    keepApps(*server_, appList_);
    FeaturedAppInfo pick =
        pickFeaturedApp(*server_, source == "remote" ? "on the server" : "on the sandbox data stored from server");
    if (!pick.selectedApp || !pick.filename || !pick.directory) return std::nullopt;
    return pick;
}

// The featured icon: the built-in file when it is the same picture, else the server's. The stored copy's
// download waits for the connection test; offline, the built-in source takes over.
void MoreApps::deliverFeatured(const FeaturedAppInfo& pick, const std::string& source, const Deliver& deliver) {
    const Json& local = builtIn_["apps"][*pick.selectedApp][storeKey_];
    // Pictures are compared by file name, so a changed icon is noticed only when it also gets a
    // new name.
    if (setString(local, "appIcon") == pick.filename) {
        out("Home icon version in hardcoded database matches remote icon version, so local version will be used");
        AppImageInfo info{.fileName = *pick.filename,
                          .directory = builtInDir,
                          .appName = *pick.selectedApp,
                          .isLocal = true,
                          .appIconText = pick.appIconText,
                          .sizeOff = pick.sizeOff,
                          .directLink = pick.directLink};
        if (auto d = std::exchange(*deliver, nullptr)) d(info);
        return;
    }
    // Holds copies of the pick and the source, because it may run after this method has returned.
    auto download = [this, pick, source, deliver] {
        out("Home icon version in hardcoded database does not match remote icon version, so remote version will be "
            "downloaded.");
        downloadFeaturedIcon(pick, source, deliver);
    };
    // A catalogue that has just come from the server proves the connection, so no second test is
    // made.
    if (source == "remote") return download();
    app_.connectivity().testConnection(
        [this, download, deliver](const common::Reachability& report) {
            if (common::countsAsOnline(report))
                download();
            else
                builtInSource(deliver);
        },
        lifetime_.token());
}

void MoreApps::downloadFeaturedIcon(const FeaturedAppInfo& pick, const std::string& source, const Deliver& deliver) {
    out("Fetching home icon from server...");
    const std::string suffix = source == "sandbox" ? " (From Server Using Sandbox Data)" : "";
    // The address is put together without a separator, so the catalogue's directory has to bring
    // its closing slash. The file is saved under the app's name, not the server's file name: an
    // app "abc" gives "abc_icon.png".
    download(
        *pick.directory + *pick.filename + stamp(), *pick.selectedApp + "_icon.png",
        [this, pick, suffix, deliver](const AppImageInfo& file) {
            out("Remote home icon fetched successfully" + suffix);
            // `download` knows the file and the app but not the caption, its size or the link, so
            // these are added from the pick.
            AppImageInfo info = file;
            info.appIconText = pick.appIconText;
            info.sizeOff = pick.sizeOff;
            info.directLink = pick.directLink;
            if (auto d = std::exchange(*deliver, nullptr)) d(info);
        },
        [this, deliver] { builtInSource(deliver); }, *pick.selectedApp);
}

// A download of a server picture. An address that is not http(s), or a name that is not one plain
// file name (an app's name comes from the server), fails like a transfer that failed.
void MoreApps::download(const std::string& url, const std::string& fileName,
                        std::function<void(const AppImageInfo&)> done, std::function<void()> failed,
                        const std::string& appName) {
    // A refusal calls `failed` before this method returns, so a caller has to be ready for its
    // failure callback while still inside the call.
    if (!platform::isWebAddress(url) || !platform::isPlainFileName(fileName)) {
        out("Download refused: " + fileName);
        failed();
        return;
    }
    app_.engine().network().download(
        lifetime_.token(), {.url = url, .fileName = fileName, .timeoutMs = timeoutMs},
        [this, done = std::move(done), failed = std::move(failed), appName](const platform::HttpAnswer& answer) {
            out("Download status: " + std::to_string(answer.status));
            // A status of 200 is not enough: without a file name there is nothing to hand over,
            // and that counts as a failure.
            if (answer.ok && answer.status == 200 && !answer.file.empty()) {
                done({.fileName = answer.file,
                      .directory = app_.engine().files().path(platform::Folder::temporary).string(),
                      .appName = appName});
            } else {
                failed();
            }
        });
}

// ---- Display data and banners -----------------------------------------------------------------

AppDisplayData MoreApps::getAppData(const std::string& name) {
    AppDisplayData data;
    // An app that is not listed yields empty data, not an error.
    if (!isListed(name)) return data;
    const bool server = hasServerData();
    const Json& entry = current()["apps"][name];
    common::Language& language = app_.language();
    const std::string lang = language.getLanguage();

    // The two kinds of catalogue store texts differently. In the built-in one the first item's
    // "text" is an id to look up in the app's own strings. In the server's, each item carries a
    // language and the finished text.
    auto localised = [&](const Json& list, bool englishFallback) -> std::optional<std::string> {
        if (!list.isArray()) return std::nullopt;
        if (!server) {
            const auto id = setString(list[0], "text");
            if (!id) return std::nullopt;
            return language.getString(*id, textGroup).text;
        }
        for (const Json& item : list.items()) {
            if (item["lang"].isString() && item["lang"].asString() == lang) {
                if (auto text = setString(item, "text")) return text;
                // The first item in the wanted language decides. If its text is empty, later items
                // in that language are not tried.
                break;
            }
        }
        // Titles may fall back to "en_us" and descriptions may not. With the language "fr" and
        // only English items, an app gets its English title and no description.
        if (!englishFallback) return std::nullopt;
        for (const Json& item : list.items())
            if (item["lang"].isString() && item["lang"].asString() == "en_us") return setString(item, "text");
        return std::nullopt;
    };
    // A server's text is cut to a length that lays out and draws within a frame.
    auto cut = [](std::optional<std::string> text) { return text ? std::optional(cutText(std::move(*text))) : text; };
    data.title = cut(localised(entry["titles"], true));
    // The app's own entry serves as an invitation to write a review, so its description comes from
    // the strings and not from the catalogue.
    if (name == self_)
        data.description = language.getString("write a review", textGroup).text;
    else
        data.description = cut(localised(entry["descriptions"], false));
    data.isBundle = setString(entry, "isBundle") == "yes";

    const Json& store = entry[storeKey_];
    if (store.isObject()) {
        const auto acquire = setString(store, "acquireType");
        // Left untouched when the catalogue says nothing about the price, so "unknown" stays apart
        // from "not free".
        if (store["acquireType"].isString()) data.isFree = acquire == "get";
        std::optional<std::string> button;
        // The own app is tested before the acquire type, so it shows the review button whatever
        // its price says. Another app with neither "buy" nor "get" has no button.
        if (name == self_)
            button = "review";
        else if (acquire == "buy")
            button = "more";
        else if (acquire == "get")
            button = "try for free short";
        if (button) {
            const common::StringRecord record = language.getString(*button, textGroup);
            // An empty string leaves both the button text and its size offset unset.
            if (!record.text.empty()) {
                data.buttonText = record.text;
                data.sizeOff = record.number("sizeOff", 0);
            }
        }
        data.appStoreLink = setString(store, "appStoreLink");
        data.videoLink = setString(store, "videoLink");
    }
    return data;
}

std::vector<BannerEntry> MoreApps::getBannersData() const {
    std::vector<BannerEntry> banners;
    // Banners are ordered around the featured app, so there are none until one has been picked.
    if (!selectedApp_) return banners;
    const Json& apps = current()["apps"];
    // The banner's own link goes first, then the app's store link. With neither, the entry is
    // still made, with an empty link, which `NavMoreApps::openLink` ignores.
    auto entryOf = [&](const std::string& name) {
        const Json& app = apps[name];
        return BannerEntry{
            .link =
                setString(app, "bannerGraphicLink").value_or(setString(app[storeKey_], "appStoreLink").value_or("")),
            .id = name};
    };
    std::vector<std::string> candidates;
    for (const std::string& name : appList_)
        if (name != self_ && setString(apps[name], "bannerGraphic")) candidates.push_back(name);
    // The featured app leads only if it has a banner, and the loop below skips it so that it does
    // not appear twice. With candidates A, B and C and B featured, the result is B, A, C.
    if (std::find(candidates.begin(), candidates.end(), *selectedApp_) != candidates.end())
        banners.push_back(entryOf(*selectedApp_));
    for (const std::string& name : candidates)
        if (name != *selectedApp_) banners.push_back(entryOf(name));
    return banners;
}

// ---- Pictures for the screen ------------------------------------------------------------------

std::optional<double> MoreApps::visitStamp() const {
    auto* screen = dynamic_cast<NavMoreApps*>(app_.engine().scenes().current());
    if (screen == nullptr || app_.engine().scenes().currentName() != app_.navigation().moreAppsScenePath)
        return std::nullopt;
    return screen->getInstance();
}

void MoreApps::getAppIcon(const std::string& id, ImageListener listener) {
    deliverImage(id, "appIcon", "_icon.png", std::move(listener));
}

void MoreApps::getBannerGraphic(const std::string& id, ImageListener listener) {
    deliverImage(id, "bannerGraphic", "_banner.jpg", std::move(listener));
}

void MoreApps::deliverImage(const std::string& id, const char* key, const char* suffix, ImageListener listener) {
    const bool banner = std::string(key) == "bannerGraphic";
    const std::optional<double> asked = visitStamp();
    // The listener hears only while the visit that asked is the current one.
    auto hand = [this, asked, listener = std::move(listener)](const AppImageInfo& info) {
        // `!asked` has to be tested by itself: two empty stamps compare equal, and a request made
        // outside the screen would otherwise be answered.
        if (!asked || visitStamp() != asked) return;
        listener(info);
    };
    if (!isListed(id)) return;
    auto nameIn = [&](const Json& catalogue) {
        const Json& app = catalogue["apps"][id];
        // A banner's file name stands on the app itself, while an icon's stands in the entry of
        // the store.
        return setString(banner ? app : app[storeKey_], key);
    };
    const std::optional<std::string> local = nameIn(builtIn_);
    auto localInfo = [&]() -> std::optional<AppImageInfo> {
        if (!local) return std::nullopt;
        return AppImageInfo{.fileName = *local, .directory = builtInDir, .appName = id, .isLocal = true};
    };
    if (!hasServerData()) {
        if (auto info = localInfo()) hand(*info);
        return;
    }
    const std::optional<std::string> remote = nameIn(*server_);
    const std::optional<std::string> dir = setString(*server_, "graphicsDir");
    if (!remote || !dir) return;
    // `remote` is known to be set here, so equality means that `local` is set too and
    // `localInfo()` can be dereferenced.
    if (local == remote) {
        if (banner) out("Local banner " + *local + " matches remote and is used instead");
        hand(*localInfo());
        return;
    }
    // Worked out now and copied into the failure callback, because `localInfo` refers to locals
    // that are gone when a later answer comes.
    std::optional<AppImageInfo> fallback = localInfo();
    // The suffix keeps an app's two pictures apart: "abc" is saved as "abc_icon.png" and
    // "abc_banner.jpg".
    download(
        *dir + *remote + stamp(), id + suffix, hand,
        [hand, fallback] {
            if (fallback) hand(*fallback);
        },
        id);
}

// ---- The featured app -------------------------------------------------------------------------

FeaturedAppInfo MoreApps::pickFeaturedApp(const Json& catalogue, const std::string& place) {
    // The last pick is remembered so that a random one differs from it, and `selectedApp_` is
    // cleared so that a failed pick leaves no featured app behind. If the list holds just this app
    // and the previous pick, the random pick finds nothing.
    const std::optional<std::string> previous = selectedApp_;
    selectedApp_.reset();
    const std::string suffix = storeSuffixOf(storeKey_);
    std::optional<std::string> forced = setString(catalogue, "globalFeature" + suffix);
    // A forced app has to be listed and must not be the running app; otherwise the normal choice
    // goes ahead as if no app had been forced.
    if (forced && (*forced == self_ || !isListed(*forced))) forced.reset();

    FeaturedAppInfo info;
    const Json& apps = catalogue["apps"];
    // The running app is not featured itself, but its entry may hold the "features" list, so it
    // has to be listed.
    if (!apps.isObject() || !isListed(self_)) {
        out("There is no app called " + self_ + " " + place);
        return info;
    }
    platform::Random& random = app_.engine().random();
    auto randomPick = [&]() -> std::optional<std::string> {
        for (const std::string& name : common::shuffleTable(appList_, random))
            if (name != self_ && name != previous) return name;
        return std::nullopt;
    };
    std::optional<std::string> featured;
    if (forced) {
        featured = forced;
    } else if (const Json& features = apps[self_][storeKey_]["features"]; features.isArray()) {
        // Names that are not listed are dropped before the shuffle. The previous pick is not
        // excluded on this road, so a short list can repeat itself.
        std::vector<std::string> listed;
        for (const Json& f : features.items())
            if (f.isString() && isListed(f.asString())) listed.push_back(f.asString());
        for (const std::string& name : common::shuffleTable(listed, random)) {
            if (name != self_) {
                featured = name;
                break;
            }
        }
        // A features list that leaves no usable name falls back to a random listed app.
        if (!featured) featured = randomPick();
    } else {
        featured = randomPick();
    }
    if (!featured) return info;

    const Json& entry = apps[*featured][storeKey_];
    const auto icon = setString(entry, "appIcon");
    const auto dir = setString(catalogue, "graphicsDir");
    // Both or neither: the sources need the file name and the directory together and treat a pick
    // lacking one as unusable.
    if (icon && dir) {
        info.filename = icon;
        info.directory = dir;
    }
    common::Language& language = app_.language();
    // "appIconText2" takes precedence over "appIconText". Both hold ids of strings, not the
    // caption itself.
    std::optional<std::string> captionId = setString(entry, "appIconText2");
    if (!captionId) captionId = setString(entry, "appIconText");
    common::StringRecord caption;
    if (captionId) caption = language.getString(*captionId, textGroup);
    if (!caption.text.empty()) {
        info.appIconText = caption.text;
        info.sizeOff = caption.number("sizeOff", 0);
    } else {
        // An id that is missing or has no text gives way to the general caption, with its size
        // offset reset to match.
        info.appIconText = language.getString("more apps", textGroup).text;
        info.sizeOff = 0;
    }
    // The direct link belongs to the forced app, so a pick made in another way does not carry it,
    // and its card leads to the catalogue screen.
    if (forced) info.directLink = setString(catalogue, "directLink" + suffix);
    selectedApp_ = featured;
    info.selectedApp = featured;
    return info;
}

// ---- The home card ----------------------------------------------------------------------------

void MoreApps::loadMoreAppsIcon(std::function<void()> callback) {
    const app::Settings& settings = app_.settings();
    // In these cases not even the catalogue is loaded, and the callback is not called.
    if (!settings.profile.externalLinksAllowed || settings.showMoreApps == app::Settings::MoreApps::off) return;
    loadCatalogue([this, callback = std::move(callback)](const AppImageInfo& info) {
        // The callback follows the attempt to build the card and also runs when the card was held
        // back. It does not run if no icon was delivered.
        buildMoreAppsIcon(info);
        if (callback) callback();
    });
}

// The scene the card may lie over, or null when scenes are named and the current one is not among
// them. An empty list allows the current scene, whichever it is.
platform::Scene* MoreApps::iconScene() const {
    const std::string name = app_.engine().scenes().currentName();
    const auto& scenes = app_.settings().moreAppsIconScenes;
    if (scenes.empty()) {
        out("No scenes are named for the home card; every scene may show it");
    } else if (std::find(scenes.begin(), scenes.end(), name) == scenes.end()) {
        return nullptr;
    }
    return app_.engine().scenes().current();
}

// `create` asks whether a card may be built; without it the question is whether it may be shown or
// touched, and there the navigation has a say too. A null scene would end as "allowed", so callers
// test `iconScene()` first.
bool MoreApps::sceneAllows(bool create) const {
    auto* host = dynamic_cast<app::MoreAppsIconHost*>(iconScene());
    if (host == nullptr) {
        out("The scene offers no answer on the card; it is allowed");
        return true;
    }
    if (create) return host->getAllowCreateMoreAppsIcon();
    return host->getAllowMoreAppsIcon() && app_.navigation().getAllowMoreAppsIcon();
}

void MoreApps::buildMoreAppsIcon(const AppImageInfo& info) {
    // Its destructor unloads the group of strings on whichever return ends this method, the early
    // ones included.
    struct Unload {
        common::Language& language;
        ~Unload() { language.unloadStringsOfGroup(textGroup); }
    } unload{app_.language()};
    // The catalogue is loaded all the same; the card is neither built nor moved.
    if (app_.settings().showMoreApps == app::Settings::MoreApps::noIcon) return;
    platform::Scene* scene = iconScene();
    // An existing card is only moved out of sight here, so it can come back later.
    if (scene == nullptr || !sceneAllows(true)) return hideMoreAppsIcon();
    platform::Engine& engine = app_.engine();
    const std::string path = info.path();
    // The picture is tested by its head, in the size the card draws.
    if (!engine.textures().canLoad(engine.textures().withSuffix(path, engine.stage().imageSuffix()))) {
        out(info.isLocal ? "Home icon not found in the local folder" : "The home icon is no picture");
        return hideMoreAppsIcon();
    }
    if (info.isLocal) out("Icon fetched locally");
    // The old card goes only after the new picture has passed its test.
    destroy();

    platform::Stage& stage = engine.stage();
    const common::ScreenMetrics& s = app_.screen();
    // Without a parent scene, the card stays when scenes change.
    auto* card = stage.create<platform::Group>(nullptr);
    card->setName("moreApps_card");
    auto* back = stage.create<platform::Image>(card, "moreApps/interface/corner_back.png", cardW, cardH);
    back->setName("moreApps_card_back");
    auto* caption = stage.create<platform::Text>(card, platform::Text::Options{.text = info.appIconText,
                                                                               .font = "system",
                                                                               .fontSize = 40 + info.sizeOff,
                                                                               .width = (cardW - 50) * 0.88,
                                                                               .align = platform::TextAlign::center});
    caption->setName("moreApps_card_caption");
    caption->setFill({0, 0, 0, 1});
    // Anchored at its bottom centre, so a longer caption grows upward and away from the icon. The
    // icon's bottom is at -15 and it is 220 high, so its top is at -235, 10 below the caption.
    caption->setAnchor(0.5, 1);
    caption->setPosition(145, -245);
    // The card's top stands 30 above the caption's; its bottom reaches below the origin by what a
    // short caption leaves, and a tall caption makes it grow upward.
    const double captionTop = -245 - caption->height();
    // A caption 40 high has its top at -285, so the card runs from -315 to 63 and keeps its height
    // of 378. At 120 high the top is at -365; -395 + 378 is below 0, so the bottom stays at 0 and
    // the card becomes 395 high. The change comes at a caption height of 103.
    const double bottom = std::max(0.0, captionTop - 30 + cardH);
    back->setSize(cardW, bottom - (captionTop - 30));
    back->setAnchor(0, 1);
    // The left 50 units lie to the left of the card's origin, which is placed at the screen's left
    // edge or 15 further in.
    back->setPosition(-50, bottom);
    auto* icon = stage.create<platform::Image>(card, path, iconSide, iconSide);
    icon->setName("moreApps_card_icon");
    icon->setAnchor(0.5, 1);
    icon->setPosition(145, -15);

    // An unsafe margin at both ends of the content's long axis, counted as half of what the safe area
    // leaves out, so that a bottom bar alone counts as much as a notch of the same size.
    const bool inset = (s.fullH >= s.fullW ? s.notchH : s.notchW) > 4;
    // The hidden place is 398 below the bottom edge. The final place is on that edge, or 20 above
    // it where there is a margin.
    cardHideY_ = s.botEdge + cardH + 20;
    cardFinalY_ = s.botEdge - (inset ? 20 : 0);
    card->setPosition(s.leftEdge + (inset ? 15 : 0), cardHideY_);
    card->setAlpha(0);
    app_.slots().initTransitions(*card);
    // Only a card with a direct link leaves the app by itself and needs the gate. The catalogue
    // screen asks the gate for its own links.
    needsParentLock_ = info.directLink.has_value();
    directLink_ = info.directLink;
    auto& listener = card->attached<common::ListenerObject>();
    listener.tap = [this](const platform::TapEvent&) { return onMoreAppsIconTap(); };
    app_.listeners().addTapListener(card);
    // Repeats the conditions of `onMoreAppsIconTap`, so a card that would ignore the tap gives no
    // feedback either. The two have to be changed together.
    app_.touch().addTouchFeedback({.obj = card, .sc = 1.08, .disableTouchesBelow = true, .beganCondition = [this] {
                                       platform::Group* c = card_.get();
                                       return c != nullptr && iconScene() != nullptr &&
                                              !app_.slots().transActive(c, common::Slot::move) &&
                                              !(gate_.isOpen && gate_.isOpen()) && sceneAllows(false);
                                   }});
    // Has to be set before the next call, which returns at once without a card.
    card_ = card;
    showMoreAppsIcon();
}

void MoreApps::showMoreAppsIcon() {
    if (card_.get() == nullptr || iconScene() == nullptr || !sceneAllows(false)) return;
    doShow();
}

void MoreApps::doShow() {
    platform::Group* card = card_.get();
    if (card == nullptr) return;
    // `isOpen` may be an empty function, so it is tested before it is called. An open gate leaves
    // the card dimmed.
    alphaMoreAppsIcon(gate_.isOpen && gate_.isOpen() ? 0.4 : 1);
    // The movement runs in the `move` slot, the one the tap handler looks at, so taps are ignored
    // during the 250 ms slide.
    app_.animators().moveXY(
        {.obj = card, .y = cardFinalY_, .dur = 250, .ease = platform::Ease::outQuad, .transIndex = common::Slot::move});
}

void MoreApps::hideMoreAppsIcon() {
    platform::Group* card = card_.get();
    if (card == nullptr) return;
    // A touch in progress is ended before the card slides away from under the finger.
    app_.touch().forceStopTouch(card);
    hideCard();
}

void MoreApps::hideCard() {
    // Makes no test for a missing card; `hideMoreAppsIcon` has done that.
    app_.animators().moveXY({.obj = card_.get(),
                             .y = cardHideY_,
                             .dur = 250,
                             .ease = platform::Ease::outQuad,
                             .transIndex = common::Slot::move});
}

// Fades in the `alpha` slot, apart from `move`, which keeps a dimmed card from counting as a
// moving one.
void MoreApps::alphaMoreAppsIcon(double alpha) {
    platform::Group* card = card_.get();
    if (card == nullptr) return;
    app_.animators().gradualAlpha({.obj = card, .v1 = alpha, .dur = 130, .transIndex = common::Slot::alpha});
}

bool MoreApps::onMoreAppsIconTap() {
    platform::Group* card = card_.get();
    platform::Scene* scene = iconScene();
    if (card == nullptr || scene == nullptr || app_.slots().transActive(card, common::Slot::move) ||
        (gate_.isOpen && gate_.isOpen()) || !sceneAllows(false))
        return false;
    // Bound to the card's token: if the card is replaced or removed while the gate is open, the
    // late answer is dropped. A refusal skips the action but still brings the card back to full
    // strength.
    auto answer = [this, token = card->token()](bool passed) {
        if (!token.alive()) return;
        if (passed) doAction();
        alphaMoreAppsIcon(1);
    };
    if (needsParentLock_ && app_.settings().profile.parentsGate && gate_.show) {
        gate_.show(&scene->view(), answer);
        alphaMoreAppsIcon(0.4);
    } else {
        answer(true);
    }
    return true;
}

void MoreApps::doAction() {
    app_.touch().forceStopTouch(card_.get());
    // The link was fixed when this card was built, so the tap leads where the card's own pick
    // pointed. Without one the catalogue screen opens.
    if (directLink_) {
        app_.engine().nativeUi().openUrl(*directLink_);
    } else {
        app_.navigation().loadMoreAppsScene();
    }
}

}  // namespace moreApps
