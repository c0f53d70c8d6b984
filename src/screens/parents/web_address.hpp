#pragma once

#include <string>

namespace screens::parents {

// `path` under the maker's base address; empty when no base is set.
inline std::string joinAddress(const std::string& base, const std::string& path) {
    if (base.empty()) return {};
    return base.back() == '/' ? base + path : base + "/" + path;
}

// The word of the information page's address for a store.
inline std::string storeWord(const std::string& store) {
    if (store == "amazon") return "amazon";
    if (store == "google") return "googleplay";
    if (store == "samsung") return "samsung";
    return "itunes";
}

}  // namespace screens::parents
