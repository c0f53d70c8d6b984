/*
 * Turns catalogue text into the list of apps to show for one store, with small helpers for texts
 * and links. decodeCatalogue() checks the size and the root; buildAppList() picks, sorts and thins
 * out the names, and keepApps() can then cut the catalogue down to them. Both treat the first
 * entry of a repeated name as the valid one, so list and catalogue agree.
 */
#include "moreApps/code/catalogue.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace moreApps {

using platform::Json;

// A missing key, a value of another type and an empty string all come back as nullopt, so callers
// need one test only.
std::optional<std::string> setString(const Json& parent, std::string_view key) {
    const Json* value = parent.find(key);
    if (value == nullptr || !value->isString() || value->asString().empty()) return std::nullopt;
    return value->asString();
}

std::string storeKeyOf(const std::string& store) {
    return store == "apple" || store == "none" ? "ios" : store;
}

std::string storeSuffixOf(const std::string& storeKey) {
    if (storeKey == "amazon") return "_amazon";
    if (storeKey == "google") return "_google";
    return "_ios";
}

// Size is checked before any parsing and depth during it. Only the root has to be an object here;
// "apps" is checked by its readers.
std::optional<Json> decodeCatalogue(std::string_view text) {
    if (text.size() > maxCatalogueBytes) return std::nullopt;
    std::optional<Json> decoded = platform::parseJson(text, maxCatalogueDepth);
    if (!decoded || !decoded->isObject()) return std::nullopt;
    return decoded;
}

std::vector<std::string> buildAppList(const Json& catalogue, const std::string& storeKey, const std::string& self) {
    const Json& apps = catalogue["apps"];
    if (!apps.isObject()) return {};
    // A name given twice counts once, as a lookup finds its first entry.
    std::unordered_set<std::string_view> seen;
    // The views point into the catalogue's own names, which must stay unchanged until the kept
    // names are copied out at the end.
    std::vector<std::pair<double, std::string_view>> list;
    for (const auto& [name, entry] : apps.members()) {
        if (!seen.insert(name).second) continue;
        const Json& index = entry["index"];
        // NaN would break the ordering that the sort depends on, so only finite numbers pass.
        if (!index.isNumber() || !std::isfinite(index.asNumber())) continue;
        if (!setString(entry[storeKey], "appStoreLink")) continue;
        list.emplace_back(index.asNumber(), name);
    }
    // Highest index first; equal indexes go by name, which makes the order repeatable.
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    // One past the last place means "not listed". Being larger than any real place, it loses every
    // std::min and comparison below.
    const std::size_t none = list.size();

    // Each name's place in the list, and the places of the editions of each name.
    std::unordered_map<std::string_view, std::size_t> place;
    for (std::size_t i = 0; i < list.size(); ++i) place.emplace(list[i].second, i);
    auto at = [&](std::string_view name) {
        const auto it = place.find(name);
        return it != place.end() ? it->second : none;
    };
    struct Editions {
        std::size_t full, freemium, undergr;
    };
    std::unordered_map<std::string_view, Editions> editions;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string_view name = list[i].second;
        for (const std::string_view suffix : {"_full", "_freemium", "_undergr"}) {
            if (!name.ends_with(suffix)) continue;
            const std::string_view base = name.substr(0, name.size() - suffix.size());
            // An edition counts only beside its plain app: "foo_full" without a listed "foo" is an
            // app like any other.
            if (!place.contains(base)) continue;
            Editions& e = editions.try_emplace(base, Editions{none, none, none}).first->second;
            (suffix == "_full" ? e.full : suffix == "_freemium" ? e.freemium : e.undergr) = i;
        }
    }
    auto editionsOf = [&](std::string_view name) {
        const auto it = editions.find(name);
        return it != editions.end() ? it->second : Editions{none, none, none};
    };

    std::vector<bool> removed(list.size(), false);
    // Another edition of this app is left out (the first one in list order); this app stays.
    if (place.contains(self)) {
        const Editions own = editionsOf(self);
        std::size_t first = std::min(own.full, own.freemium);
        for (const std::string_view suffix : {"_full", "_freemium"})
            if (std::string_view(self).ends_with(suffix))
                first = std::min(first, at(self.substr(0, self.size() - suffix.size())));
        if (first < none) removed[first] = true;
    }
    // Of another app and its edition, the plain one stays beside a full edition, the freemium one
    // beside a plain one: the edition found first decides.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].second == self) continue;
        const Editions e = editionsOf(list[i].second);
        // With foo, foo_full and foo_freemium at places 0, 1 and 2, foo_full goes; with the last
        // two swapped, foo itself goes. Equal places mean that neither is listed.
        if (e.full < e.freemium)
            removed[e.full] = true;
        else if (e.freemium < e.full)
            removed[i] = true;
    }
    if (storeKey == "amazon") {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Editions e = editionsOf(list[i].second);
            if (e.undergr == none) continue;
            // For this store the "_undergr" edition replaces the plain app, except where the plain
            // one is the running app.
            removed[list[i].second == self ? e.undergr : i] = true;
        }
    }
    std::vector<std::string> kept;
    // The limit counts kept names, so removed ones use up no room.
    for (std::size_t i = 0; i < list.size() && kept.size() < maxListedApps; ++i)
        if (!removed[i]) kept.emplace_back(list[i].second);
    return kept;
}

// Erases in place the apps not named, and later repeats of a kept name. Names missing from the
// catalogue have no effect.
void keepApps(Json& catalogue, const std::vector<std::string>& names) {
    if (!catalogue.isObject()) return;
    const std::unordered_set<std::string> kept(names.begin(), names.end());
    for (auto& [key, apps] : catalogue.members()) {
        if (key != "apps") continue;
        if (!apps.isObject()) return;
        std::unordered_set<std::string> seen;
        std::erase_if(apps.members(), [&](const Json::Member& app) {
            return !kept.contains(app.first) || !seen.insert(app.first).second;
        });
        return;  // a lookup reads the first "apps" only
    }
}

std::string cutText(std::string text) {
    if (text.size() <= maxTextBytes) return text;
    // With a limit of 5, "abcdé" has the second byte of é at index 5; end steps back to 4 and
    // "abcd" remains.
    std::size_t end = maxTextBytes;
    // Back to the first byte of a character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

// "app?id=7" becomes "app?action=write-review&id=7"; a link without a query stays as it is.
std::string withReviewAction(const std::string& link) {
    const auto q = link.find('?');
    if (q == std::string::npos) return link;
    return link.substr(0, q + 1) + "action=write-review&" + link.substr(q + 1);
}

// Looks anywhere in the link, so "clip.mp4?x=1" counts too; case matters, and ".MP4" is not found.
bool isVideoFile(const std::string& link) {
    return link.find(".mp4") != std::string::npos || link.find(".m4v") != std::string::npos;
}

}  // namespace moreApps
