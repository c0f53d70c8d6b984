/*
 * Reads type and colour out of an id row and writes refusals to the log. A row holds its type
 * first and its colour second; a missing entry gives an empty type or "NC", so callers need no
 * check of their own.
 */
#include "characters/part_catalogue.hpp"

#include "common/log.hpp"

namespace characters {

std::string PartCatalogue::getType(const std::optional<Props>& id) const {
    if (!id || id->empty()) return "";
    return (*id)[0];
}

std::string PartCatalogue::getColorType(const std::optional<Props>& id) const {
    if (!id || id->size() < 2) return "NC";
    return (*id)[1];
}

bool PartCatalogue::isFlip(int /*slot*/) const {
    return false;
}

// Joins the parts with commas: "refused" with T1 and T2 logs "refused, T1, T2".
void PartCatalogue::reportRefusal(std::string_view message, std::initializer_list<std::string_view> types) const {
    std::string line(message);
    for (std::string_view type : types) {
        line += ", ";
        line += type;
    }
    log_.out(line);
}

void PartCatalogue::reportNotFound(std::string_view word, std::string_view type, bool blankAfterColon) const {
    std::string line = "*******ERROR! ";
    line += word;
    line += " with type:";
    if (blankAfterColon) line += ' ';
    line += type;
    line += " was not found!*******";
    log_.out(line);
}

}  // namespace characters
