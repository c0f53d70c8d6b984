#include "moreApps/code/catalogue.hpp"

#include <algorithm>
#include <cmath>
#include <set>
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
    std::optional<Json> decoded = platform::parseJson(text, maxCatalogueDepth);
    if (!decoded || !decoded->isObject()) return std::nullopt;
    return decoded;
}

std::vector<std::string> buildAppList(const Json& catalogue, const std::string& storeKey, const std::string& self) {
    const Json& apps = catalogue["apps"];
    if (!apps.isObject()) return {};
    std::vector<std::pair<double, std::string>> indexed;
    for (const auto& [name, entry] : apps.members()) {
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

    auto listed = [&](const std::string& name) { return std::find(list.begin(), list.end(), name) != list.end(); };
    auto editionOf = [](const std::string& a, const std::string& b) {
        return a == b + "_full" || a == b + "_freemium";
    };
    // Another edition of this app is left out; this app stays.
    if (listed(self)) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (*it != self && (editionOf(*it, self) || editionOf(self, *it))) {
                list.erase(it);
                break;
            }
        }
    }
    // Of another app and its edition, the plain one stays beside a full edition, the freemium one
    // beside a plain one.
    std::set<std::string> removed;
    for (const std::string& x : list) {
        if (x == self) continue;
        for (const std::string& other : list) {
            if (other == x + "_full") {
                removed.insert(other);
                break;
            }
            if (other == x + "_freemium") {
                removed.insert(x);
                break;
            }
        }
    }
    if (storeKey == "amazon") {
        for (const std::string& x : list) {
            if (!listed(x + "_undergr")) continue;
            removed.insert(x == self ? x + "_undergr" : x);
        }
    }
    std::erase_if(list, [&](const std::string& name) { return removed.contains(name); });
    return list;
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
