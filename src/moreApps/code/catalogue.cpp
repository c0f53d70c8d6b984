#include "moreApps/code/catalogue.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace moreApps {

using platform::Json;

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
    std::vector<std::pair<double, std::string>> indexed;
    for (const auto& [name, entry] : apps.members()) {
        if (!seen.insert(name).second) continue;
        const Json& index = entry["index"];
        if (!index.isNumber() || !std::isfinite(index.asNumber())) continue;
        if (!setString(entry[storeKey], "appStoreLink")) continue;
        indexed.emplace_back(index.asNumber(), name);
    }
    std::sort(indexed.begin(), indexed.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<std::string> list;
    list.reserve(indexed.size());
    for (auto& [index, name] : indexed) list.push_back(std::move(name));

    // Each name's place in the list.
    std::unordered_map<std::string, std::size_t> place;
    for (std::size_t i = 0; i < list.size(); ++i) place.emplace(list[i], i);
    auto at = [&](const std::string& name) {
        const auto it = place.find(name);
        return it != place.end() ? it->second : list.size();
    };
    std::unordered_set<std::string> removed;
    // Another edition of this app is left out (the first one in list order); this app stays.
    if (place.contains(self)) {
        std::size_t first = list.size();
        for (const std::string edition : {"_full", "_freemium"}) {
            first = std::min(first, at(self + edition));
            if (self.ends_with(edition)) first = std::min(first, at(self.substr(0, self.size() - edition.size())));
        }
        if (first < list.size()) removed.insert(list[first]);
    }
    // Of another app and its edition, the plain one stays beside a full edition, the freemium one
    // beside a plain one: the edition found first decides.
    for (const std::string& x : list) {
        if (x == self) continue;
        const std::size_t full = at(x + "_full"), freemium = at(x + "_freemium");
        if (full < freemium)
            removed.insert(x + "_full");
        else if (freemium < full)
            removed.insert(x);
    }
    if (storeKey == "amazon") {
        for (const std::string& x : list) {
            if (!place.contains(x + "_undergr")) continue;
            removed.insert(x == self ? x + "_undergr" : x);
        }
    }
    std::erase_if(list, [&](const std::string& name) { return removed.contains(name); });
    if (list.size() > maxListedApps) list.resize(maxListedApps);
    return list;
}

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
    std::size_t end = maxTextBytes;
    // Back to the first byte of a character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

std::string withReviewAction(const std::string& link) {
    const auto q = link.find('?');
    if (q == std::string::npos) return link;
    return link.substr(0, q + 1) + "action=write-review&" + link.substr(q + 1);
}

bool isVideoFile(const std::string& link) {
    return link.find(".mp4") != std::string::npos || link.find(".m4v") != std::string::npos;
}

}  // namespace moreApps
