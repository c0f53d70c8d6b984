#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "characters/part_tables.hpp"
#include "platform/core/geometry.hpp"

namespace common {
class Animators;
class Log;
class SlotKeeper;
}  // namespace common

namespace platform {
class DisplayObject;
class Random;
}  // namespace platform

namespace characters {

// The colour name painted into a pre-painted picture. An object that carries one is never tinted,
// and where another part borrows its colour the name stands for the colour.
struct PngColor : platform::Attachment {
    std::string name;
};

// The colours a creature can wear. A colour type is a base name ("CYAN"), its medium or dark
// shade ("CYAN_M", "CYAN_D"), "NC" or "" (untinted), or two or more types joined by "+" (a limb
// and its hand or foot, or the five eye colours), which callers split before tinting.
namespace palette {

// The palette triple of that exact name; none for "NC", "", an unknown name and a "+" pair.
std::optional<platform::Color> getColor(std::string_view colorType);

// The dark shade, or the medium one with `medium`. "NC", "" and none shade to "NC_D" / "NC_M";
// a name without a shade stays as it is; a "+" pair is shaded piece by piece (two pieces kept).
std::string getDarkColorType(std::optional<std::string_view> colorType, bool medium = false);

// A base name other than `leaveOut`, uniformly.
std::string getRandomColorType(platform::Random& random, std::optional<std::string_view> leaveOut = {});

// A short code for the rig's listing of applied rows; "NC" for anything that is no base name.
std::string getColorShortcut(std::string_view name);

// The slots of a multi-object part, 0 for a part drawn as one object.
int getMaxItems(std::string_view part);

// Gives the target its own copy of the source's id, or removes it when the source has none.
void copyID(const PartSlot& source, PartSlot& target);

// The fifteen base names, in palette order.
const std::vector<std::string>& baseNames();

}  // namespace palette

struct SetColorParams {
    platform::DisplayObject* obj = nullptr;
    platform::DisplayObject* objWithTrans = nullptr;  // the owner of the colour slot; default obj
    std::string colorType;
    bool anim = false;
    std::optional<double> dur;  // ms, default 250
    std::optional<double> del;  // ms
    std::function<void()> start;
    std::function<void()> func;
};

// Tints objects at once or with a fade in their colour slot. Holds nothing but its collaborators.
class Tinter {
  public:
    Tinter(const common::SlotKeeper& slots, const common::Animators& animators, const common::Log& log)
        : slots_(slots), animators_(animators), log_(log) {}

    void setColor(SetColorParams p) const;

  private:
    const common::SlotKeeper& slots_;
    const common::Animators& animators_;
    const common::Log& log_;
};

}  // namespace characters
