#include <algorithm>
#include <cctype>

#include "platform/system/native_ui.hpp"

namespace platform {

bool isOpenableUrl(std::string_view url) {
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool web =
        (lower.starts_with("http://") && url.size() > 7) || (lower.starts_with("https://") && url.size() > 8);
    const bool mail = lower.starts_with("mailto:") && url.size() > 7;
    if (!web && !mail) return false;
    // Spaces and control characters have no place in an address, and a leading "-" would read
    // as an option to the opener.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

}  // namespace platform
