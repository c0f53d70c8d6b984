#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/json.hpp"

namespace moreApps {

// A catalogue nested deeper than this is refused before it is decoded.
inline constexpr int maxCatalogueDepth = 32;
// What a catalogue may hold, so that no catalogue can hold up a frame or make a picture too large
// to draw: a longer text is bad data; the list keeps its first apps; a longer title or
// description is cut.
inline constexpr std::size_t maxCatalogueBytes = std::size_t{256} << 10;
inline constexpr std::size_t maxListedApps = 100;
inline constexpr std::size_t maxTextBytes = 400;

// A member that is a string and not empty; any other value counts as absent.
std::optional<std::string> setString(const platform::Json& parent, std::string_view key);

// The store key of a store the platform reports: "apple" and "none" read the iOS entries.
std::string storeKeyOf(const std::string& store);
// The suffix of the store's global keys: "_amazon", "_google", and "_ios" for every other key.
std::string storeSuffixOf(const std::string& storeKey);

// Decodes a catalogue text; nothing when it is too long or no JSON, nests too deep or is not an
// object.
std::optional<platform::Json> decodeCatalogue(std::string_view text);

// The apps listed on a store, highest index first (the name breaking ties): only entries with a
// numeric index and a store link, with one edition of each pair of editions, at most
// `maxListedApps` of them. Takes time in proportion to the catalogue's size.
std::vector<std::string> buildAppList(const platform::Json& catalogue, const std::string& storeKey,
                                      const std::string& self);
// Drops every app of the catalogue that is not named.
void keepApps(platform::Json& catalogue, const std::vector<std::string>& names);

// The text cut to `maxTextBytes`, at a character's boundary.
std::string cutText(std::string text);

// The link with "action=write-review&" right after its first "?" (unchanged without one).
std::string withReviewAction(const std::string& link);

// Whether a video link names a video file that plays inside the app.
bool isVideoFile(const std::string& link);

}  // namespace moreApps
