#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "characters/part_tables.hpp"

namespace common {
class Log;
}

namespace characters {

// What every body-part catalogue offers the rig. A catalogue keeps nothing between calls: the
// creature lives in the rig's two part tables, and every descriptor is built afresh, so the rig may
// drop a catalogue and make it again whenever another part is edited. Each catalogue adds a typed
// `getElement` of its own.
class PartCatalogue {
  public:
    explicit PartCatalogue(const common::Log& log) : log_(log) {}
    virtual ~PartCatalogue() = default;

    // Creates the part's entries in both tables, replacing what stood there.
    virtual void init(PartTables& curParts, PartTables& nextParts) const = 0;
    // Whether the row's type(s) suit this part; a refusal is reported.
    [[nodiscard]] virtual bool checkValidId(const Props& props) const = 0;
    // Stages the part's slice of the row in the staged table. Does not validate.
    virtual void setId(PartTables& parts, const Props& id) const = 0;
    // Field 1 of an id, "" for a missing or empty one.
    [[nodiscard]] virtual std::string getType(const std::optional<Props>& id) const;
    // Field 2 of an id, "NC" when the id is shorter.
    [[nodiscard]] virtual std::string getColorType(const std::optional<Props>& id) const;
    // Whether a slot is drawn mirrored: only limbs and ears mirror their even slots.
    [[nodiscard]] virtual bool isFlip(int slot) const;

  protected:
    // A refusal: the message and the offending types, joined by ", ".
    void reportRefusal(std::string_view message, std::initializer_list<std::string_view> types) const;
    // "*******ERROR! <Word> with type:<type> was not found!*******"
    void reportNotFound(std::string_view word, std::string_view type, bool blankAfterColon = false) const;
    [[nodiscard]] const common::Log& log() const { return log_; }

  private:
    const common::Log& log_;
};

// The type field of a row, "" when absent.
inline std::string_view typeField(const Props& row, std::size_t n) {
    return field(row, n).value_or(std::string_view{});
}

// A limb or ear slot on the mirrored side.
inline bool isEvenSlot(int slot) {
    return slot % 2 == 0;
}

}  // namespace characters
