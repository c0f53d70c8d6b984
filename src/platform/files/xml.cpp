#include "platform/files/xml.hpp"

#include <pugixml.hpp>

namespace platform {
namespace {

XmlElement fromNode(const pugi::xml_node& node) {
    XmlElement out;
    out.name = node.name();
    for (const auto& attribute : node.attributes()) out.attributes.emplace_back(attribute.name(), attribute.value());
    for (const auto& child : node.children()) {
        switch (child.type()) {
            case pugi::node_pcdata:
            case pugi::node_cdata:
                out.text += child.value();
                break;
            case pugi::node_element:
                out.children.push_back(fromNode(child));
                break;
            default:
                break;
        }
    }
    return out;
}

}  // namespace

const std::string* XmlElement::attribute(std::string_view key) const {
    for (const auto& [name, value] : attributes)
        if (name == key) return &value;
    return nullptr;
}

std::string XmlElement::attribute(std::string_view key, std::string fallback) const {
    const std::string* value = attribute(key);
    if (value != nullptr) return *value;
    return fallback;
}

const XmlElement* XmlElement::child(std::string_view childName) const {
    for (const auto& c : children)
        if (c.name == childName) return &c;
    return nullptr;
}

std::optional<XmlElement> parseXml(std::string_view text) {
    pugi::xml_document document;
    const auto parsed = document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) return std::nullopt;
    const pugi::xml_node root = document.document_element();
    if (!root) return std::nullopt;
    return fromNode(root);
}

}  // namespace platform
