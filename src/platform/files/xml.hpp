#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// An element with its attributes in document order, its own text (the character data directly
// inside it, joined) and its child elements.
struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<XmlElement> children;

    [[nodiscard]] const std::string* attribute(std::string_view key) const;
    [[nodiscard]] std::string attribute(std::string_view key, std::string fallback) const;
    // The first child of that name, or null.
    [[nodiscard]] const XmlElement* child(std::string_view childName) const;
};

// The document's root element, or nothing when the text is not well-formed.
std::optional<XmlElement> parseXml(std::string_view text);

}  // namespace platform
